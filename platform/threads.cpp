#include "platform/threads.h"

#include <atomic>
#include <cerrno>
#include <new>
#include <system_error>
#include <utility>

struct thread_object {
    std::atomic<int> running{1};
    std::thread thread;

    // The worker may hold the last reference when it ends, so the object can
    // be destroyed on its own thread: never join there.
    ~thread_object()
    {
        if (thread.joinable())
            thread.detach();
    }
};

namespace {
thread_starter starter_hook;

std::thread start(std::function<void()> body)
{
    if (starter_hook)
        return starter_hook(std::move(body));
    return std::thread(std::move(body));
}
} // namespace

created_thread create_thread(thread_entry entry, std::string data)
{
    // Every step may meet a limit: the object, the copy of the entry's data
    // and the thread's own state are allocated, and the system may refuse
    // the thread itself.
    try {
        auto object = std::make_shared<thread_object>();
        // The worker keeps the object alive until it has cleared the flag,
        // whatever the caller does with its handle meanwhile.
        object->thread = start([object, entry, data = std::move(data)] {
            entry(data);
            object->running.store(0, std::memory_order_release);
            object->running.notify_all();
        });
        return {std::move(object), 0};
    } catch (const std::system_error& e) {
        return {nullptr, e.code().value()};
    } catch (const std::bad_alloc&) {
        return {nullptr, ENOMEM};
    }
}

int thread_running(const thread_handle& thread)
{
    return thread ? thread->running.load(std::memory_order_acquire) : 0;
}

void wait_thread_end(const thread_handle& thread)
{
    if (!thread)
        return;
    while (thread->running.load(std::memory_order_acquire) != 0)
        thread->running.wait(1, std::memory_order_acquire);
}

void detach_thread(thread_handle& thread)
{
    // The object detaches its thread when the last reference goes.
    thread.reset();
}

void replace_thread_starter(thread_starter starter)
{
    starter_hook = std::move(starter);
}
