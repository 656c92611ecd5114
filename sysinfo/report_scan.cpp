#include "sysinfo/report_scan.h"

#include <string_view>

sysinfo_found scan_system_report(std::span<const std::string> lines, const std::function<void()>& poll)
{
    // A label matched on the last line takes an empty value.
    const auto line = [lines](std::size_t index) {
        return index < lines.size() ? std::string_view(lines[index]) : std::string_view();
    };
    sysinfo_found found;
    // Each pass starts on a line that is not a value and tests it against the
    // labels in table order; after a match the value line is tested against
    // the later labels of the same pass. The last line never starts a pass.
    std::size_t cursor = 0;
    while (cursor + 1 < lines.size()) {
        poll();
        for (int k = 0; k < sysinfo_item_count; ++k) {
            if (k == motherboard_model)
                poll();
            const auto i = static_cast<std::size_t>(k);
            if (line(cursor) == sysinfo_items[i].label) {
                found[i] = std::string(line(cursor + 1));
                ++cursor;
            }
        }
        ++cursor;
    }
    return found;
}
