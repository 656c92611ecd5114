#include "platform/threads.h"

#include <gtest/gtest.h>

#include <array>
#include <atomic>
#include <latch>
#include <string>
#include <system_error>
#include <thread>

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
    thread_handle thread = create_thread(blocking_entry, "objsv_01");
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
    thread_handle thread = create_thread(counting_entry, "objsv_02");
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
            workers[k] = create_thread(store_core_number, "objsv_" + std::string(k < 10 ? "0" : "") + std::to_string(k));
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

TEST_F(threads, thread_that_cannot_be_created_reads_as_ended)
{
    replace_thread_starter([](std::function<void()>) -> std::thread {
        throw std::system_error(std::make_error_code(std::errc::resource_unavailable_try_again));
    });
    entries_run = 0;
    thread_handle thread = create_thread(counting_entry, "objsv_03");
    ASSERT_NE(thread, nullptr);
    EXPECT_EQ(thread_running(thread), 0);
    detach_thread(thread);
    EXPECT_EQ(thread, nullptr);
    EXPECT_EQ(entries_run.load(), 0);
}

TEST_F(threads, detach_of_an_ended_thread_releases_its_handle)
{
    entries_run = 0;
    thread_handle thread = create_thread(counting_entry, "objsv_04");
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
