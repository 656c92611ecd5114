#pragma once
// The viewer's endless event loop: the main window's close box ends the
// program, the rows' Load buttons and Display check boxes run their slot's
// handler, and everything else is ignored.

#include "platform/gui.h"

/// Waits for events and dispatches them for ever; ends only through quit_app.
[[noreturn]] void viewer_event_loop();

/// Ends the program with exit code 0; the window is not used.
[[noreturn]] void quit_app(gadget window);
