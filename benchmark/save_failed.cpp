#include "benchmark/save_failed.h"

#include "profile/message_window.h"

#include <array>

namespace {

constexpr const char* message_title = "Save Failed";

// Wider than the "Invalid Profile" window so that a file name fits on about
// two lines.
constexpr message_layout layout {
    .window = {0, 0, 480, 200},
    .panel = {-5, -12, 480, 200},
    .ok = {203, 124, 75, 23},
};
constexpr message_rect heading_place {13, 19, 453, 30};
constexpr int heading_points = 16;
constexpr message_rect reason_place {13, 54, 453, 64};
constexpr int reason_points = 10;

} // namespace

void show_save_failed(const profile_save_error& error)
{
    const std::array<message_label, 2> labels {{
        {message_title, heading_place, heading_points},
        {error.text(), reason_place, reason_points},
    }};
    show_message_window(message_title, layout, labels);
}
