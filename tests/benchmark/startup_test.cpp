// The whole start-up on the offscreen platform, with the clock replaced and
// the reporter imitated: the state in which the event loop is entered.

#include "benchmark/app_globals.h"
#include "platform/gui_testing.h"
#include "platform/shell.h"
#include "tests/benchmark/start_up_fixture.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <string>
#include <vector>

namespace {

// The imitated reporter's text: CR LF line ends, each label on its own line with its value on the
// next, a shape the import must read correctly.
constexpr const char* report =
    "Zorq5 report\r\n"
    "OS Name   :   \r\n"
    "Test OS 1.0\r\n"
    "Name Processors   :   \r\n"
    "Test CPU\r\n";

TEST_F(start_up_test, enters_the_loop_with_an_opaque_titled_window_and_a_fresh_report)
{
    // A report of an earlier start, under both spellings, must not be read.
    folder.write("data/system.zorq", "Name Processors   :   \nOld CPU\n");
    // On this platform a backslash is an ordinary character in a file name, so this is a second
    // file in the test folder, and both must be gone once start-up ends.
    folder.write("data\\system.zorq", "stale");
    std::vector<std::string> opened;
    // The replaced opener writes the fresh report only when the reporter is started. If start-up
    // read the stale report still in place, it would never start the reporter, and the CPU line
    // would say Old CPU.
    replace_open_url([&](const std::string& text) {
        opened.push_back(text);
        folder.write("data/system.zorq", report);
    });
    // The checks run in the state in which start-up hands over to the event loop.
    start_up([&] {
        EXPECT_FALSE(window_layered_style(main_window));
        EXPECT_EQ(window_alpha(main_window), 255);
        EXPECT_EQ(gadget_picture(main_window).size(), QSize(64, 64));
        EXPECT_TRUE(gadget_font(main_window).bold());

        EXPECT_TRUE(gadget_visible(main_panel));
        EXPECT_TRUE(gadget_visible(buttons_panel));
        for (gadget b : amount_buttons)
            EXPECT_TRUE(gadget_enabled(b));
        for (gadget b : {load_profile_button, publish_button, help_button, verify_button, about_button,
                         updates_button, donate_button})
            EXPECT_TRUE(gadget_enabled(b));
        for (gadget g : {save_button, stop_button, time_area, info_area})
            EXPECT_FALSE(gadget_enabled(g));
        EXPECT_FALSE(window_shown(verify_window));
        // Rows 1, 24 and 48 sample both ends and the middle of the verify table.
        for (int k : {1, 24, 48}) {
            EXPECT_EQ(gadget_font(verify_found_fields[k]).pixelSize(), 9);
            EXPECT_EQ(gadget_font(verify_core_labels[k]).family(), "Tahoma");
            EXPECT_FALSE(gadget_font(verify_expected_fields[k]).bold());
        }
        EXPECT_EQ(timer_period_ms(monitor_timer), 20);
        EXPECT_EQ(quit_request, 50);

        // The reporter was asked once, its report shown, then deleted.
        EXPECT_EQ(opened, std::vector<std::string> {"zorq5.exe"});
        const std::string info = gadget_text(info_area);
        // The caption comes from the import; the value's CR LF must have been stripped for these
        // finds to match.
        EXPECT_NE(info.find("S. O. : Test OS 1.0"), std::string::npos) << info;
        EXPECT_NE(info.find("Processor : Test CPU"), std::string::npos) << info;
        EXPECT_FALSE(std::filesystem::exists(folder.path() / "data/system.zorq"));
        EXPECT_FALSE(std::filesystem::exists(folder.path() / "data\\system.zorq"));
    });
}

TEST_F(start_up_test, a_linked_data_folder_has_its_old_report_removed_and_a_fresh_one_read)
{
    // The data folder becomes a link to elsewhere. Removing the old report must act on the file
    // behind the link and leave the link itself in place.
    std::filesystem::remove(folder.path() / "data");
    std::filesystem::create_directory(folder.path() / "elsewhere");
    std::filesystem::create_directory_symlink("elsewhere", folder.path() / "data");
    folder.write("elsewhere/system.zorq", "Name Processors   :   \nOld CPU\n");
    std::vector<std::string> opened;
    replace_open_url([&](const std::string& text) {
        opened.push_back(text);
        folder.write("elsewhere/system.zorq", report);
    });
    start_up([&] {
        EXPECT_EQ(opened, std::vector<std::string> {"zorq5.exe"});
        EXPECT_NE(gadget_text(info_area).find("Processor : Test CPU"), std::string::npos);
        EXPECT_FALSE(std::filesystem::exists(folder.path() / "elsewhere/system.zorq"));
        EXPECT_TRUE(std::filesystem::is_symlink(folder.path() / "data"));
    });
}

} // namespace
