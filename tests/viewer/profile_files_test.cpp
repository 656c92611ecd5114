// The profile files a slot is given, from the user's side: a Save under
// Latin-1 names that the real "Profile Load" dialog lists and loads with the
// names read back exactly, profiles in folders named in other scripts, chosen
// and remembered files that are no regular files, and names at and past the
// line bound.

#include "tests/viewer/viewer_fixture.h"

#include "platform/files.h"
#include "platform/gui_testing.h"
#include "profile/profile_name.h"
#include "profile/result_profile.h"
#include "profile/save_files.h"
#include "tests/profile/enciphered_file.h"
#include "tests/support/detail_window_texts.h"
#include "tests/support/file_dialog_user.h"
#include "tests/support/hang_watchdog.h"
#include "tests/support/non_regular_files.h"
#include "tests/support/other_script_folders.h"
#include "viewer/viewer_state.h"

#include <QFileDialog>

#include <cstdint>
#include <filesystem>

namespace fs = std::filesystem;

namespace {

/// The cores of the sample profiles here; a row shows them as "4".
constexpr std::int32_t sample_cores = 4;

// What a row shows for a slot that holds no valid profile.
const std::vector<std::string> empty_row {"", "", "", ""};

} // namespace

TEST_F(viewer_test, a_save_under_latin1_names_is_listed_by_the_real_dialog_and_loads_with_the_names_exact)
{
    // Each name holds one byte above 0x7F, read as Latin-1, so the saved file name carries
    // characters outside ASCII.
    const std::string user = "caf\xE9";
    const std::string test = "\xFC" "ber";
    // The Save's own file name and file steps.
    const std::vector<std::string> lines = sample_profile_lines(user, test, sample_cores);
    // The test goes on only when save_profile_files gives a false result.
    ASSERT_FALSE(save_profile_files(profile_base_name(user, test), lines));
    const std::string file_name = saved_profile_file_name(user, test);

    // With the request-file replacement cleared, the Load opens the real QFileDialog.
    replace_request_file({});
    bool listed = false;
    run_viewer({
        [&] {
            // The callback runs once the dialog is up and records whether the saved name was
            // listed and opened, compared as UTF-8 text.
            when_file_dialog_opens([&](QFileDialog& dialog) {
                listed = open_listed(dialog, QString::fromUtf8(file_name));
            });
            click_gadget(load_button[1]);
        },
        [&] {
            EXPECT_TRUE(listed) << "the dialog lists the saved profile";
            EXPECT_FALSE(invalid_profile_shown());
            EXPECT_EQ(row_texts(1), (std::vector<std::string> {"00:01:23:45", "4", user, test}));
            // equivalent compares the files themselves, so the remembered path may be relative or
            // absolute.
            EXPECT_TRUE(fs::equivalent(slot_file_names[1], folder.path() / "data" / file_name));
            display(1);
        },
        [&] {
            EXPECT_FALSE(invalid_profile_shown());
            EXPECT_EQ(window_title(detail_windows[1]), test);
            EXPECT_EQ(detail_texts(1), expected_detail_texts(lines));
        },
    });
}

TEST_F(viewer_test, a_profile_in_a_folder_named_in_another_script_loads_and_displays_by_its_typed_path)
{
    const std::vector<std::string> lines = sample_profile_lines("user1", "run1", sample_cores);
    replace_request_file({});
    // Each case moves the working folder and builds its own profile; the working folder is set
    // back to the test folder after each case.
    for (const auto& c : other_script_folder_cases) {
        SCOPED_TRACE(c.name);
        const fs::path program = c.enter_under(folder.path());
        ASSERT_FALSE(save_profile_files(c.profile_base(), lines));
        bool opened = false;
        run_viewer({
            [&] {
                // Opening by the typed text checks that a path written in another script reaches
                // the file the Save wrote.
                when_file_dialog_opens([&](QFileDialog& dialog) { opened = open_typed(dialog, QString::fromUtf8(c.typed)); });
                click_gadget(load_button[2]);
            },
            [&] {
                EXPECT_TRUE(opened);
                EXPECT_FALSE(invalid_profile_shown());
                EXPECT_EQ(row_texts(2), (std::vector<std::string> {"00:01:23:45", "4", "user1", "run1"}));
                // The remembered path must lead to the file saved under the program folder.
                EXPECT_TRUE(fs::equivalent(slot_file_names[2], program / (c.profile_base() + profile_extension)));
                display(2);
            },
            // The remembered path opens again.
            [&] {
                EXPECT_FALSE(invalid_profile_shown());
                EXPECT_EQ(detail_texts(2), expected_detail_texts(lines));
                // A second display closes the window before the next case starts.
                display(2);
            },
        });
        fs::current_path(folder.path());
    }
}

namespace {

// Each kind of non-regular file runs both tests below.
class non_regular_profile_file : public viewer_test, public ::testing::WithParamInterface<non_regular_case> {};

} // namespace

TEST_P(non_regular_profile_file, chosen_reads_at_once_as_a_profile_without_lines)
{
    // The special file sits where a chosen profile would be, and the test stops if it could not be
    // made.
    ASSERT_NO_FATAL_FAILURE(make_non_regular_file(GetParam().kind, "data/special.css"));
    // A watchdog is held while the Load runs, since reading some of these kinds the usual way
    // would block.
    hang_watchdog watchdog("quorvane's Load");
    run_viewer({
        [&] { load(1, "data/special.css"); },
        [&] {
            ASSERT_TRUE(invalid_profile_shown());
            press_invalid_profile_ok();
        },
        [&] {
            // The slot keeps the chosen path although nothing was read, while its row and bar stay
            // empty.
            EXPECT_EQ(row_texts(1), empty_row);
            EXPECT_EQ(slot_file_names[1], "data/special.css");
            EXPECT_EQ(progress_bar_position(score_bar[1]), 0);
        },
    });
}

TEST_P(non_regular_profile_file, put_in_place_of_the_remembered_profile_opens_an_empty_detail_window)
{
    const std::vector<std::string> lines = sample_profile_lines("user1", "run1", sample_cores);
    const std::string path = save_profile_as("remembered", lines);
    hang_watchdog watchdog("quorvane's Display");
    run_viewer({
        [&] { load(3, path); },
        [&] {
            EXPECT_FALSE(invalid_profile_shown());
            // The remembered file is replaced only after its Load, so just the Display meets the
            // special file.
            fs::remove(path);
            ASSERT_NO_FATAL_FAILURE(make_non_regular_file(GetParam().kind, path));
            display(3);
        },
        [&] {
            ASSERT_TRUE(invalid_profile_shown());
            // The detail window is already open behind the message; after OK every field is empty,
            // but the title and row keep what the Load read.
            EXPECT_TRUE(window_shown(detail_windows[3]));
            press_invalid_profile_ok();
        },
        [&] {
            EXPECT_EQ(detail_texts(3), empty_detail_texts());
            EXPECT_EQ(window_title(detail_windows[3]), "run1") << "the name read at the Load";
            EXPECT_EQ(row_texts(3), (std::vector<std::string> {"00:01:23:45", "4", "user1", "run1"}));
        },
    });
}

INSTANTIATE_TEST_SUITE_P(kinds, non_regular_profile_file, ::testing::ValuesIn(non_regular_cases), non_regular_case_name);

TEST_F(viewer_test, names_at_the_line_bound_load_and_one_character_more_is_an_invalid_profile)
{
    // Two rounds: names exactly line_length_limit long, then one character longer.
    for (const std::size_t length : {line_length_limit, line_length_limit + 1}) {
        SCOPED_TRACE(length);
        const std::string user(length, 'u');
        const std::string test(length, 't');
        const std::string cut_user = user.substr(0, line_length_limit);
        const std::string cut_test = test.substr(0, line_length_limit);
        // The checksum adds up what the reader keeps of the names, as a
        // crafted file could; past the bound the profile is invalid all the
        // same, and the row shows the cut names.
        const std::string path = "data/long.css";
        // The enciphered file is written straight into data/ rather than through a Save.
        folder.write(path, enciphered_file(sample_profile_lines_with_long_names(user, test, sample_cores)));
        const bool valid = length <= line_length_limit;
        std::vector<step> steps {[&] { load(1, path); }};
        // Past the bound the Load first brings the invalid-profile message, which a step answers;
        // the row still shows the names cut to line_length_limit.
        if (!valid)
            steps.push_back([] { press_invalid_profile_ok(); });
        steps.push_back([&] {
            EXPECT_FALSE(invalid_profile_shown());
            EXPECT_EQ(row_texts(1), (std::vector<std::string> {"00:01:23:45", "4", cut_user, cut_test}));
            EXPECT_EQ(slot_test_names[1], cut_test);
            display(1);
        });
        // The Display meets the same message for the invalid round.
        if (!valid)
            steps.push_back([] { press_invalid_profile_ok(); });
        steps.push_back([&] {
            EXPECT_EQ(window_title(detail_windows[1]), cut_test);
            // A valid profile shows the user cut to the field's capacity; for length
            // line_length_limit+1 the field stays "".
            EXPECT_EQ(detail_texts(1).at(detail_user_row), valid ? user.substr(0, text_field_capacity) : "");
            display(1);
        });
        // Each round runs its own loop with two or four steps, depending on whether the names fit.
        run_viewer(steps);
    }
}
