#include "benchmark/save_message.h"

#include "platform/text.h"
#include "profile/message_window.h"

#include <array>

namespace {

constexpr const char* failed_title = "Save Failed";
// The ".css" is complete when only the removal of its plaintext fails.
constexpr const char* saved_title = "Profile Saved";
constexpr const char* plaintext_left = "The plain-text copy is left: ";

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

} // namespace

void show_save_message(const profile_save_error& error)
{
    const bool saved = error.action == save_action::remove;
    const char* title = saved ? saved_title : failed_title;
    const std::array<message_label, 2> labels {{
        {title, heading_place, heading_points},
        {saved ? plaintext_left + utf8_to_latin1(error.path) + " (" + error.reason + ")" : error.text(), reason_place, reason_points},
    }};
    show_message_window(title, layout, labels);
}
