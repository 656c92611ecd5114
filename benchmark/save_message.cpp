#include "benchmark/save_message.h"

#include "profile/message_window.h"

#include <vector>

namespace {

constexpr const char* failed_title = "Save Failed";
// The ".css" is complete when only the removal of its plaintext fails.
constexpr const char* saved_title = "Profile Saved";

// Wider than the "Invalid Profile" window so that a file name fits on about
// two lines.
constexpr gadget_rect window_box {0, 0, 480, 200};
constexpr gadget_rect panel_box {-5, -12, 480, 200};
constexpr gadget_rect ok_box {203, 124, 75, 23};
constexpr gadget_rect heading_place {13, 19, 453, 30};
constexpr int heading_points = 16;
constexpr gadget_rect reason_place {13, 54, 453, 64};
constexpr int reason_points = 10;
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
    std::vector<message_label> labels {{title, heading_place, heading_points}};
    // A complete profile is told by its title; the files left say the rest.
    if (!saved)
        labels.push_back({error.text(), reason_place, reason_points});
    for (const file_left& left : error.left) {
        const int below = static_cast<int>(labels.size()) - 1;
        labels.push_back({left.text(), lowered(reason_place, below), reason_points});
    }
    const int further = static_cast<int>(labels.size()) - 2;
    const message_layout layout {
        .window = taller(window_box, further),
        .panel = taller(panel_box, further),
        .ok = lowered(ok_box, further),
    };
    show_message_window(title, layout, labels);
}
