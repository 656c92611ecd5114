#pragma once
// The geometry of zendaric's own messages (a failed Save, a failed run):
// wider than the "Invalid Profile" window so that a file name or a reason
// fits on about two lines, with a heading above the text.

#include "platform/gadget_rect.h"
#include "profile/message_window.h"

inline constexpr message_layout wide_message_layout {
    .window = {0, 0, 480, 200},
    .panel = {-5, -12, 480, 200},
    .ok = {203, 124, 75, 23},
};
inline constexpr gadget_rect wide_message_heading_place {13, 19, 453, 30};
inline constexpr int wide_message_heading_points = 16;
/// Where the text below the heading goes: two lines of wide_message_text_points.
inline constexpr gadget_rect wide_message_text_place {13, 54, 453, 64};
inline constexpr int wide_message_text_points = 10;
