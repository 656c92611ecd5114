// The system report as the whole start-up meets it when it is no regular
// file (a FIFO, folder, device, link to a FIFO or socket that the reporter
// leaves), and when a value line is far longer than any real one: start-up
// never blocks on it, reaches the event loop and shows what the report gave.

#include "benchmark/app_globals.h"
#include "benchmark/system_report.h"
#include "platform/files.h"
#include "platform/gui_testing.h"
#include "platform/shell.h"
#include "sysinfo/sysinfo_items.h"
#include "tests/benchmark/start_up_fixture.h"
#include "tests/support/non_regular_files.h"

#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

namespace {

constexpr const char* report_path = "data/system.zorq";

/// The real start-up with the reporter replaced by one that leaves what the
/// test makes at report_path.
class start_up_report : public start_up_test {
protected:
    void start_up_with(const std::function<void()>& reporter, const std::function<void()>& inspect)
    {
        replace_open_url([&](const std::string&) { reporter(); });
        start_up(inspect);
    }
};

class non_regular_report : public start_up_report, public ::testing::WithParamInterface<non_regular_case> {};

TEST_P(non_regular_report, reads_as_no_report_and_start_up_goes_on_with_empty_items)
{
    start_up_with([&] { make_non_regular_file(GetParam().kind, report_path); }, expect_no_items_shown);
    // It never passes the probe, so the import waits to its limit and then
    // finds nothing it can read.
    expect_waited_to_the_limit();
}

INSTANTIATE_TEST_SUITE_P(kinds, non_regular_report, ::testing::ValuesIn(non_regular_cases), non_regular_case_name);

TEST_F(start_up_report, a_value_line_past_the_bound_is_cut_there_and_the_lines_after_it_still_count)
{
    // Three times the bound: the rest of the line is skipped, not read as
    // further lines, and the pair after it is found.
    const std::string long_value(3 * line_length_limit, 'v');
    const std::string cut_value = long_value.substr(0, line_length_limit);
    const std::string report = label(os_name) + "\n" + long_value + "\n" + label(processor_name) + "\nTest CPU\n";
    start_up_with([&] { folder.write(report_path, report); },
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
