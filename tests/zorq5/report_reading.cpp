/*
 * Reads every line of the report at path through the file layer, closes it, then passes the lines
 * to scan_system_report with a callback that does nothing.
 */
#include "tests/zorq5/report_reading.h"

#include "platform/files.h"

#include <utility>
#include <vector>

sysinfo_found read_report_back(const std::string& path)
{
    stream report = read_file(path).file;
    if (!report)
        return {};
    std::vector<std::string> lines;
    while (!stream_eof(*report))
        lines.push_back(stream_read_line(*report));
    close_file(std::move(report));
    return scan_system_report(lines, [] {});
}
