#pragma once
// What the tests of the system-information import share: the waits expected
// of the import, a label line by item number, emptying the import's state,
// and the check of every item against the ones expected found.

#include "sysinfo/sysinfo_items.h"
#include "benchmark/system_report.h"
#include "tests/support/sample_profiles.h"

#include <gtest/gtest.h>

#include <cstddef>
#include <map>
#include <string>

/// The pause after starting the reporter, each probe's pause, and the limit
/// of the probes' pauses together.
inline constexpr int reporter_start_pause_ms = 4500;
inline constexpr int probe_pause_ms = 3000;
inline constexpr int report_wait_limit_ms = 30000;

/// The label line of item k.
inline std::string label(int k)
{
    return std::string(sysinfo_items[static_cast<std::size_t>(k)].label);
}

/// Every item with its sample value, as expect_items takes them.
inline std::map<int, std::string> every_sample_item()
{
    std::map<int, std::string> items;
    for (int k = 0; k < sysinfo_item_count; ++k)
        items[k] = sample_sysinfo_value(k);
    return items;
}

/// Empties the report's lines and both item arrays, as before a first import.
inline void clear_import()
{
    sysinfo_display = {};
    sysinfo_values = {};
    report_lines = {};
    report_last_index = -1;
    report_cursor = 0;
}

/// The items found, by number, with their values; every other item must be
/// empty in both arrays.
inline void expect_items(const std::map<int, std::string>& found)
{
    for (int k = 0; k < sysinfo_item_count; ++k) {
        const auto i = static_cast<std::size_t>(k);
        const auto it = found.find(k);
        if (it == found.end()) {
            EXPECT_EQ(sysinfo_values[i], "") << "item " << k;
            EXPECT_EQ(sysinfo_display[i], "") << "item " << k;
        } else {
            EXPECT_EQ(sysinfo_values[i], it->second) << "item " << k;
            EXPECT_EQ(sysinfo_display[i], std::string(sysinfo_items[i].info_caption) + it->second) << "item " << k;
        }
    }
}
