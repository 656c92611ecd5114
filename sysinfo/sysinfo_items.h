#pragma once
// The system-information items, one table for every place that names
// them: the label line that marks each in the reporter's "data/system.zorq",
// the caption that prefixes its value in the benchmark's info area, and the
// caption of its row in the profile detail layout. Item k is line k of a
// result profile.

#include <array>
#include <string_view>

/// Index k of each item: its place in the table, in the info area and in a
/// result profile (line k).
enum sysinfo_id {
    graphics_board,
    graphics_memory,
    graphics_frequency,
    os_name,
    ram_size,
    ram_frequency,
    motherboard_vendor,
    motherboard_model,
    processor_name,
    processor_frequency,
    detected_cores,
    multiplier_frequency,
    cache_l2_size,
};

struct sysinfo_item {
    /// The whole line that marks the item; the next line holds its value.
    std::string_view label;
    /// Prefix of the value in the info area (the blanks are as they stand).
    std::string_view info_caption;
    /// Caption of the item's row in the profile detail layout.
    std::string_view view_caption;
};

constexpr int sysinfo_item_count = 13;

// Item 2 takes its value from the "DAC Type" label and item 11 from
// "ExtClock", whatever their captions say; item 0 is a card in the info area
// and a board in the detail layout.
constexpr std::array<sysinfo_item, sysinfo_item_count> sysinfo_items {{
    {"Graphics Board   :   ", "Graphics Card : ", "Graphics Board"},
    {"Total Memory   :   ", "Graphics Memory : ", "Graphics Memory"},
    {"DAC Type   :   ", "Graphics Frequency : ", "Graphics Frequency"},
    {"OS Name   :   ", "S. O. : ", "S. O."},
    {"Total Physical Memory   :   ", "RAM : ", "RAM"},
    {"Memory Speed   :   ", "RAM Frequency : ", "RAM Frequency"},
    {"MoBo Manufacturer   :   ", "MotherBoard Vendor: ", "MotherBoard Vendor"},
    {"MoBo Model   :   ", "MotherBoard Model : ", "MotherBoard Model"},
    {"Name Processors   :   ", "Processor : ", "Processor"},
    {"Max Clock Speed (+/- 5% MHz)   :   ", "Processor Frequency : ", "Processor Frequency"},
    {"Number Of Cores   :   ", "Detected Cores : ", "Detected Cores"},
    {"ExtClock   :   ", "Multiplier Frequency : ", "Multiplier Frequency"},
    {"Cache L2 Processors   :   ", "Cache L2 Size  : ", "Cache L2 Size"},
}};
