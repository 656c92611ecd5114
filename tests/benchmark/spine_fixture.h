#pragma once
// A fixture for the spine's GUI tests: the pictures registered, the main
// window, the "Verify" window and the main panel as the start-up leaves them
// (without the fades and the system report), a fake clock, a program end that
// throws, and a way to run the real event loop under a script of user actions.

#include "benchmark/app_globals.h"
#include "tests/support/fake_clock.h"
#include "tests/support/window_script.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <functional>
#include <string>
#include <vector>

class QLabel;

/// A count that waits until the test lets the workers go, then returns the
/// sound result; for runs that must still be going when the test acts.
std::int32_t held_count(int core_number);
/// Returns the sound result at once.
std::int32_t fast_count(int core_number);

class spine_test : public testing::Test {
protected:
    static void SetUpTestSuite();
    void SetUp() override;
    void TearDown() override;

    /// One scripted user action; it runs when the loop finds the queue empty.
    using step = std::function<void()>;

    /// Runs the event loop. Each time the queue runs dry the next step runs;
    /// after the last one the main window's close box is pressed. Returns
    /// once the program has ended; steps_done tells how many steps ran.
    void run_loop(std::vector<step> steps);

    /// A step that posts timer ticks, one per idle, until done() holds (at
    /// most limit ticks), advancing the clock by tick_ms before each.
    step ticks_until(std::function<bool()> done, int limit = 100000);
    /// A step that posts one timer tick, advancing the clock by tick_ms first.
    step tick();

    /// Lets held workers return.
    static void release_workers();
    /// Waits until every worker thread of the last run has ended.
    static void wait_for_workers();

    /// The wait labels on main_panel with that text.
    static std::vector<QLabel*> wait_labels_reading(const std::string& text);

    fake_clock clock;
    std::uint32_t tick_ms = 20;
    std::size_t steps_done = 0;
    bool closed_by_script = false;
};
