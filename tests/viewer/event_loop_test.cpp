// The event loop: six independent slots, the modal message taking every
// event, and the display flag deciding over the check box's tick.

#include "tests/viewer/viewer_fixture.h"

#include "platform/gui_testing.h"
#include "viewer/viewer_state.h"

#include <array>

namespace {

struct slot_profile {
    const char* elapsed;
    const char* cores;
    int bar;
};

// Index 0 is left empty so slots are indexed 1 to slot_count. Each entry holds the elapsed time
// and cores of that slot's profile and the bar position its row must show.
constexpr std::array<slot_profile, slot_entries> slot_profiles {{
    {"", "", 0},
    {"00:00:10:00", "0", 16},    // 166
    {"00:00:20:00", "1", 16},    // 166
    {"00:00:30:00", "2", 16},    // 166
    {"00:01:23:45", "4", 27},    // 278
    {"00:00:59:99", "1", 49},    // 499
    {"00:01:40:00", "0", 100},   // 1666
}};

std::string test_name_of(int k)
{
    return "test of slot " + std::to_string(k);
}

std::vector<std::string> lines_of_slot(int k)
{
    // Each slot gets its own user and test name, so a row or window showing another slot's data
    // fails the comparison.
    return profile_lines_of(slot_profiles[k].elapsed, slot_profiles[k].cores, "user" + std::to_string(k),
                            test_name_of(k));
}

} // namespace

TEST_F(viewer_test, six_slots_keep_their_own_rows_files_and_windows)
{
    std::array<std::string, slot_entries> paths;
    // Distinct file names give every slot a different remembered path to compare.
    for (int k = 1; k <= slot_count; ++k)
        paths[k] = save_profile_as("slot" + std::to_string(k), lines_of_slot(k));

    std::vector<step> steps;
    // One load per idle step, from slot 6 down to slot 1.
    for (int k = slot_count; k >= 1; --k)
        steps.push_back([&, k] { load(k, paths[k]); });
    // Slot 6 is displayed first, then slot 3; the other four slots must stay without a window.
    steps.push_back([&] { display(6); });
    steps.push_back([&] { display(3); });
    steps.push_back([&] {
        for (int k = 1; k <= slot_count; ++k) {
            SCOPED_TRACE("slot " + std::to_string(k));
            const slot_profile& p = slot_profiles[k];
            EXPECT_EQ(row_texts(k), (std::vector<std::string> {p.elapsed, p.cores, "user" + std::to_string(k),
                                                              test_name_of(k)}));
            EXPECT_EQ(progress_bar_position(score_bar[k]), p.bar);
            EXPECT_EQ(slot_file_names[k], paths[k]);
            EXPECT_EQ(slot_test_names[k], test_name_of(k));
            // Only slots 3 and 6 were displayed, so only they have an open flag of 1 and a window.
            const bool shown = k == 3 || k == 6;
            EXPECT_EQ(detail_open[k], shown ? 1 : 0);
            EXPECT_EQ(detail_windows[k] != nullptr, shown);
            if (shown) {
                EXPECT_EQ(window_title(detail_windows[k]), test_name_of(k));
                EXPECT_EQ(detail_texts(k), expected_detail_texts(lines_of_slot(k)));
            }
        }
        // A second display on slot 6 closes its window, and the next step checks that slot 3 is
        // untouched.
        display(6);
    });
    steps.push_back([&] {
        EXPECT_EQ(detail_windows[6], nullptr);
        EXPECT_NE(detail_windows[3], nullptr);
        EXPECT_EQ(detail_open[3], 1);
    });
    run_viewer(steps);
}

TEST_F(viewer_test, same_file_in_two_slots_opens_two_windows_in_one_place)
{
    const auto lines = profile_lines_of("00:01:23:45", "4", "user1", "run1");
    const std::string path = save_profile_as("one", lines);
    run_viewer({
        [&] { load(2, path); },
        [&] { load(5, path); },
        [&] { display(2); },
        [&] { display(5); },
        [&] {
            // One file loaded into two slots still gives each slot its own window, with equal
            // texts and the same geometry.
            ASSERT_NE(detail_windows[2], detail_windows[5]);
            EXPECT_EQ(detail_texts(2), detail_texts(5));
            EXPECT_EQ(gadget_geometry(detail_windows[2]), gadget_geometry(detail_windows[5]));
        },
    });
}

TEST_F(viewer_test, invalid_profile_message_takes_and_loses_every_other_event)
{
    // The checksum is spoiled while the lines stay readable, so loading the file brings up the
    // invalid-profile message.
    const std::string bad = save_profile_as("bad", with_bad_checksum(profile_lines_of("00:01:23:45", "4", "u", "t")));
    run_viewer({
        [&] { load(2, ""); },
        [&] { load(1, bad); },
        [&] {
            ASSERT_TRUE(invalid_profile_shown());
            // Three actions while the message is up: the close box, slot 2's display box and slot
            // 3's Load button.
            press_close_box(compare_window);
            display(2);
            click_gadget(load_button[3]);
        },
        [&] {
            // Taken by the message: nothing ran and it is still waiting.
            EXPECT_TRUE(invalid_profile_shown());
            // The events are consumed, not queued, so none of them runs after the message closes.
            EXPECT_EQ(queued_event_count(), 0u);
            press_invalid_profile_ok();
        },
        [&] {
            EXPECT_EQ(end_calls, 0);
            EXPECT_TRUE(window_shown(compare_window));
            // Two requests, one per load step; the Load click on slot 3 added none.
            EXPECT_EQ(dialog_requests.size(), 2u);
            EXPECT_EQ(detail_open[2], 0);
            // The box took its tick during the message while slot 2's flag stayed 0, so box and
            // flag now disagree.
            EXPECT_TRUE(check_box_ticked(display_check[2]));
            EXPECT_FALSE(gadget_enabled(display_check[3]));
        },
        // The flag decides from now on: the next action opens nothing (no
        // file) but sets the flag while the box shows no tick.
        [&] { display(2); },
        [&] {
            // The flag goes from 0 to 1 while the box goes from ticked to clear, keeping them
            // opposite.
            EXPECT_EQ(detail_open[2], 1);
            EXPECT_FALSE(check_box_ticked(display_check[2]));
        },
    });
}

TEST_F(viewer_test, two_quick_clicks_are_one_action_and_the_flag_decides)
{
    const std::string path = save_profile_as("one", profile_lines_of("00:01:23:45", "4", "user1", "run1"));
    run_viewer({
        [&] { load(4, path); },
        [&] {
            // Both clicks fall in the same step; the next step finds the flag set once and the
            // window open, while the box shows no tick.
            display(4);
            display(4);
        },
        [&] {
            EXPECT_EQ(detail_open[4], 1);
            EXPECT_TRUE(window_shown(detail_windows[4]));
            EXPECT_FALSE(check_box_ticked(display_check[4]));
            // A further display sets the flag back to 0 and drops the window; the box then shows a
            // tick, again opposite to the flag.
            display(4);
        },
        [&] {
            EXPECT_EQ(detail_open[4], 0);
            EXPECT_EQ(detail_windows[4], nullptr);
            EXPECT_TRUE(check_box_ticked(display_check[4]));
        },
    });
}
