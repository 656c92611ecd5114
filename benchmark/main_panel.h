#pragma once
// The main window's controls: the background panel, the panel of the eight
// amount buttons (with their balloon tooltips) and the eight tool buttons,
// the Stop button, the time display and the system-information area.

/// Builds main_panel and everything on it; main_panel stays hidden.
void build_main_panel();
