#pragma once
// Guards a step that would block for ever if the code under test waited on
// outside input (a FIFO without a writer, a device that never ends): when the
// step has not returned in time, the test program says which step hung and
// aborts, so the test fails instead of stalling the suite.

#include <chrono>
#include <condition_variable>
#include <cstdio>
#include <cstdlib>
#include <mutex>
#include <string>
#include <thread>

class hang_watchdog {
public:
    /// Far above what the guarded steps take (they run on a fake clock), far
    /// below the test's own time limit.
    static constexpr std::chrono::seconds default_limit {20};

    explicit hang_watchdog(std::string step, std::chrono::seconds limit = default_limit)
        : thread_([this, step = std::move(step), limit] {
              std::unique_lock lock(mutex_);
              if (!returned_.wait_for(lock, limit, [this] { return done_; })) {
                  std::fprintf(stderr, "HUNG: %s has not returned after %lld s\n", step.c_str(),
                               static_cast<long long>(limit.count()));
                  std::abort();
              }
          })
    {
    }

    ~hang_watchdog()
    {
        {
            std::lock_guard lock(mutex_);
            done_ = true;
        }
        returned_.notify_one();
        thread_.join();
    }

    hang_watchdog(const hang_watchdog&) = delete;
    hang_watchdog& operator=(const hang_watchdog&) = delete;

private:
    std::mutex mutex_;
    std::condition_variable returned_;
    bool done_ = false;
    std::thread thread_;   // last, so that it starts once the members above exist
};
