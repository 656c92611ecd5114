#include "benchmark/save_message.h"

#include "profile/message_window.h"

#include <vector>

namespace {

constexpr const char* failed_title = "Save Failed";
// The ".css" is complete when only the removal of its plaintext fails.
constexpr const char* saved_title = "Profile Saved";

// Wider than the "Invalid Profile" window so that a file name fits on about
// two lines.
constexpr message_layout layout {
    .window = {0, 0, 480, 200},
    .panel = {-5, -12, 480, 200},
    .ok = {203, 124, 75, 23},
};
constexpr gadget_rect heading_place {13, 19, 453, 30};
constexpr int heading_points = 16;
constexpr gadget_rect reason_place {13, 54, 453, 64};
constexpr int reason_points = 10;
// A failure that also leaves the plaintext tells both, one below the other.
constexpr int left_offset = 68;
constexpr message_layout layout_with_left {
    .window = {0, 0, 480, 200 + left_offset},
    .panel = {-5, -12, 480, 200 + left_offset},
    .ok = {203, 124 + left_offset, 75, 23},
};
constexpr gadget_rect left_place {13, 54 + left_offset, 453, 64};

} // namespace

void show_save_message(const profile_save_error& error)
{
    const bool saved = error.action == save_action::remove;
    const bool also_left = !saved && error.left;
    const char* title = saved ? saved_title : failed_title;
    std::vector<message_label> labels {
        {title, heading_place, heading_points},
        {saved ? error.left->text() : error.text(), reason_place, reason_points},
    };
    if (also_left)
        labels.push_back({error.left->text(), left_place, reason_points});
    show_message_window(title, also_left ? layout_with_left : layout, labels);
}
