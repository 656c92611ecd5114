// The profile view on the real widgets: empty after a cancel, filled from a
// valid profile, empty after "Invalid Profile", and how its loop ends.

#include "benchmark/profile_view.h"

#include "benchmark/app_globals.h"
#include "benchmark/profile_save.h"
#include "benchmark/system_report.h"
#include "platform/gui.h"
#include "platform/gui_testing.h"
#include "profile/result_profile.h"
#include "profile/save_files.h"
#include "tests/benchmark/profile_window_fixture.h"
#include "tests/support/sample_profiles.h"
#include "tests/support/window_script.h"

#include <gtest/gtest.h>

#include <QLineEdit>

#include <filesystem>
#include <string>
#include <vector>

namespace {

// The test-name slot is empty, leaving two spaces between the markers; the view shows this title
// after a cancel or an unopenable file.
constexpr const char* empty_view_title = "Zendaric View  -  Test Name  <<  >>";
constexpr const char* invalid_title = "Invalid Profile";

/// The 15 fields and then the time field of the shown view of that title.
QList<QLineEdit*> view_fields(const std::string& title)
{
    // Throws rather than returning an empty list, so a missing view fails loudly instead of
    // letting back() run on an empty list.
    QWidget* view = shown_window(title);
    if (!view)
        throw std::logic_error("no view titled " + title);
    return view->findChildren<QLineEdit*>();
}

class profile_view_test : public profile_window_test {
protected:
    /// A profile of 18 lines "L0".."L12", the time, cores, user, test name
    /// and checksum, saved by the Save's own file steps.
    std::vector<std::string> write_profile(const std::string& base_name, const std::string& checksum = "")
    {
        // Line indexes: 0-12 placeholders, 13 the time, 14 cores, 15 user, 16 test name, 17
        // checksum, so the returned vector's [17] is the checksum actually written.
        std::vector<std::string> lines;
        for (int k = 0; k < 13; ++k)
            lines.push_back(std::string("L").append(std::to_string(k)));
        for (const char* line : {"00:01:23:45", "8", "user1", "run1"})
            lines.push_back(line);
        // An empty argument computes the checksum over the 17 lines before it; any other text is
        // written as given, which lets a test store a wrong one.
        lines.push_back(checksum.empty() ? profile_checksum_text(lines) : checksum);
        // A test may write a profile of the same name anew, which a Save refuses.
        std::filesystem::remove(base_name + profile_extension);
        // A false return means the files were written, which the later read depends on.
        EXPECT_FALSE(save_profile_files(base_name, lines));
        return lines;
    }

    void answer_dialog_with(const std::string& path)
    {
        // Records whether a window titled "Zendaric View" was already shown when the file was
        // requested, then answers with path; the empty path is the cancel case.
        replace_request_file([this, path](const std::string&, const std::string&, const std::string&) {
            view_was_shown_for_dialog = shown_window("Zendaric View") != nullptr;
            return path;
        });
    }

    bool view_was_shown_for_dialog = false;
};

} // namespace

TEST_F(profile_view_test, cancel_leaves_the_view_empty_and_only_a_close_box_ends_it)
{
    answer_dialog_with("");
    // A timer tick posted to the main window and a Save click must both leave the view open; only
    // the third step, its close box, ends it, hence the count of 3.
    std::size_t steps = run_scripted(view_profile, {
        [] {
            EXPECT_EQ(view_texts(empty_view_title), empty_detail_texts());
            post_event(TimerTick, main_window);
        },
        [] { click_gadget(save_button); },
        [] { press_window_close_box(shown_window(empty_view_title)); },
    });
    EXPECT_EQ(steps, 3u);
    EXPECT_TRUE(view_was_shown_for_dialog) << "the empty view is up before the dialog";
    EXPECT_EQ(find_window(empty_view_title), nullptr) << "the view is freed";
    // Nothing may stay queued once the view is freed.
    EXPECT_EQ(queued_event_count(), 0u);
}

TEST_F(profile_view_test, a_saved_profile_fills_the_fields_and_the_main_close_box_ends_only_the_view)
{
    // A profile as the Save writes it, read back by the view.
    take_sample_run();
    profile_user_name = "user1";
    profile_test_name = "run1";
    // The dialog is closed by its box, yet the names set above are the ones saved, as the read
    // from saved_profile_path("user1", "run1") below shows.
    run_scripted(save_profile, {[] { press_window_close_box(shown_window(name_dialog_title)); }});
    // Emptying the system values after the Save means the view's fields can only have come from
    // the file.
    for (auto& value : sysinfo_values)
        value.clear();

    answer_dialog_with(saved_profile_path("user1", "run1"));
    const std::string title = "Zendaric View  -  Test Name  << run1 >>";
    std::vector<std::string> seen;
    QFont time_font;
    ASSERT_NO_THROW(run_scripted(view_profile, {[&] {
        seen = view_texts(title);
        // The time field is the last QLineEdit child; its font must match font_clock.
        time_font = view_fields(title).back()->font();
        // The main window's close box ends the view; as checked below, the main window stays
        // shown.
        press_window_close_box(find_window(main_window_title));
    }}));

    EXPECT_EQ(seen, expected_detail_texts(sample_profile_lines("user1", "run1", sample_cores)))
        << "fields 0-12, Zendaric Level, User Name, then the time";
    EXPECT_EQ(time_font, font_of(font_clock));
    EXPECT_EQ(find_window(title), nullptr);
    EXPECT_TRUE(window_shown(main_window)) << "the program goes on";
}

TEST_F(profile_view_test, invalid_profile_is_reported_then_the_view_stays_empty)
{
    // The first write returns the correct checksum at index 17; the second rewrites the same file
    // with a zero prepended, so "123" becomes "0123", which must not count as a match.
    std::string checksum = write_profile("data/bad")[17];
    write_profile("data/bad", "0" + checksum); // a leading zero is no match
    answer_dialog_with("data/bad.css");
    const std::string title = "Zendaric View  -  Test Name  << run1 >>";
    std::size_t steps = 0;
    // While the message is up, close boxes on it, the view and the main window are pressed and
    // none ends anything; only OK frees the message, and the view under it then shows empty, five
    // steps in all.
    ASSERT_NO_THROW(steps = run_scripted(view_profile, {
                        [] { press_window_close_box(shown_window(invalid_title)); },
                        [] { press_window_close_box(shown_window("Zendaric View")); },
                        [] { press_window_close_box(find_window(main_window_title)); },
                        [] {
                            EXPECT_NE(shown_window("Zendaric View"), nullptr) << "shown under the message";
                            click_window_button(shown_window(invalid_title), "OK");
                        },
                        [&] {
                            EXPECT_EQ(find_window(invalid_title), nullptr);
                            EXPECT_EQ(view_texts(title), empty_detail_texts());
                            press_window_close_box(shown_window(title));
                        },
                    }));
    EXPECT_EQ(steps, 5u);
    EXPECT_EQ(find_window(title), nullptr);
}

TEST_F(profile_view_test, a_file_that_cannot_be_opened_reads_as_a_file_without_lines)
{
    // No file is made at this path, so opening fails and the profile reads as one without lines,
    // rejected like an invalid one.
    answer_dialog_with("data/vanished.css");
    std::size_t steps = run_scripted(view_profile, {
        [] { click_window_button(shown_window(invalid_title), "OK"); },
        [] {
            EXPECT_EQ(view_texts(empty_view_title), empty_detail_texts());
            press_window_close_box(shown_window(empty_view_title));
        },
    });
    EXPECT_EQ(steps, 2u);
}
