// The system report as the whole start-up meets it when it is no regular
// file (a FIFO, folder, device, link to a FIFO or socket that the reporter
// leaves), and when a value line is far longer than any real one: start-up
// never blocks on it, reaches the event loop and shows what the report gave.

#include "benchmark/app_globals.h"
#include "benchmark/startup.h"
#include "benchmark/system_report.h"
#include "platform/files.h"
#include "platform/gui_testing.h"
#include "platform/program.h"
#include "platform/shell.h"
#include "sysinfo/sysinfo_items.h"
#include "tests/benchmark/system_report_checks.h"
#include "tests/support/fake_clock.h"
#include "tests/support/hang_watchdog.h"
#include "tests/support/special_files.h"
#include "tests/support/temp_folder.h"
#include "tests/support/window_script.h"

#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

namespace {

constexpr const char* report_path = "data/system.zorq";

/// The real start-up on a fake clock, with the reporter replaced by one that
/// leaves what the test makes at report_path.
class start_up_report : public ::testing::Test {
protected:
    void SetUp() override { clear_import(); }

    void TearDown() override
    {
        set_idle_hook({});
        replace_open_url({});
        replace_end_program({});
        free_gadget(monitor_timer);
        free_gadget(verify_window);
        free_gadget(main_window);
    }

    /// Starts the program; once it waits for the user, inspect runs and the
    /// main window's close box is pressed. Fails when the loop is not reached.
    void start_up(const std::function<void()>& reporter, const std::function<void()>& inspect)
    {
        replace_open_url([&](const std::string&) { reporter(); });
        end_program_by_throwing();
        bool reached = false;
        set_idle_hook([&] {
            if (reached)
                return;
            reached = true;
            EXPECT_EQ(window_title(main_window), "Zendaric V3.1.0");
            EXPECT_TRUE(window_shown(main_window));
            inspect();
            press_close_box(main_window);
        });
        hang_watchdog watchdog("zendaric's start-up");
        EXPECT_THROW(run_benchmark_app(), program_ended);
        EXPECT_TRUE(reached) << "the event loop was never reached";
    }

    temp_folder folder;
    fake_clock clock;
};

class special_report : public start_up_report, public ::testing::WithParamInterface<special_file_case> {};

TEST_P(special_report, reads_as_no_report_and_start_up_goes_on_with_empty_items)
{
    start_up([&] { make_special_file(GetParam().kind, report_path); },
             [] {
                 EXPECT_EQ(gadget_text(info_area), std::string(sysinfo_item_count, '\r'));
                 for (int k = 0; k < sysinfo_item_count; ++k)
                     EXPECT_EQ(sysinfo_values[static_cast<std::size_t>(k)], "") << k;
             });
    // It never passes the probe, so the import waits to its limit and then
    // finds nothing it can read.
    std::vector<int> waits {reporter_start_pause_ms};
    waits.insert(waits.end(), report_wait_limit_ms / probe_pause_ms, probe_pause_ms);
    EXPECT_EQ(clock.delays, waits);
}

INSTANTIATE_TEST_SUITE_P(kinds, special_report, ::testing::ValuesIn(special_file_cases),
                         [](const ::testing::TestParamInfo<special_file_case>& info) {
                             return std::string(info.param.name);
                         });

TEST_F(start_up_report, a_value_line_past_the_bound_is_cut_there_and_the_lines_after_it_still_count)
{
    // Three times the bound: the rest of the line is skipped, not read as
    // further lines, and the pair after it is found.
    const std::string long_value(3 * line_length_limit, 'v');
    const std::string cut_value = long_value.substr(0, line_length_limit);
    const std::string report = label(os_name) + "\n" + long_value + "\n" + label(processor_name) + "\nTest CPU\n";
    start_up([&] { folder.write(report_path, report); },
             [&] {
                 const std::string info = gadget_text(info_area);
                 const std::string os_line = std::string(sysinfo_items[os_name].info_caption) + cut_value;
                 const std::string processor_line = "Processor : Test CPU";
                 EXPECT_NE(info.find(os_line + "\r"), std::string::npos) << "the cut value in the info area";
                 EXPECT_NE(info.find(processor_line + "\r"), std::string::npos);
                 // Nothing else: 13 lines, each ended by CR.
                 EXPECT_EQ(info.size(), os_line.size() + processor_line.size() + sysinfo_item_count);
             });
    EXPECT_EQ(sysinfo_values[os_name], cut_value) << "what a Save writes";
    EXPECT_EQ(sysinfo_values[processor_name], "Test CPU");
}

} // namespace
