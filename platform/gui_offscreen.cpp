#include "platform/gui_offscreen.h"

#include "platform/gui.h"

#include <cstdlib>

void start_offscreen_gui()
{
    // A platform named by the caller's environment stays.
    setenv("QT_QPA_PLATFORM", "offscreen", 0);
    start_gui();
}
