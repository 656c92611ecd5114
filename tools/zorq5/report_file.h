#pragma once
// Writing "system.zorq": the items' label lines, each followed by its value line.

#include "tools/zorq5/machine_facts.h"

#include <filesystem>

/// Writes the report into data_folder through a temporary file that is
/// renamed into place, so a reader never opens a half-written report. Each
/// value is cut at line_length_limit bytes, all a reader keeps of a line.
/// False, with nothing left behind, when the folder is missing or a write
/// fails.
bool write_system_report(const std::filesystem::path& data_folder, const machine_facts& facts);
