// The system-information import: the scan of reports, the probe and the wait
// for the reporter (on a replaced clock and opener), and the info area.

#include "benchmark/system_report.h"
#include "platform/gui_seams.h"
#include "platform/shell.h"
#include "sysinfo/sysinfo_items.h"
#include "tests/benchmark/system_report_checks.h"
#include "tests/support/drain_events.h"
#include "tests/support/fake_clock.h"
#include "tests/support/temp_folder.h"
#include "tests/support/window_script.h"

#include <gtest/gtest.h>

#include <QApplication>
#include <QCursor>

#include <fcntl.h>
#include <linux/fs.h>
#include <map>
#include <numeric>
#include <optional>
#include <sys/ioctl.h>
#include <unistd.h>
#include <vector>

namespace {

/// A label line and its value line.
std::string pair(int k, const std::string& value)
{
    // The scan takes the line after a matching label as that item's value. For example, pair(10,
    // "8") is label(10), then LF, then "8", then LF.
    return label(k) + "\n" + value + "\n";
}

// Turns each LF into CR LF, so "a\nb\n" becomes "a\r\nb\r\n". The same report then has to give the
// same items.
std::string with_crlf(const std::string& lf)
{
    std::string crlf;
    for (char c : lf)
        crlf += c == '\n' ? std::string("\r\n") : std::string(1, c);
    return crlf;
}

std::string filler_lines(int count)
{
    std::string lines;
    for (int i = 0; i < count; ++i)
        lines += "line " + std::to_string(i) + "\n";
    return lines;
}

/// The reporter's order need not be the table's.
const int shuffled_order[] = {7, 2, 12, 0, 5, 9, 3, 11, 1, 8, 4, 10, 6};

// A header line and a blank line, then all 13 pairs in shuffled order, each followed by an empty
// line.
std::string all_pairs_shuffled()
{
    std::string report = "zorq5 system report\n\n";
    for (int k : shuffled_order)
        report += pair(k, sample_sysinfo_value(k)) + "\n";
    return report;
}

/// Gives each test a fresh folder, empty items, a fake clock and a reporter
/// replaced by one that writes reporter_writes, if anything.
class system_report : public ::testing::Test {
protected:
    // The import's arrays are shared global state, so each test starts from empty. The replaced
    // opener records every start and, if reporter_writes holds text, writes it as the report.
    void SetUp() override
    {
        clear_import();
        replace_open_url([this](const std::string& text) {
            started.push_back(text);
            if (reporter_writes)
                folder.write("data/system.zorq", *reporter_writes);
        });
    }

    // Drops the replacement, whose lambda captures this fixture.
    void TearDown() override { replace_open_url(nullptr); }

    temp_folder folder;
    fake_clock clock;
    std::vector<std::string> started;
    /// What the replaced reporter writes when it is started, if anything.
    std::optional<std::string> reporter_writes;
};

struct scan_case {
    const char* name;
    std::string report;
    std::map<int, std::string> found;
};

// A label counts only if the whole line matches it exactly. A label with no line after it yields
// nothing.
std::vector<scan_case> scan_cases()
{
    return {
        {"all 13 pairs in any order", all_pairs_shuffled(), every_sample_item()},
        {"CR LF line ends", with_crlf(all_pairs_shuffled()), every_sample_item()},
        {"label with two blanks before the colon",
         "OS Name  :   \nLinux\n" + pair(4, "8192 MB"), {{4, "8192 MB"}}},
        {"labels with other text, case or blanks",
         "OS Name   :   Linux\nos\n os name   :   \nx\n OS Name   :   \nx\nOS Name   :   \t\nx\n" + pair(0, "board"),
         {{0, "board"}}},
        {"the same label twice: the later wins",
         pair(8, "first") + "other\n" + pair(8, "second") + "end\n", {{8, "second"}}},
        {"a label on the last line", "something\n" + label(4) + "\n", {}},
        {"a label on the last line, no line end", "something\n" + label(4), {}},
        {"a label on the last-but-one line", "something\n" + label(5) + "\n2400 MT/s\n", {{5, "2400 MT/s"}}},
        {"a label on the last-but-one line, no line end", "x\n" + label(5) + "\n2400", {{5, "2400"}}},
        {"a value equal to a later label is taken as that label",
         label(3) + "\n" + label(8) + "\nprocessor\nend\n", {{3, label(8)}, {8, "processor"}}},
        {"a value equal to an earlier label is only a value",
         label(8) + "\n" + label(3) + "\nnot an os\nend\n", {{8, label(3)}}},
        {"a value line never begins a pass",
         label(0) + "\n" + label(0) + "\nboard\nend\n", {{0, label(0)}}},
        {"an empty value", "x\n" + label(4) + "\n\n" + pair(10, "8"), {{4, ""}, {10, "8"}}},
        {"an empty file", "", {}},
        {"one line", label(0) + "\n", {}},
        {"a label at the start of the report", pair(6, "ACME") + "end\n", {{6, "ACME"}}},
        // Indices 0..399 are kept; the label on the 401st line is dropped.
        {"past 400 lines",
         filler_lines(398) + pair(1, "256 MB") + pair(4, "8192 MB") + pair(2, "Analog"), {{1, "256 MB"}}},
        // The value line at index 399 matches the next label, whose value
        // would be line 400: it is past the buffer and reads as empty.
        {"a label matched on the 400th line takes an empty value",
         filler_lines(398) + label(0) + "\n" + label(5) + "\nbeyond\n", {{0, label(5)}, {5, ""}}},
    };
}

// Each case clears the state and rewrites the file, and SCOPED_TRACE names the case that fails.
// Since the file exists, the reporter is not started.
TEST_F(system_report, scans_reports)
{
    for (const scan_case& c : scan_cases()) {
        SCOPED_TRACE(c.name);
        clear_import();
        folder.write("data/system.zorq", c.report);
        load_system_report();
        expect_items(c.found);
    }
}

// Of 450 lines only indices 0..399 are kept. The read still runs to the end without error.
TEST_F(system_report, keeps_at_most_400_lines_and_reads_to_the_end)
{
    folder.write("data/system.zorq", filler_lines(450));
    load_system_report();
    EXPECT_EQ(report_last_index, 399);
    EXPECT_EQ(report_lines[399], "line 399");
}

// A report already present means no start and no pause.
TEST_F(system_report, a_report_already_there_is_read_at_once)
{
    folder.write("data/system.zorq", all_pairs_shuffled());
    load_system_report();
    EXPECT_TRUE(started.empty());
    EXPECT_TRUE(clock.delays.empty());
    expect_items(every_sample_item());
}

TEST_F(system_report, a_linked_data_folder_is_read_through_its_link)
{
    std::filesystem::remove(folder.path() / "data");
    std::filesystem::create_directory(folder.path() / "elsewhere");
    std::filesystem::create_directory_symlink("elsewhere", folder.path() / "data");
    folder.write("elsewhere/system.zorq", all_pairs_shuffled());
    load_system_report();
    EXPECT_TRUE(started.empty());
    expect_items(every_sample_item());
}

TEST_F(system_report, a_link_at_the_reports_name_is_not_read)
{
    // The reporter never leaves a link there: whatever one leads to, even a
    // report, is no report, so the reporter is started and waited for.
    folder.write("elsewhere.zorq", all_pairs_shuffled());
    // The relative target is resolved from data/, so it points at the file in the folder root.
    std::filesystem::create_symlink("../elsewhere.zorq", folder.path() / "data/system.zorq");
    load_system_report();
    EXPECT_EQ(started, std::vector<std::string> {"zorq5.exe"});
    // One start pause plus the whole wait: 4500 + 30000 = 34500 ms.
    EXPECT_EQ(std::accumulate(clock.delays.begin(), clock.delays.end(), 0),
              reporter_start_pause_ms + report_wait_limit_ms);
    expect_items({});
}

TEST_F(system_report, a_missing_report_starts_the_reporter_once_and_waits_7_5_s)
{
    // The reporter leaves its report at once; it is still read only after
    // the first pause and the pause that follows the successful probe.
    reporter_writes = pair(10, "8");
    load_system_report();
    EXPECT_EQ(started, std::vector<std::string> {"zorq5.exe"});
    EXPECT_EQ(clock.delays, (std::vector<int> {reporter_start_pause_ms, probe_pause_ms}));
    // 4500 + 3000 = 7500 ms on the fake clock.
    EXPECT_EQ(clock.now, 7500u);
    expect_items({{10, "8"}});
}

TEST_F(system_report, the_pointer_shows_busy_while_the_import_waits)
{
    // A clock that notes, at every pause, whether the busy pointer is shown.
    struct watching_clock final : fake_clock {
        void delay_ms(int ms) override
        {
            const QCursor* cursor = QApplication::overrideCursor();
            // Records true only when an override pointer is set and its shape is the wait pointer.
            busy_during_pauses.push_back(cursor && cursor->shape() == Qt::WaitCursor);
            fake_clock::delay_ms(ms);
        }
        std::vector<bool> busy_during_pauses;
    } watching;
    reporter_writes = pair(10, "8");
    load_system_report();
    EXPECT_EQ(watching.busy_during_pauses, (std::vector<bool> {true, true}));
    EXPECT_EQ(QApplication::overrideCursor(), nullptr) << "the usual pointer is back";
}

TEST_F(system_report, a_report_that_never_comes_ends_the_wait_at_the_limit)
{
    load_system_report();
    EXPECT_EQ(started, std::vector<std::string> {"zorq5.exe"});
    ASSERT_GE(clock.delays.size(), 2u);
    // With no report, the probes keep pausing 3000 ms until their sum reaches 30000, which makes
    // ten probes.
    EXPECT_EQ(clock.delays.front(), reporter_start_pause_ms);
    const std::vector<int> probes(clock.delays.begin() + 1, clock.delays.end());
    EXPECT_EQ(probes, std::vector<int>(probes.size(), probe_pause_ms));
    EXPECT_EQ(std::accumulate(probes.begin(), probes.end(), 0), report_wait_limit_ms);
    expect_items({});
}

/// Makes a file that no one, root included, can open for writing; the flag
/// is cleared again before the folder is removed.
class unwritable_file {
public:
    // Permission bits alone do not stop root from writing, so for root the immutable flag is set
    // as well.
    explicit unwritable_file(const std::filesystem::path& path) : path_(path)
    {
        std::filesystem::permissions(path, std::filesystem::perms::owner_read | std::filesystem::perms::group_read
                                               | std::filesystem::perms::others_read);
        if (geteuid() == 0)
            immutable_ = set_immutable(true);
    }
    ~unwritable_file()
    {
        if (immutable_)
            set_immutable(false);
    }
    // The file holds as unwritable only if an open for reading and writing fails.
    bool holds() const
    {
        const int fd = ::open(path_.c_str(), O_RDWR);
        if (fd >= 0)
            ::close(fd);
        return fd < 0;
    }

private:
    // Reads the flags, sets or clears FS_IMMUTABLE_FL, and writes them back. It returns false if
    // the open or either ioctl fails, so the destructor clears only a flag that was really set.
    bool set_immutable(bool on) const
    {
        const int fd = ::open(path_.c_str(), O_RDONLY);
        if (fd < 0)
            return false;
        int flags = 0;
        bool ok = ::ioctl(fd, FS_IOC_GETFLAGS, &flags) == 0;
        flags = on ? flags | FS_IMMUTABLE_FL : flags & ~FS_IMMUTABLE_FL;
        ok = ok && ::ioctl(fd, FS_IOC_SETFLAGS, &flags) == 0;
        ::close(fd);
        return ok;
    }

    std::filesystem::path path_;
    bool immutable_ = false;
};

// Although a report exists, it is not taken at once: the reporter is started and the wait runs to
// its limit.
TEST_F(system_report, a_read_only_report_never_passes_the_probe)
{
    folder.write("data/system.zorq", pair(3, "Debian"));
    unwritable_file read_only(folder.path() / "data/system.zorq");
    if (!read_only.holds())
        GTEST_SKIP() << "this file system lets root write read-only files";
    load_system_report();
    EXPECT_EQ(started, std::vector<std::string> {"zorq5.exe"});
    const int waited = std::accumulate(clock.delays.begin(), clock.delays.end(), 0);
    EXPECT_EQ(waited, reporter_start_pause_ms + report_wait_limit_ms);
    // After the limit the report is read as it is.
    expect_items({{3, "Debian"}});
}

TEST_F(system_report, an_unreadable_report_leaves_every_item_empty)
{
    // A folder at the report's name cannot be read as a file. The stale lines set here check that
    // the import does not reuse them.
    std::filesystem::create_directory(folder.path() / "data/system.zorq");
    report_lines[0] = label(0);
    report_lines[1] = "stale";
    report_last_index = 1;
    load_system_report();
    EXPECT_EQ(started.size(), 1u);
    expect_items({});
}

/// Queues events from distinct sources so that each poll pair drops one.
class queued_events {
public:
    // Each label sits at its own y, and each posts its own GadgetAction event into a hidden
    // window. The destructor drains what is left.
    explicit queued_events(int count)
    {
        window_ = create_window("events", 0, 0, 200, 100, nullptr, window_title_bar | window_hidden);
        for (int i = 0; i < count; ++i)
            post_event(GadgetAction, create_label("", 0, i, 10, 10, window_, 0));
    }
    ~queued_events()
    {
        drain_events();
        free_gadget(window_);
    }

private:
    gadget window_;
};

// A pass begins at each line that has a line after it, unless that line was taken as a value.
// Three plain lines give 2 passes, so 1 + 2 × 2 = 5 events are dropped. A pair then a line gives 1
// pass, so 3 are dropped.
TEST_F(system_report, runs_one_poll_pair_after_the_read_and_two_per_pass)
{
    struct {
        const char* name;
        std::string report;
        std::size_t poll_pairs;
    } const rows[] = {
        {"three plain lines: two passes", "a\nb\nc\n", 1 + 2 * 2},
        {"a pair and a line: one pass", pair(0, "v") + "x\n", 1 + 2 * 1},
        {"one line: no pass", "a\n", 1},
    };
    for (const auto& row : rows) {
        SCOPED_TRACE(row.name);
        folder.write("data/system.zorq", row.report);
        queued_events events(10);
        const std::size_t before = queued_event_count();
        load_system_report();
        // The drop in the queue's length is the number of poll pairs run, one event per pair.
        EXPECT_EQ(before - queued_event_count(), row.poll_pairs);
    }
}

TEST_F(system_report, fills_the_info_area_with_13_lines_ended_by_cr)
{
    folder.write("data/system.zorq", "x\n" + label(4) + "\n\n" + pair(3, "Debian GNU/Linux 12") + pair(0, "Board X"));
    load_system_report();

    const gadget window = create_window("info", 0, 0, 480, 510, nullptr, window_title_bar | window_hidden);
    const gadget area = create_text_area(8, 225, 450, 230, window, text_area_read_only);
    fill_info_area(area);

    // One CR-ended line per item in table order. Item 0 holds Board X, items 1 and 2 are empty,
    // and item 3 holds Debian. Item 4 was found with an empty value, so it shows only its caption.
    // The 8 remaining items are bare CRs.
    std::string expected = "Graphics Card : Board X\r\r\rS. O. : Debian GNU/Linux 12\rRAM : \r";
    expected += std::string(sysinfo_item_count - 5, '\r');
    EXPECT_EQ(gadget_text(area), expected);
    free_gadget(window);
}

} // namespace
