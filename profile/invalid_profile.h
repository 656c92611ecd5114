#pragma once
// The "Invalid Profile" message, the same in both windowed programs, and the
// modal loop of the small message windows: only their "OK" ends them.

#include "platform/gui.h"

/// Shows the "Invalid Profile" window centred on the desktop and returns once
/// its "OK" has been pressed and the window freed.
void show_invalid_profile();

/// Takes events until ok reports an action, then frees window. Every other
/// event is dropped, the close boxes of every window included.
void run_until_ok(gadget window, gadget ok);
