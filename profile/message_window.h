#pragma once
// The small message windows of both windowed programs: a centred tool window
// with the "icona.png" icon, a panel on "sfondoz1.png", centred "Tahoma"
// labels and an "OK" that alone ends it.

#include "platform/gadget_rect.h"

#include <span>
#include <string>

struct message_label {
    std::string text;
    gadget_rect place;
    int points;
};

struct message_layout {
    /// Outer frame; the position is replaced by the centring.
    gadget_rect window;
    /// On the window; it overhangs the client area so its group frame is not seen.
    gadget_rect panel;
    /// On the panel, like the labels.
    gadget_rect ok;
};

/// Builds the window titled title, its labels in order, then "OK", and
/// returns once "OK" has been pressed and the window freed. Every other event
/// is dropped, the close boxes of every window included.
void show_message_window(const std::string& title, const message_layout& layout,
                         std::span<const message_label> labels);
