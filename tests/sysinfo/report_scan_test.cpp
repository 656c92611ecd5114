// The scan of a report's lines: which lines mark items, which line is a
// value, and the polls it runs per pass.

#include "sysinfo/report_scan.h"

#include <gtest/gtest.h>

#include <map>
#include <string>
#include <vector>

namespace {

std::string label(int k)
{
    // The item's label as a whole line, so the cases are written by item number.
    return std::string(sysinfo_items[static_cast<std::size_t>(k)].label);
}

sysinfo_found scan(const std::vector<std::string>& lines)
{
    // The poll does nothing here; polls_twice_per_pass counts its calls.
    return scan_system_report(lines, [] {});
}

std::vector<std::string> filler_lines(int count)
{
    std::vector<std::string> lines;
    for (int i = 0; i < count; ++i)
        lines.push_back("line " + std::to_string(i));
    return lines;
}

struct scan_case {
    const char* name;
    std::vector<std::string> lines;
    /// The items found, with their values; every other item is missing.
    std::map<int, std::string> found;
};

std::vector<scan_case> scan_cases()
{
    // 500 filler lines before the pair show that the length of a report alone does not stop the
    // scan.
    std::vector<std::string> long_report = filler_lines(500);
    long_report.insert(long_report.end(), {label(1), "256 MB", "end"});
    // A label needs a following line to start a pass, and a value that equals a label is settled
    // by scan order: label(3), label(8), "processor" gives item 3 the text of label(8) and item 8
    // "processor".
    return {
        {"no lines", {}, {}},
        {"a label alone: the last line never begins a pass", {label(0)}, {}},
        {"a label on the last line", {"x", label(4)}, {}},
        {"a label on the last-but-one line", {"x", label(5), "2400"}, {{5, "2400"}}},
        {"an empty value is found, not missing", {"x", label(4), "", label(10), "8"}, {{4, ""}, {10, "8"}}},
        {"a value equal to a later label is taken as that label",
         {label(3), label(8), "processor", "end"}, {{3, label(8)}, {8, "processor"}}},
        {"a value equal to an earlier label is only a value", {label(8), label(3), "not an os", "end"}, {{8, label(3)}}},
        {"a label matched on the last line within a pass takes an empty value",
         {label(0), label(5)}, {{0, label(5)}, {5, ""}}},
        {"the later of two occurrences wins", {label(8), "first", "other", label(8), "second", "end"}, {{8, "second"}}},
        {"the number of lines has no limit of its own", long_report, {{1, "256 MB"}}},
    };
}

TEST(sysinfo_scan, finds_items_by_whole_label_lines)
{
    for (const scan_case& c : scan_cases()) {
        SCOPED_TRACE(c.name);
        const sysinfo_found found = scan(c.lines);
        // Every item is checked, so a stray value fails a case as surely as a missing one.
        for (int k = 0; k < sysinfo_item_count; ++k) {
            const std::optional<std::string>& value = found[static_cast<std::size_t>(k)];
            const auto expected = c.found.find(k);
            if (expected == c.found.end()) {
                EXPECT_FALSE(value.has_value()) << "item " << k;
            } else {
                // ASSERT ends this case before an empty optional would be dereferenced.
                ASSERT_TRUE(value.has_value()) << "item " << k;
                EXPECT_EQ(*value, expected->second) << "item " << k;
            }
        }
    }
}

TEST(sysinfo_scan, polls_twice_per_pass)
{
    struct {
        const char* name;
        std::vector<std::string> lines;
        int polls;
    } const rows[] = {
        {"no lines: no pass", {}, 0},
        {"one line: no pass", {"a"}, 0},
        {"three plain lines: two passes", {"a", "b", "c"}, 2 * 2},
        {"a pair and a line: one pass", {label(0), "v", "x"}, 2 * 1},
        {"two pairs: two passes", {label(0), "v", label(1), "w"}, 2 * 2},
    };
    // A pass starts on every line but the last: a plain line advances one line and a matched pair
    // two. So "a", "b", "c" makes two passes and label, "v", "x" makes one.
    for (const auto& row : rows) {
        SCOPED_TRACE(row.name);
        int polls = 0;
        // Counts every call of the poll; with no lines it is never called.
        scan_system_report(row.lines, [&polls] { ++polls; });
        EXPECT_EQ(polls, row.polls);
    }
}

} // namespace
