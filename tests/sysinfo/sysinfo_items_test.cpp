// The item table's texts: exact lengths, label form and caption pairs.

#include "sysinfo/sysinfo_items.h"

#include <gtest/gtest.h>

#include <cstddef>
#include <string_view>

namespace {

constexpr std::size_t item_count = sysinfo_item_count;

TEST(sysinfo_items, texts_have_the_exact_lengths_and_captions)
{
    const std::size_t label_lengths[item_count] = {21, 19, 15, 14, 28, 19, 24, 17, 22, 35, 22, 15, 26};
    const std::size_t caption_lengths[item_count] = {16, 18, 21, 8, 6, 16, 20, 20, 12, 22, 17, 23, 17};
    for (std::size_t k = 0; k < item_count; ++k) {
        const sysinfo_item& item = sysinfo_items[k];
        EXPECT_EQ(item.label.size(), label_lengths[k]) << k;
        EXPECT_TRUE(item.label.ends_with("   :   ")) << k;
        EXPECT_EQ(item.info_caption.size(), caption_lengths[k]) << k;
        // The view caption is the info caption without its colon and blanks,
        // except for the graphics board.
        std::string_view stripped = item.info_caption.substr(0, item.info_caption.find(':'));
        while (stripped.ends_with(' '))
            stripped.remove_suffix(1);
        if (k != graphics_board) {
            EXPECT_EQ(item.view_caption, stripped) << k;
        }
    }
    EXPECT_EQ(sysinfo_items[graphics_board].view_caption, "Graphics Board");
    EXPECT_EQ(sysinfo_items[motherboard_vendor].info_caption, "MotherBoard Vendor: ");
    EXPECT_EQ(sysinfo_items[cache_l2_size].info_caption, "Cache L2 Size  : ");
}

} // namespace
