#include "platform/threads.h"

#include <gtest/gtest.h>

#include <array>
#include <atomic>
#include <cerrno>
#include <cstring>
#include <grp.h>
#include <latch>
#include <new>
#include <string>
#include <sys/resource.h>
#include <sys/wait.h>
#include <system_error>
#include <thread>
#include <unistd.h>

namespace {

// Restores the real thread starter after each test.
class threads : public ::testing::Test {
protected:
    ~threads() override { replace_thread_starter({}); }
};

void wait_until_ended(const thread_handle& thread)
{
    while (thread_running(thread))
        std::this_thread::yield();
}

std::latch* entry_gate = nullptr;
std::atomic<int> entries_run{0};

void blocking_entry(const std::string&)
{
    entry_gate->wait();
    entries_run.fetch_add(1);
}

void counting_entry(const std::string&)
{
    entries_run.fetch_add(1);
}

TEST_F(threads, flag_stays_set_until_the_entry_returns)
{
    std::latch gate(1);
    entry_gate = &gate;
    entries_run = 0;
    thread_handle thread = create_thread(blocking_entry, "objsv_01").thread;
    EXPECT_EQ(thread_running(thread), 1);
    // Give the worker every chance to run into the latch and be seen there.
    for (int i = 0; i < 1000; ++i)
        std::this_thread::yield();
    EXPECT_EQ(thread_running(thread), 1);
    EXPECT_EQ(entries_run.load(), 0);
    gate.count_down();
    wait_until_ended(thread);
    EXPECT_EQ(entries_run.load(), 1);
    detach_thread(thread);
}

TEST_F(threads, thread_that_has_not_started_yet_reads_as_running)
{
    // The starter holds the new thread back before it runs anything.
    std::latch start_gate(1);
    replace_thread_starter([&start_gate](std::function<void()> body) {
        return std::thread([&start_gate, body = std::move(body)] {
            start_gate.wait();
            body();
        });
    });
    entries_run = 0;
    thread_handle thread = create_thread(counting_entry, "objsv_02").thread;
    EXPECT_EQ(thread_running(thread), 1);
    start_gate.count_down();
    wait_until_ended(thread);
    EXPECT_EQ(entries_run.load(), 1);
    detach_thread(thread);
}

// Written plainly by the workers and read plainly by this thread once their
// flags read 0: the flag alone must publish the stores (the run under
// ThreadSanitizer checks the ordering, the values check it everywhere).
constexpr int worker_count = 48;
constexpr int rounds = 40;
std::array<int, worker_count + 1> core_result{};

void store_core_number(const std::string& data)
{
    const int k = std::stoi(data.substr(data.size() - 2));
    core_result[k] = 1000 + k;
}

TEST_F(threads, stores_of_the_entry_are_visible_once_the_flag_reads_zero)
{
    for (int round = 0; round < rounds; ++round) {
        std::array<thread_handle, worker_count + 1> workers;
        for (int k = 1; k <= worker_count; ++k) {
            core_result[k] = 0;
            workers[k] = create_thread(store_core_number, "objsv_" + std::string(k < 10 ? "0" : "") + std::to_string(k)).thread;
        }
        int ended = 0;
        std::array<bool, worker_count + 1> seen{};
        while (ended < worker_count) {
            for (int k = 1; k <= worker_count; ++k) {
                if (seen[k] || thread_running(workers[k]))
                    continue;
                seen[k] = true;
                ++ended;
                ASSERT_EQ(core_result[k], 1000 + k) << "round " << round << " core " << k;
            }
        }
        for (int k = worker_count; k >= 1; --k)
            detach_thread(workers[k]);
    }
}

TEST_F(threads, thread_that_cannot_be_created_reads_as_ended_and_tells_why)
{
    // What the system or the allocator refuses, and the reason that comes back.
    struct refusal {
        const char* name;
        void (*refuse)();
        int error;
    };
    const refusal cases[] = {
        {"process limit", [] { throw std::system_error(EAGAIN, std::generic_category()); }, EAGAIN},
        {"no memory for the thread", [] { throw std::system_error(ENOMEM, std::generic_category()); }, ENOMEM},
        {"no memory for its state", [] { throw std::bad_alloc(); }, ENOMEM},
    };
    for (const refusal& c : cases) {
        SCOPED_TRACE(c.name);
        replace_thread_starter([&c](std::function<void()>) -> std::thread {
            c.refuse();
            return {};
        });
        entries_run = 0;
        created_thread created = create_thread(counting_entry, "objsv_03");
        EXPECT_EQ(created.error, c.error);
        EXPECT_EQ(thread_running(created.thread), 0);
        wait_thread_end(created.thread);
        detach_thread(created.thread);
        EXPECT_EQ(created.thread, nullptr);
        EXPECT_EQ(entries_run.load(), 0);
    }
}

TEST_F(threads, a_created_thread_tells_no_error)
{
    entries_run = 0;
    created_thread created = create_thread(counting_entry, "objsv_05");
    EXPECT_EQ(created.error, 0);
    ASSERT_NE(created.thread, nullptr);
    wait_thread_end(created.thread);
    EXPECT_EQ(thread_running(created.thread), 0);
    EXPECT_EQ(entries_run.load(), 1);
    detach_thread(created.thread);
}

TEST_F(threads, waiting_for_the_end_blocks_until_the_entry_has_returned)
{
    std::latch gate(1);
    entry_gate = &gate;
    entries_run = 0;
    thread_handle thread = create_thread(blocking_entry, "objsv_06").thread;
    // Opens the gate only after the wait below has begun, or at the latest
    // soon after; the wait must not return before the entry did.
    std::thread opener([&gate] {
        for (int i = 0; i < 1000; ++i)
            std::this_thread::yield();
        gate.count_down();
    });
    wait_thread_end(thread);
    EXPECT_EQ(entries_run.load(), 1);
    EXPECT_EQ(thread_running(thread), 0);
    opener.join();
    detach_thread(thread);
}

/// In a child process that a real limit keeps from creating any thread: the
/// error create_thread tells, or 0 when a thread came (255 when the limit
/// could not be set). The limit on processes binds no privileged user, so a
/// root child first becomes the unprivileged "nobody".
int error_of_a_thread_under_a_process_limit()
{
    constexpr uid_t nobody = 65534;
    constexpr int no_limit = 255;
    const pid_t child = fork();
    if (child == 0) {
        if (geteuid() == 0 && (setgroups(0, nullptr) != 0 || setgid(nobody) != 0 || setuid(nobody) != 0))
            _exit(no_limit);
        const rlimit none {0, 0};
        if (setrlimit(RLIMIT_NPROC, &none) != 0)
            _exit(no_limit);
        entries_run = 0;
        created_thread created = create_thread(counting_entry, "objsv_07");
        const bool read_as_ended = thread_running(created.thread) == 0 && created.thread == nullptr;
        _exit(created.error != 0 && read_as_ended && entries_run.load() == 0 ? created.error : 0);
    }
    int status = 0;
    if (child < 0 || waitpid(child, &status, 0) != child || !WIFEXITED(status))
        return -1;
    return WEXITSTATUS(status);
}

TEST_F(threads, a_real_process_limit_refuses_the_thread_with_its_reason)
{
#if defined(__SANITIZE_THREAD__)
    // The thread checker ends a child of a threaded process that creates a thread.
    GTEST_SKIP() << "a forked child may not create threads under the thread checker";
#endif
    const int error = error_of_a_thread_under_a_process_limit();
    ASSERT_NE(error, 255) << "the limit could not be set";
    ASSERT_NE(error, 0) << "a thread was created under the limit, or read as running";
    EXPECT_EQ(error, EAGAIN);
    EXPECT_STREQ(std::strerror(error), "Resource temporarily unavailable");
}

TEST_F(threads, detach_of_an_ended_thread_releases_its_handle)
{
    entries_run = 0;
    thread_handle thread = create_thread(counting_entry, "objsv_04").thread;
    std::weak_ptr<thread_object> watch = thread;
    wait_until_ended(thread);
    detach_thread(thread);
    EXPECT_EQ(thread, nullptr);
    EXPECT_EQ(thread_running(thread), 0);
    // The worker drops its own reference as it leaves; then nothing is left.
    while (!watch.expired())
        std::this_thread::yield();
    EXPECT_EQ(entries_run.load(), 1);
}

} // namespace
