#pragma once
// The scan of a system report: picks the items out of the report's lines.
// Plain code on lines already read; obtaining and reading the report, and
// what the values are shown in, are left to the caller.

#include "sysinfo/sysinfo_items.h"

#include <array>
#include <functional>
#include <optional>
#include <span>
#include <string>

/// Entry k: the value of item k exactly as read (no trimming), or nothing
/// when the report does not hold its label.
using sysinfo_found = std::array<std::optional<std::string>, sysinfo_item_count>;

/// The items of a report: a line equal to an item's label marks it and the
/// line after it is its value ("" past the last line); the last occurrence
/// of a label wins. Runs poll at the start of every pass over a line and once
/// more between the tests of items 6 and 7, so that a caller on the GUI
/// thread keeps its windows served through a long report.
sysinfo_found scan_system_report(std::span<const std::string> lines, const std::function<void()>& poll);
