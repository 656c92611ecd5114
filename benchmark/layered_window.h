#pragma once
// The main window's see-through fades: the layered style, its colour key and
// its opacity, set through the toolkit's layered-window attributes. Each
// helper returns 0, as the start-up expects of them.

#include "platform/gui.h"

#include <cstdint>

/// The colour key of the fades: pure red as 0x00BBGGRR.
constexpr std::uint32_t colour_key_red = 0x000000FF;

/// Switches the layered style of a top-level window on or off. The toolkit
/// never lets clicks pass through a window, so a transparent of 0, the only
/// value the program passes, is what every window already has.
int set_window_layered(gadget window, int layered, int transparent);
/// Sets colour key and opacity together; only the low 8 bits of alpha count.
int set_window_key_and_alpha(gadget window, std::uint32_t key, int alpha);
/// Sets the colour key alone.
int set_window_colour_key(gadget window, std::uint32_t key);
/// Sets the opacity alone from 0.0..1.0: the low 8 bits of trunc(alpha x 255).
int set_window_alpha(gadget window, float alpha);
