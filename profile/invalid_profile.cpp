/*
 * Shows the fixed "Invalid Profile" message through show_message_window: one 16-point label with
 * the same text as the title, above the OK button.
 */
#include "profile/invalid_profile.h"

#include "profile/message_window.h"

#include <array>

namespace {

constexpr const char* message_text = "Invalid Profile";

constexpr message_layout layout {
    .window = {613, 153, 360, 160},
    .panel = {-5, -12, 360, 160},
    .ok = {143, 84, 75, 23},
};
constexpr gadget_rect label_place {13, 19, 333, 53};
constexpr int label_points = 16;

} // namespace

void show_invalid_profile()
{
    const std::array<message_label, 1> labels {{{message_text, label_place, label_points}}};
    show_message_window(message_text, layout, labels);
}
