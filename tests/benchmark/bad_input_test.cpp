// Bad outside input to zendaric's system-information import: reports that
// are binary or 10 MB long are read within the file layer's bounds and
// scanned to a clear outcome, and a reporter that is missing, not executable
// or failing only makes start-up wait to its limit (on a fake clock) and go
// on with empty items.

#include "benchmark/app_globals.h"
#include "benchmark/system_report.h"
#include "platform/files.h"
#include "platform/gui_testing.h"
#include "platform/shell.h"
#include "sysinfo/sysinfo_items.h"
#include "tests/benchmark/start_up_fixture.h"
#include "tests/benchmark/system_report_checks.h"
#include "tests/support/fake_clock.h"
#include "tests/support/random_bytes.h"
#include "tests/support/temp_folder.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <map>
#include <ostream>
#include <random>
#include <string>
#include <vector>

namespace fs = std::filesystem;

namespace {

constexpr std::size_t ten_mb = 10 * 1024 * 1024;

class report_bad_input : public ::testing::Test {
protected:
    void SetUp() override
    {
        clear_import();
        replace_open_url([this](const std::string& text) { started.push_back(text); });
    }
    void TearDown() override { replace_open_url(nullptr); }

    temp_folder folder;
    fake_clock clock;
    std::vector<std::string> started;
};

TEST_F(report_bad_input, binary_report_yields_only_its_real_pair)
{
    // Binary noise around one pair; the noise holds no label line, and
    // before the pair only about 130 line ends (LF or 0), within the 400 kept.
    const std::string report = random_bytes(16 * 1024, 1) + "\n" + label(3) + "\nDebian\n" + random_bytes(64 * 1024, 2);
    folder.write("data/system.zorq", report);
    load_system_report();
    EXPECT_TRUE(started.empty());
    EXPECT_TRUE(clock.delays.empty());
    EXPECT_LE(report_last_index, report_capacity - 1);
    expect_items({{3, "Debian"}});
}

TEST_F(report_bad_input, binary_report_without_pairs_leaves_every_item_empty)
{
    folder.write("data/system.zorq", random_bytes(256 * 1024, 3));
    load_system_report();
    EXPECT_TRUE(started.empty());
    expect_items({});
}

TEST_F(report_bad_input, ten_mb_report_keeps_its_first_400_lines_and_their_items)
{
    std::string report;
    for (int k = 0; k < sysinfo_item_count; ++k)
        report += label(k) + "\n" + sample_sysinfo_value(k) + "\n";
    // A later pair lies past the 400 lines kept and cannot replace the first.
    const std::string filler = std::string(60, 'x') + "\n";
    while (report.size() < ten_mb / 2)
        report += filler;
    report += label(0) + "\nlate board\n";
    while (report.size() < ten_mb)
        report += filler;
    folder.write("data/system.zorq", report);
    load_system_report();

    EXPECT_EQ(report_last_index, report_capacity - 1);
    EXPECT_EQ(report_lines[report_capacity - 1], filler.substr(0, filler.size() - 1));
    expect_items(every_sample_item());
}

TEST_F(report_bad_input, ten_mb_report_of_one_line_finds_nothing)
{
    folder.write("data/system.zorq", label(4) + std::string(ten_mb, 'y'));
    load_system_report();
    EXPECT_EQ(report_last_index, 0);
    EXPECT_EQ(report_lines[0].size(), line_length_limit) << "the line is cut at the bound";
    expect_items({});
}

/// What stands in the folder as "zorq5.exe".
struct reporter_case {
    const char* name;
    const char* script;   // nullptr: no file at all
    fs::perms mode;
};

void PrintTo(const reporter_case& c, std::ostream* out)
{
    *out << c.name;
}

// A reporter that ends at once without a report; run or not, none comes.
constexpr const char* failing_reporter = "#!/bin/sh\nexit 1\n";

/// The real start-up and opener in a folder of its own, on a fake clock.
class reporter_bad_input : public start_up_test, public ::testing::WithParamInterface<reporter_case> {};

TEST_P(reporter_bad_input, start_up_waits_to_the_limit_and_goes_on_with_empty_items)
{
    const reporter_case& c = GetParam();
    if (c.script) {
        folder.write("zorq5.exe", c.script);
        fs::permissions(folder.path() / "zorq5.exe", c.mode);
    }
    start_up([] {
        EXPECT_TRUE(gadget_visible(buttons_panel));
        expect_no_items_shown();
    });
    expect_waited_to_the_limit();
}

INSTANTIATE_TEST_SUITE_P(
    reporters, reporter_bad_input,
    ::testing::Values(reporter_case {"missing", nullptr, fs::perms::none},
                      reporter_case {"not_executable", failing_reporter,
                                     fs::perms::owner_read | fs::perms::owner_write},
                      reporter_case {"failing", failing_reporter, fs::perms::owner_all}),
    [](const ::testing::TestParamInfo<reporter_case>& info) { return std::string(info.param.name); });

} // namespace
