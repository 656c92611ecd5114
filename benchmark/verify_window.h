#pragma once
// The "Verify" window: one row per core number with the expected result, the
// caption "Verify Core NN" and the result found in the latest run. Built once,
// hidden at start, shown by the Verify button and hidden by its close box.

#include "platform/gui.h"

/// Builds verify_window with its panel and 48 rows; the window stays hidden.
void build_verify_window();
/// Shows verify_window and disables verify_button; returns 0.
int show_verify_window();
/// Hides window and enables verify_button; returns 0.
int hide_verify_window(gadget window);
