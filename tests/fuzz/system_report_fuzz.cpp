// Feeds arbitrary bytes, read into lines the way the import reads the
// reporter's "data/system.zorq", to the system-report scan and checks what
// the info area and every saved profile rely on: each item either missing or
// holding a value that is a line after its label (or "" past the last line),
// no value holding a line-ending byte, a label on the first line always found
// when a second line follows, and two polls per pass, with one pass to at
// most 14 lines.

#include "platform/files.h"
#include "sysinfo/report_scan.h"
#include "tests/fuzz/fuzz_support.h"

#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

namespace {

// A pass takes its first line and, at most, a value line for each item.
constexpr std::size_t most_lines_per_pass = 1 + sysinfo_item_count;
constexpr std::size_t polls_per_pass = 2;

std::vector<std::string> read_lines(const std::string& bytes)
{
    const stream opened = stream_over_bytes(bytes);
    std::vector<std::string> lines;
    while (!stream_eof(*opened))
        lines.push_back(stream_read_line(*opened));
    return lines;
}

/// True when some line equals the label and the line after it is value.
bool follows_label(const std::vector<std::string>& lines, std::string_view label, std::string_view value)
{
    for (std::size_t i = 0; i < lines.size(); ++i) {
        const std::string_view next = i + 1 < lines.size() ? std::string_view(lines[i + 1]) : std::string_view();
        if (lines[i] == label && next == value)
            return true;
    }
    return false;
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    const std::vector<std::string> lines = read_lines(std::string(reinterpret_cast<const char*>(data), size));
    std::size_t polls = 0;
    const sysinfo_found found = scan_system_report(lines, [&polls] { ++polls; });

    // Passes begin on distinct lines before the last one, and only the last
    // line ends the scan.
    check(polls % polls_per_pass == 0);
    const std::size_t passes = polls / polls_per_pass;
    const std::size_t startable = lines.empty() ? 0 : lines.size() - 1;
    check(passes <= startable);
    check(passes * most_lines_per_pass >= startable);

    for (std::size_t k = 0; k < found.size(); ++k) {
        const sysinfo_item& item = sysinfo_items[k];
        if (!found[k]) {
            // The first line always begins a pass and meets every label.
            check(!(lines.size() >= 2 && lines[0] == item.label));
            continue;
        }
        const std::string& value = *found[k];
        check(value.find_first_of(std::string("\n\r\0", 3)) == std::string::npos);
        check(follows_label(lines, item.label, value));
    }
    return 0;
}
