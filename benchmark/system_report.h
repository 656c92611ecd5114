#pragma once
// The system-information import: at start-up, obtains "data/system.zorq"
// from the reporter zorq5.exe (starting it when the report is missing and
// waiting for it), picks the system-information items out of it and shows
// them in the info area. Deleting the report before and after is left to
// the start-up.

#include "platform/gui.h"

#include <array>
#include <cstdint>
#include <string>

constexpr int report_capacity = 400;

/// The report's lines in file order; lines past the capacity are dropped.
extern std::array<std::string, report_capacity> report_lines;
/// Index of the last line kept (-1 for an empty or unreadable report).
extern std::int32_t report_last_index;
/// While reading, the number of lines kept; 0 once the read is done.
extern std::int32_t report_cursor;
/// Entry k (0..12): the info-area caption of item k and its value; empty when
/// the item was not found.
extern std::array<std::string, report_capacity> sysinfo_display;
/// Entry k (0..12): the value of item k as read, untrimmed; empty when the
/// item was not found. Saved as lines 0..12 of a result profile.
extern std::array<std::string, report_capacity> sysinfo_values;

/// Obtains and reads the report and sets entries 0..12 of sysinfo_display and
/// sysinfo_values for every item found. Blocks the calling (GUI) thread for
/// at least 7.5 s when the report has to be made, at most about 35 s.
void load_system_report();

/// Appends one display line per item to the info area, each ended by a CR.
void fill_info_area(gadget info_area);
