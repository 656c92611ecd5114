#include "benchmark/system_report.h"

#include "platform/clock.h"
#include "platform/files.h"
#include "platform/shell.h"
#include "sysinfo/report_scan.h"

#include <span>
#include <utility>

std::array<std::string, report_capacity> report_lines {};
std::int32_t report_last_index = -1;
std::int32_t report_cursor = 0;
std::array<std::string, report_capacity> sysinfo_display {};
std::array<std::string, report_capacity> sysinfo_values {};

namespace {

constexpr const char* data_folder = "data";
constexpr const char* report_name = "system.zorq";
constexpr const char* reporter_program = "zorq5.exe";
constexpr int reporter_start_pause_ms = 4500;
constexpr int probe_pause_ms = 3000;
/// How long the probes go on for a report that never comes (a missing or
/// failing reporter); then the import reads whatever is there.
constexpr std::uint32_t report_wait_limit_ms = 30000;

/// The report opened by open in data/: a link at data/ itself is followed,
/// one at the report's name is not, as everywhere data/ is used.
stream open_report(opened_stream (*open)(const held_folder&, const std::string&))
{
    const opened_folder data = open_folder(data_folder);
    if (!data.folder)
        return nullptr;
    return open(data.folder, report_name).file;
}

/// True when the report exists and may be written: the reporter has renamed
/// it into place and no longer holds it.
bool report_can_be_opened()
{
    stream probe = open_report(open_file_in);
    if (!probe)
        return false;
    close_file(std::move(probe));
    return true;
}

void start_reporter_and_wait()
{
    // The window does not repaint while the pauses block; the pointer at
    // least tells the user that the program is busy.
    set_busy_cursor(true);
    open_url(reporter_program);
    delay_ms(reporter_start_pause_ms);
    const std::uint32_t first_probe = millisecs();
    for (;;) {
        const bool ready = report_can_be_opened();
        // The pause follows every probe, the successful one too.
        delay_ms(probe_pause_ms);
        if (ready || millisecs() - first_probe >= report_wait_limit_ms) {
            set_busy_cursor(false);
            return;
        }
    }
}

/// Reads the report into report_lines; false when it cannot be opened.
bool read_report()
{
    stream report = open_report(read_file_in);
    if (!report)
        return false;
    report_cursor = 0;
    while (!stream_eof(*report)) {
        std::string line = stream_read_line(*report);
        // A longer report is read to its end; only the first lines are kept.
        if (report_cursor < report_capacity) {
            report_lines[static_cast<std::size_t>(report_cursor)] = std::move(line);
            ++report_cursor;
        }
    }
    close_file(std::move(report));
    report_last_index = report_cursor - 1;
    report_cursor = 0;
    return true;
}

/// Sets entries k of sysinfo_display and sysinfo_values for every item found;
/// the others keep what they hold.
void keep_found_items(const sysinfo_found& found)
{
    for (std::size_t k = 0; k < found.size(); ++k) {
        if (found[k]) {
            sysinfo_display[k] = std::string(sysinfo_items[k].info_caption) + *found[k];
            sysinfo_values[k] = *found[k];
        }
    }
}

} // namespace

void load_system_report()
{
    if (!report_can_be_opened())
        start_reporter_and_wait();
    const bool read = read_report();
    poll_pair();
    if (read) {
        const auto kept = static_cast<std::size_t>(report_last_index + 1);
        keep_found_items(scan_system_report(std::span<const std::string>(report_lines).first(kept), poll_pair));
    }
}

void fill_info_area(gadget info_area)
{
    poll_pair();
    for (int k = 0; k < sysinfo_item_count; ++k)
        add_text_area_text(info_area, sysinfo_display[static_cast<std::size_t>(k)] + '\r');
}
