// Where the start of a run, the run monitor and the window builds run their
// poll pairs: each drops the oldest queued event, so the number of events
// still queued afterwards counts them.

#include "tests/benchmark/spine_fixture.h"

#include "benchmark/core_workers.h"
#include "benchmark/main_panel.h"
#include "benchmark/run_monitor.h"
#include "benchmark/run_start.h"
#include "benchmark/run_state.h"
#include "benchmark/verify_window.h"
#include "platform/gui_seams.h"

#include <cstddef>

namespace {

// Twenty events are queued, more than the largest expected drop of 11.
constexpr std::size_t queued = 20;

class poll_points : public spine_test {
protected:
    /// Queues events from distinct sources, which the merge rule keeps apart.
    static void queue_events()
    {
        // Each event comes from a different expected field, so none merge and exactly 20 are
        // queued before any poll.
        for (std::size_t i = 1; i <= queued; ++i)
            post_event(GadgetAction, verify_expected_fields[i]);
        ASSERT_EQ(queued_event_count(), queued);
    }

    // Each poll pair drops one event, so this difference counts the poll pairs that ran.
    static std::size_t dropped() { return queued - queued_event_count(); }
};

// Gives the core count, the function that starts that run, and the number of poll pairs it must
// run.
struct start_case {
    int cores;
    void (*start)();
    std::size_t poll_pairs;
};

class poll_points_of_start : public poll_points, public testing::WithParamInterface<start_case> {};

TEST_P(poll_points_of_start, one_before_the_pause_and_one_after_each_listed_thread)
{
    queue_events();
    GetParam().start();
    EXPECT_EQ(dropped(), GetParam().poll_pairs);
    // A started run sets test_mode to 100 per core, so 4 cores give 400.
    EXPECT_EQ(test_mode, 100 * GetParam().cores);
}

// Up to 4 cores a start runs one pair, and the count grows with the cores to 11 at 48.
INSTANTIATE_TEST_SUITE_P(runs, poll_points_of_start,
                         testing::Values(start_case {1, &start_test_1, 1}, start_case {2, &start_test_2, 1},
                                         start_case {4, &start_test_4, 1}, start_case {8, &start_test_8, 2},
                                         start_case {12, &start_test_12, 3}, start_case {16, &start_test_16, 3},
                                         start_case {24, &start_test_24, 5}, start_case {48, &start_test_48, 11}),
                         [](const auto& info) { return std::to_string(info.param.cores) + "_cores"; });

TEST_F(poll_points, monitor_runs_three_a_tick_and_one_more_on_completion)
{
    // With the counter replaced, the first monitor call still finds the run going, with test_mode
    // at 200. After release_workers and the wait, the next call ends it.
    replace_core_counter(1, &held_count);
    start_test_2();

    queue_events();
    run_monitor();
    EXPECT_EQ(dropped(), 3u);
    EXPECT_EQ(test_mode, 200);

    release_workers();
    wait_for_workers();
    queue_events();
    run_monitor();
    EXPECT_EQ(dropped(), 4u);
    // -1 marks the ended run. The third call then finds no run and polls nothing.
    EXPECT_EQ(test_mode, -1);

    queue_events();
    run_monitor();
    EXPECT_EQ(dropped(), 0u) << "no run, no poll pair";
}

TEST_F(poll_points, verify_window_build_runs_six)
{
    queue_events();
    // The window built in set-up is kept so it can be freed after the rebuild.
    gadget first = verify_window;
    build_verify_window();
    EXPECT_EQ(dropped(), 6u);
    free_gadget(first);
}

TEST_F(poll_points, main_panel_build_runs_one)
{
    queue_events();
    // Building the main panel runs a single poll pair.
    build_main_panel();
    EXPECT_EQ(dropped(), 1u);
}

} // namespace
