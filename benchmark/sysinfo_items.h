#pragma once
// The 13 system-information items: the label line that marks each in the
// reporter's "data/system.zorq" and the caption that prefixes its value in
// the main window's info area. The reporter writes the labels, the import
// looks for them; the captions of the items' rows in the profile detail
// layout are in profile/detail_captions.h.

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
};

constexpr int sysinfo_item_count = 13;

// Item 2 takes its value from the "DAC Type" label and item 11 from
// "ExtClock", whatever their captions say.
constexpr std::array<sysinfo_item, sysinfo_item_count> sysinfo_items {{
    {"Graphics Board   :   ", "Graphics Card : "},
    {"Total Memory   :   ", "Graphics Memory : "},
    {"DAC Type   :   ", "Graphics Frequency : "},
    {"OS Name   :   ", "S. O. : "},
    {"Total Physical Memory   :   ", "RAM : "},
    {"Memory Speed   :   ", "RAM Frequency : "},
    {"MoBo Manufacturer   :   ", "MotherBoard Vendor: "},
    {"MoBo Model   :   ", "MotherBoard Model : "},
    {"Name Processors   :   ", "Processor : "},
    {"Max Clock Speed (+/- 5% MHz)   :   ", "Processor Frequency : "},
    {"Number Of Cores   :   ", "Detected Cores : "},
    {"ExtClock   :   ", "Multiplier Frequency : "},
    {"Cache L2 Processors   :   ", "Cache L2 Size  : "},
}};
