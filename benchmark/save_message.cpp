#include "benchmark/save_message.h"

#include "benchmark/wide_message.h"
#include "profile/message_window.h"

#include <vector>

namespace {

constexpr const char* failed_title = "Save Failed";
// The ".css" is complete when only the removal of its plaintext fails.
constexpr const char* saved_title = "Profile Saved";

// Each further line (a file left behind) goes below the one before.
constexpr int line_offset = 68;

gadget_rect lowered(gadget_rect box, int lines)
{
    box.y += lines * line_offset;
    return box;
}

gadget_rect taller(gadget_rect box, int lines)
{
    box.height += lines * line_offset;
    return box;
}

} // namespace

void show_save_message(const profile_save_error& error)
{
    const bool saved = error.action == save_action::remove;
    const char* title = saved ? saved_title : failed_title;
    std::vector<message_label> labels {{title, wide_message_heading_place, wide_message_heading_points}};
    // A complete profile is told by its title; the files left say the rest.
    if (!saved)
        labels.push_back({error.text(), wide_message_text_place, wide_message_text_points});
    for (const file_left& left : error.left) {
        const int below = static_cast<int>(labels.size()) - 1;
        labels.push_back({left.text(), lowered(wide_message_text_place, below), wide_message_text_points});
    }
    const int further = static_cast<int>(labels.size()) - 2;
    const message_layout layout {
        .window = taller(wide_message_layout.window, further),
        .panel = taller(wide_message_layout.panel, further),
        .ok = lowered(wide_message_layout.ok, further),
    };
    show_message_window(title, layout, labels);
}
