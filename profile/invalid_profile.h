#pragma once
// The "Invalid Profile" message, the same in both windowed programs.

/// Shows the "Invalid Profile" window centred on the desktop and returns once
/// its "OK" has been pressed and the window freed; every other event is dropped.
void show_invalid_profile();
