#pragma once
// The row captions of the profile detail layout: the view captions of the 13
// system-information items, in item order, then the level and the user name.

#include <array>
#include <string_view>

inline constexpr int detail_rows = 15;

inline constexpr std::array<std::string_view, detail_rows> detail_captions {
    "Graphics Board",
    "Graphics Memory",
    "Graphics Frequency",
    "S. O.",
    "RAM",
    "RAM Frequency",
    "MotherBoard Vendor",
    "MotherBoard Model",
    "Processor",
    "Processor Frequency",
    "Detected Cores",
    "Multiplier Frequency",
    "Cache L2 Size",
    "Zendaric Level",
    "User Name",
};
