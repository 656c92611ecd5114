#include "platform/threads.h"

#include <atomic>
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

thread_handle create_thread(thread_entry entry, std::string data)
{
    auto object = std::make_shared<thread_object>();
    try {
        // The worker keeps the object alive until it has cleared the flag,
        // whatever the caller does with its handle meanwhile.
        object->thread = start([object, entry, data = std::move(data)] {
            entry(data);
            object->running.store(0, std::memory_order_release);
        });
    } catch (const std::system_error&) {
        object->running.store(0, std::memory_order_relaxed);
    }
    return object;
}

int thread_running(const thread_handle& thread)
{
    return thread ? thread->running.load(std::memory_order_acquire) : 0;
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
