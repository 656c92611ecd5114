#pragma once
// The reporter's output read back as the benchmark reads it: its lines
// through the programs' file layer, then the scan that picks out the items.

#include "sysinfo/report_scan.h"

#include <string>

/// The items of the report at path; none when it cannot be opened.
sysinfo_found read_report_back(const std::string& path);
