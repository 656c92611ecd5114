// Display: the slot's detail window opens and closes with the check box.

#include "tests/viewer/viewer_fixture.h"

#include "platform/gui_testing.h"
#include "tests/support/window_script.h"
#include "viewer/viewer_state.h"

#include <QLineEdit>
#include <QTest>
#include <QWidget>

#include <filesystem>

namespace {

// Takes the last line edit found among the children of slot k's detail window as the time field.
// With none found it returns a default QFont, so the font checks fail instead of reading past an
// empty list.
QFont time_field_font(int k)
{
    const auto fields = gadget_widget(detail_windows[k])->findChildren<QLineEdit*>();
    return fields.isEmpty() ? QFont() : fields.back()->font();
}

// Sixteen empty texts: what detail_texts gives for a detail window whose profile could not be read
// when it opened.
const std::vector<std::string> empty_detail(16, "");

} // namespace

TEST_F(viewer_test, display_opens_the_loaded_profile_and_closes_it_again)
{
    const auto lines = profile_lines_of("00:01:23:45", "4", "user1", "run1");
    const std::string path = save_profile_as("one", lines);
    // The first display opens the window and the second, on the same check box, closes it again.
    run_viewer({
        [&] { load(1, path); },
        [&] { display(1); },
        [&] {
            ASSERT_NE(detail_windows[1], nullptr);
            EXPECT_TRUE(window_shown(detail_windows[1]));
            EXPECT_EQ(window_title(detail_windows[1]), "run1");
            EXPECT_EQ(detail_texts(1), expected_detail_texts(lines));
            EXPECT_EQ(time_field_font(1).family(), "Tahoma");
            EXPECT_EQ(time_field_font(1).pixelSize(), 43);   // 32 points at 96 dpi
            // detail_open counts the slot as open, and the tick follows it.
            EXPECT_EQ(detail_open[1], 1);
            EXPECT_TRUE(check_box_ticked(display_check[1]));
        },
        [&] { display(1); },
        [&] {
            // Closing frees the window, clears the slot's pointer and leaves no window with that
            // title on screen.
            EXPECT_EQ(detail_windows[1], nullptr);
            EXPECT_EQ(shown_window("run1"), nullptr);
            EXPECT_EQ(detail_open[1], 0);
            EXPECT_FALSE(check_box_ticked(display_check[1]));
        },
    });
}

// A cancelled load still enables Display, so the box can be ticked without any remembered file.
TEST_F(viewer_test, display_with_no_file_remembered_opens_nothing_but_keeps_count)
{
    run_viewer({
        [&] { load(2, ""); },
        [&] { display(2); },
        [&] {
            // No window exists, yet the counter and the tick behave as for a real opening, and no
            // invalid-profile message appears.
            EXPECT_EQ(detail_windows[2], nullptr);
            EXPECT_EQ(detail_open[2], 1);
            EXPECT_TRUE(check_box_ticked(display_check[2]));
            EXPECT_FALSE(invalid_profile_shown());
        },
        [&] { display(2); },
        [&] {
            EXPECT_EQ(detail_windows[2], nullptr);
            EXPECT_EQ(detail_open[2], 0);
            EXPECT_FALSE(check_box_ticked(display_check[2]));
        },
    });
}

TEST_F(viewer_test, open_window_keeps_old_profile_after_new_load_until_reopened)
{
    const auto first = profile_lines_of("00:01:23:45", "4", "user1", "first");
    const auto second = profile_lines_of("00:00:59:99", "1", "user2", "second");
    const std::string first_path = save_profile_as("first", first);
    const std::string second_path = save_profile_as("second", second);
    gadget opened = nullptr;
    run_viewer({
        [&] { load(1, first_path); },
        [&] { display(1); },
        [&] {
            // The pointer is kept so the check below can prove the same window survives the second
            // load.
            opened = detail_windows[1];
            load(1, second_path);
        },
        [&] {
            EXPECT_EQ(row_texts(1), (std::vector<std::string> {"00:00:59:99", "1", "user2", "second"}));
            // Loading only refreshes the row; the open window keeps its title and texts from the
            // first file until it is closed and opened again.
            EXPECT_EQ(detail_windows[1], opened);
            EXPECT_EQ(window_title(detail_windows[1]), "first");
            EXPECT_EQ(detail_texts(1), expected_detail_texts(first));
            // This display closes the window, and the next step's display reopens it and reads the
            // second file.
            display(1);
        },
        [&] { display(1); },
        [&] {
            EXPECT_EQ(window_title(detail_windows[1]), "second");
            EXPECT_EQ(detail_texts(1), expected_detail_texts(second));
        },
    });
}

TEST_F(viewer_test, each_opening_reads_the_file_afresh_under_the_loaded_test_name)
{
    const auto loaded = profile_lines_of("00:01:23:45", "4", "user1", "loaded");
    const auto rewritten = profile_lines_of("00:02:00:00", "8", "user9", "rewritten");
    const std::string path = save_profile_as("profile", loaded);
    run_viewer({
        [&] { load(1, path); },
        [&] {
            // The file is rewritten between the load and the opening. The title still comes from
            // the name remembered at load time, while the texts show the file as it is now.
            save_profile_as("profile", rewritten);
            display(1);
        },
        [&] {
            EXPECT_EQ(window_title(detail_windows[1]), "loaded");
            EXPECT_EQ(detail_texts(1), expected_detail_texts(rewritten));
            EXPECT_EQ(row_texts(1), (std::vector<std::string> {"00:01:23:45", "4", "user1", "loaded"}));
        },
    });
}

TEST_F(viewer_test, invalid_file_at_opening_leaves_window_open_and_empty)
{
    const auto lines = profile_lines_of("00:01:23:45", "4", "user1", "run1");
    const std::string path = save_profile_as("profile", lines);
    const std::string removed = save_profile_as("removed", lines);
    run_viewer({
        [&] { load(1, path); },
        [&] { load(2, removed); },
        [&] {
            save_profile_as("profile", with_bad_checksum(lines));
            // Slot 2 loaded a file that no longer exists, so its opening is the second kind of
            // failure after the bad checksum.
            std::filesystem::remove(removed);
            display(1);
        },
        [&] {
            // The message stands over the detail window, which is already shown.
            ASSERT_TRUE(invalid_profile_shown());
            EXPECT_TRUE(window_shown(detail_windows[1]));
            EXPECT_EQ(detail_texts(1), empty_detail);
            // The message runs its own loop, so OK must be pressed before the next step can
            // display slot 2.
            press_invalid_profile_ok();
        },
        [&] { display(2); },
        [&] { press_invalid_profile_ok(); },
        [&] {
            // Both failures leave the window shown and counted, titled from the load and empty.
            for (int k : {1, 2}) {
                SCOPED_TRACE("slot " + std::to_string(k));
                EXPECT_TRUE(window_shown(detail_windows[k]));
                EXPECT_EQ(window_title(detail_windows[k]), "run1");
                EXPECT_EQ(detail_texts(k), empty_detail);
                EXPECT_EQ(detail_open[k], 1);
            }
        },
    });
}

TEST_F(viewer_test, detail_window_ignores_its_close_box_and_its_fields)
{
    const std::string path = save_profile_as("one", profile_lines_of("00:01:23:45", "4", "user1", "run1"));
    gadget opened = nullptr;
    run_viewer({
        [&] { load(1, path); },
        [&] { display(1); },
        [&] {
            opened = detail_windows[1];
            press_close_box(opened);
        },
        [&] {
            EXPECT_EQ(detail_windows[1], opened);
            EXPECT_TRUE(window_shown(opened));
            EXPECT_EQ(detail_open[1], 1);
            // The close box of a detail window does not end the program.
            EXPECT_EQ(end_calls, 0);
            const auto fields = gadget_widget(opened)->findChildren<QLineEdit*>();
            ASSERT_FALSE(fields.isEmpty());
            QTest::keyClicks(fields.front(), "typed");
        },
        [&] {
            EXPECT_EQ(detail_open[1], 1);
            EXPECT_TRUE(window_shown(opened));
            // The one request is the load's own, so typing into a field asked for no file.
            EXPECT_EQ(dialog_requests.size(), 1u);
        },
    });
}

TEST_F(viewer_test, main_window_close_box_ends_program_with_detail_windows_open)
{
    const std::string path = save_profile_as("one", profile_lines_of("00:01:23:45", "4", "user1", "run1"));
    run_viewer({
        [&] { load(1, path); },
        [&] { load(6, path); },
        [&] { display(1); },
        [&] { display(6); },
    });
    // run_viewer's final close box is the one end, and it runs with slots 1 and 6 still open.
    EXPECT_EQ(end_calls, 1);
    // The entries follow slots 1 to 6 in order.
    EXPECT_EQ(detail_shown_at_end, (std::vector<bool> {true, false, false, false, false, true}));
}
