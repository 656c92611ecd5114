#pragma once
// The GUI library for a program without a screen of its own: every GUI test
// program and the benchmark of the GUI thread run on Qt's offscreen
// platform, unless QT_QPA_PLATFORM names another (as the X11 smoke test does).
// No Qt header, so that a caller needs none.

/// Starts the GUI library once, on the offscreen platform unless
/// QT_QPA_PLATFORM names another.
void start_offscreen_gui();
