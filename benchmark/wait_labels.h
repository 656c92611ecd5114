#pragma once
// The four labels shown in place of the hidden button panel during a run.
// Every run adds four new ones; none is ever freed.

/// Creates the four labels on main_panel, centred, in font_bold.
void show_wait_labels();
/// Hides the labels of the current run, so that the button panel shown again
/// after the run lies uncovered and takes the clicks.
void hide_wait_labels();
