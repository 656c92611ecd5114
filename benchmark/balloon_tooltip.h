#pragma once
// The balloon tooltips of the amount buttons: warning icon, title and text,
// shown while the pointer rests on the button, also when the main window is
// not active. A tooltip lives as long as its button.

#include "platform/gui.h"

#include <string>

/// Gives control a balloon tooltip over its whole client area; returns 0.
int attach_balloon_tooltip(gadget control, const std::string& text, const std::string& title);
