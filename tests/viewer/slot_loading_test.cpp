// Load: the file dialog, the row's texts, the remembered file and the bar.

#include "tests/viewer/viewer_fixture.h"

#include "platform/gui_testing.h"
#include "profile/profile_name.h"
#include "profile/result_profile.h"
#include "profile/save_files.h"
#include "viewer/viewer_state.h"

#include <array>
#include <filesystem>

namespace {

// What a row shows before any load. An unreadable file shows empty strings instead, never these
// dashes.
const std::vector<std::string> empty_row {"--", "--", "--", "--"};

struct score_case {
    const char* elapsed;
    const char* cores;
    // Expected bar position, checked against progress_bar_position. For example, "00:01:23:45" is
    // 60,000 + 23,000 + 450 = 83,450 ms. Then 83,450 / 60 = 1,390, divided by 4 + 1 gives 278, and
    // 278 / 10 shows as 27.
    int bar;
};

// Score = (ms without the hours / 60) / (cores + 1); the bar shows score / 10.
constexpr std::array<score_case, 8> score_cases {{
    {"00:01:23:45", "4", 27},    // 278
    {"02:01:23:45", "4", 27},    // the hours do not count
    {"00:00:59:99", "1", 49},    // 499
    {"00:01:00:00", "0", 100},   // 1000 fills the bar
    {"00:01:30:00", "0", 100},   // 1500
    {"00:01:00:00", "-3", 0},    // -500: negative scores leave it empty
    {"00:01:00:00", "-1", 0},    // a divisor of zero scores 0
    {"00:01:00:00", "cores", 100},   // no digits read as 0 cores
}};

} // namespace

TEST_F(viewer_test, cancelled_load_on_fresh_slot_only_enables_display)
{
    run_viewer({
        [&] { load(2, ""); },
        [&] {
            // A cancel on a fresh slot changes nothing but the Display box, and slot 1 stays
            // disabled.
            EXPECT_EQ(row_texts(2), empty_row);
            EXPECT_EQ(progress_bar_position(score_bar[2]), 0);
            EXPECT_TRUE(gadget_enabled(display_check[2]));
            EXPECT_FALSE(check_box_ticked(display_check[2]));
            EXPECT_EQ(slot_file_names[2], "");
            EXPECT_EQ(slot_test_names[2], "");
            EXPECT_FALSE(gadget_enabled(display_check[1]));
        },
    });
    // Checks the arguments the viewer passes to the file dialog for every Load.
    ASSERT_EQ(dialog_requests.size(), 1u);
    EXPECT_EQ(dialog_requests[0].title, "Profile Load");
    EXPECT_EQ(dialog_requests[0].filter, "DB file:css;All Files:*");
    EXPECT_EQ(dialog_requests[0].initial_folder, "data\\");
}

TEST_F(viewer_test, cancelled_load_on_loaded_slot_keeps_row_and_empties_bar)
{
    const auto lines = profile_lines_of("00:01:23:45", "4", "user1", "run1");
    const std::string path = save_profile_as("one", lines);
    run_viewer({
        [&] { load(1, path); },
        [&] { EXPECT_EQ(progress_bar_position(score_bar[1]), 27); },
        [&] { load(1, ""); },
        [&] {
            EXPECT_EQ(row_texts(1), (std::vector<std::string> {"00:01:23:45", "4", "user1", "run1"}));
            EXPECT_EQ(slot_file_names[1], path);
            EXPECT_EQ(slot_test_names[1], "run1");
            // A cancel keeps the remembered file, the test name and the row texts, but drops the
            // bar to 0.
            EXPECT_EQ(progress_bar_position(score_bar[1]), 0);
            EXPECT_TRUE(gadget_enabled(display_check[1]));
        },
    });
}

TEST_F(viewer_test, valid_profile_fills_row_and_sets_bar_from_its_score)
{
    std::vector<step> steps;
    for (std::size_t i = 0; i < score_cases.size(); ++i) {
        const score_case& c = score_cases[i];
        const std::string test = "test" + std::to_string(i);
        const std::string path = save_profile_as(test, profile_lines_of(c.elapsed, c.cores, "someone", test));
        // path, c and test are copied into the steps because run_viewer calls them after this
        // loop's locals are gone. The & capture only supplies the fixture for load.
        steps.push_back([&, path] { load(3, path); });
        steps.push_back([&, c, path, test] {
            SCOPED_TRACE(std::string(c.elapsed) + " on " + c.cores + " cores");
            EXPECT_FALSE(invalid_profile_shown());
            EXPECT_EQ(row_texts(3), (std::vector<std::string> {c.elapsed, c.cores, "someone", test}));
            EXPECT_EQ(progress_bar_position(score_bar[3]), c.bar);
            EXPECT_EQ(slot_file_names[3], path);
            EXPECT_EQ(slot_test_names[3], test);
            EXPECT_TRUE(gadget_enabled(display_check[3]));
            // A load changes neither slot_score nor current_slot; both stay at their start value
            // of 0.
            EXPECT_EQ(slot_score, 0);
            EXPECT_EQ(current_slot, 0);
        });
    }
    run_viewer(steps);
}

// The bar's value is score / 1000 in single precision, and its position the
// exact truncation of that value x 100: 0.29f lies just below 0.29.
TEST_F(viewer_test, bar_truncates_the_single_precision_value)
{
    // For "00:00:00:60": 600 ms / 60 = 10, so the value is 0.01f. That lies just below 0.01, and
    // its position truncates to 0 rather than 1.
    constexpr std::array<score_case, 2> cases {{
        {"00:00:17:40", "0", 28},   // 290
        {"00:00:00:60", "0", 0},    // 10
    }};
    std::vector<step> steps;
    for (std::size_t i = 0; i < cases.size(); ++i) {
        const score_case& c = cases[i];
        const std::string path = save_profile_as("score" + std::to_string(i), profile_lines_of(c.elapsed, c.cores, "u", "t"));
        steps.push_back([&, path] { load(1, path); });
        steps.push_back([&, c] {
            SCOPED_TRACE(c.elapsed);
            EXPECT_EQ(progress_bar_position(score_bar[1]), c.bar);
        });
    }
    run_viewer(steps);
}

TEST_F(viewer_test, invalid_profile_is_reported_first_then_fills_row_like_a_valid_one)
{
    const auto lines = with_bad_checksum(profile_lines_of("00:01:23:45", "4", "user2", "damaged"));
    const std::string path = save_profile_as("bad", lines);
    run_viewer({
        [&] { load(4, path); },
        [&] {
            ASSERT_TRUE(invalid_profile_shown());
            // While the message is up, the row is still untouched and Display stays disabled.
            EXPECT_EQ(row_texts(4), empty_row);
            EXPECT_FALSE(gadget_enabled(display_check[4]));
            press_invalid_profile_ok();
        },
        [&] {
            EXPECT_FALSE(invalid_profile_shown());
            EXPECT_EQ(row_texts(4), (std::vector<std::string> {"00:01:23:45", "4", "user2", "damaged"}));
            // Once OK is pressed, the damaged profile fills the row and the bar exactly as a valid
            // one would.
            EXPECT_EQ(progress_bar_position(score_bar[4]), 27);
            EXPECT_EQ(slot_file_names[4], path);
            EXPECT_EQ(slot_test_names[4], "damaged");
            EXPECT_TRUE(gadget_enabled(display_check[4]));
        },
    });
}

TEST_F(viewer_test, empty_or_unopenable_file_reads_as_profile_without_lines)
{
    // One file exists but is empty, and the other was saved and then removed, so it cannot be
    // opened.
    folder.write("data/empty.css", "");
    const std::string loaded_then_removed = save_profile_as("gone", profile_lines_of("00:01:00:00", "0", "u", "t"));
    std::filesystem::remove(loaded_then_removed);
    // Each path gets its own run_viewer on the same fixture, loading slot 5 again. c_str keeps the
    // initializer list all of const char*.
    for (const std::string path : {"data/empty.css", loaded_then_removed.c_str()}) {
        SCOPED_TRACE(path);
        run_viewer({
            [&] { load(5, path); },
            [&] { press_invalid_profile_ok(); },
            [&] {
                // Such a file gives empty strings, not the dashes of a fresh row. It still counts
                // as loaded, so the path is remembered and Display is enabled.
                EXPECT_EQ(row_texts(5), (std::vector<std::string> {"", "", "", ""}));
                EXPECT_EQ(progress_bar_position(score_bar[5]), 0);
                EXPECT_EQ(slot_file_names[5], path);
                EXPECT_EQ(slot_test_names[5], "");
                EXPECT_TRUE(gadget_enabled(display_check[5]));
            },
        });
    }
}

TEST_F(viewer_test, profile_saved_by_the_benchmark_loads_valid_with_the_same_lines)
{
    std::array<std::string, profile_sysinfo_lines> sysinfo;
    for (int i = 0; i < profile_sysinfo_lines; ++i)
        sysinfo[i] = "system value " + std::to_string(i) + " \xe9\xa0";
    // 83,450 ms is the elapsed time that should read back as "00:01:23:45".
    const auto lines = build_profile_lines(sysinfo, 83450, 4, "user1", "run1", [] {});
    // Under the name the benchmark's Save gives it.
    ASSERT_FALSE(save_profile_files(profile_base_name("user1", "run1"), lines));
    const std::string path = saved_profile_path("user1", "run1");
    run_viewer({
        [&] { load(1, path); },
        [&] {
            EXPECT_FALSE(invalid_profile_shown());
            EXPECT_EQ(row_texts(1), (std::vector<std::string> {"00:01:23:45", "4", "user1", "run1"}));
            EXPECT_EQ(progress_bar_position(score_bar[1]), 27);
            display(1);
        },
        [&] {
            EXPECT_FALSE(invalid_profile_shown());
            EXPECT_EQ(detail_texts(1), expected_detail_texts(lines));
            EXPECT_EQ(window_title(detail_windows[1]), "run1");
        },
    });
}
