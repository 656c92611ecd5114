#pragma once
// Worker threads with a running flag that the GUI thread polls. The flag is
// 1 from creation until the entry has returned; it is cleared with release
// order after the entry returns and read with acquire order, so whatever the
// entry stored before returning is visible once the flag reads 0.

#include <functional>
#include <memory>
#include <string>
#include <thread>

struct thread_object;
using thread_handle = std::shared_ptr<thread_object>;
using thread_entry = void (*)(const std::string& data);

/// What create_thread gives back.
struct created_thread {
    /// Null when the thread could not be created; null reads as ended.
    thread_handle thread;
    /// 0 when the thread was created, else the system's error number that
    /// says why not (EAGAIN at a process or memory limit, ENOMEM).
    int error = 0;
};

/// Starts entry(data) on a new thread. Never throws: a thread that cannot be
/// created comes back as a null handle with the reason.
created_thread create_thread(thread_entry entry, std::string data);
/// 1 while the thread's entry has not returned, else 0 (also for null).
int thread_running(const thread_handle& thread);
/// Blocks until the thread's entry has returned (at once for null); what the
/// entry stored is then visible, as after thread_running gave 0.
void wait_thread_end(const thread_handle& thread);
/// Releases the handle of a thread whose flag has been seen at 0.
void detach_thread(thread_handle& thread);

/// What starts a thread; it throws std::system_error when it cannot. Tests
/// replace it to make creation fail or to hold a thread back before it
/// starts; an empty function restores std::thread.
using thread_starter = std::function<std::thread(std::function<void()> body)>;
void replace_thread_starter(thread_starter starter);
