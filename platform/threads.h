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

/// Starts entry(data) on a new thread. A thread that cannot be created reads
/// as ended at once.
thread_handle create_thread(thread_entry entry, std::string data);
/// 1 while the thread's entry has not returned, else 0 (also for null).
int thread_running(const thread_handle& thread);
/// Releases the handle of a thread whose flag has been seen at 0.
void detach_thread(thread_handle& thread);

/// What starts a thread; it throws std::system_error when it cannot. Tests
/// replace it to make creation fail or to hold a thread back before it
/// starts; an empty function restores std::thread.
using thread_starter = std::function<std::thread(std::function<void()> body)>;
void replace_thread_starter(thread_starter starter);
