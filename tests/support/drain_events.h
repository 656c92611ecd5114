#pragma once
// Emptying the event queue between tests, so that no test sees another's
// events; header-only, for every GUI test program whatever it links.

#include "platform/gui.h"

/// Dispatches pending window-system messages and drops queued events until
/// nothing more is queued, so a test starts and ends on an empty queue.
inline void drain_events()
{
    // A dispatched message may queue an event, and a taken event may leave
    // messages behind: alternate until both are empty.
    poll_system();
    while (poll_event() != 0)
        poll_system();
}
