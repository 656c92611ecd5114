#pragma once
// The row captions of the profile detail layout: the view captions of the
// system-information items, in item order, then the level and the user name.

#include "sysinfo/sysinfo_items.h"

#include <array>
#include <cstddef>
#include <string_view>

/// The rows of the two captions that follow the system information.
inline constexpr int detail_level_row = sysinfo_item_count;
inline constexpr int detail_user_row = detail_level_row + 1;
inline constexpr int detail_rows = detail_user_row + 1;

inline constexpr std::array<std::string_view, detail_rows> detail_captions = [] {
    std::array<std::string_view, detail_rows> captions {};
    for (std::size_t k = 0; k < sysinfo_items.size(); ++k)
        captions[k] = sysinfo_items[k].view_caption;
    captions[detail_level_row] = "Zendaric Level";
    captions[detail_user_row] = "User Name";
    return captions;
}();
