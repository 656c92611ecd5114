#include "viewer/event_loop.h"

#include "platform/program.h"
#include "viewer/slot_detail.h"
#include "viewer/slot_loading.h"
#include "viewer/viewer_state.h"

namespace {

void dispatch_gadget_action(gadget source)
{
    // Slot by slot, Load before Display; the first match runs.
    for (int k = 1; k <= slot_count; ++k) {
        if (source == load_button[k]) {
            on_load_slot(k);
            return;
        }
        if (source == display_check[k]) {
            on_display_slot(k);
            return;
        }
    }
}

} // namespace

void quit_app(gadget)
{
    end_program();
}

void viewer_event_loop()
{
    for (;;) {
        wait_event();
        const int id = event_id();
        const gadget source = event_source();
        // A detail window's close box is ignored: only its Display box closes it.
        if (id == WindowClose && source == compare_window)
            quit_app(compare_window);
        else if (id == GadgetAction)
            dispatch_gadget_action(source);
    }
}
