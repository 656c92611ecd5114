/*
 * Builds a message window from the caller's layout and labels, then blocks in its own event loop
 * until OK is pressed and frees the window. Positions come from the layout, so one function serves
 * every message window.
 */
#include "profile/message_window.h"

#include "platform/gui.h"

namespace {

constexpr const char* label_font_name = "Tahoma";

void run_until_ok(gadget window, gadget ok)
{
    // Reads and discards every event that is not a GadgetAction from ok, the close events of every
    // window included.
    while (wait_event() != GadgetAction || event_source() != ok) {
    }
    free_gadget(window);
}

} // namespace

void show_message_window(const std::string& title, const message_layout& layout,
                         std::span<const message_label> labels)
{
    const gadget_rect& w = layout.window;
    gadget window = create_window(title, w.x, w.y, w.width, w.height, nullptr,
                                  window_title_bar | window_tool | window_centred);
    set_gadget_pixmap(window, load_pixmap("icona.png"), pixmap_icon_or_background);
    const gadget_rect& p = layout.panel;
    gadget panel = create_panel(p.x, p.y, p.width, p.height, window, panel_group_frame, "");
    set_gadget_pixmap(panel, load_pixmap("sfondoz1.png"), pixmap_icon_or_background);
    for (const message_label& l : labels) {
        gadget label = create_label(l.text, l.place.x, l.place.y, l.place.width, l.place.height, panel,
                                    label_centred);
        // Loads a font for each label at that label's own point size, so labels of one window may
        // differ in size.
        set_gadget_font(label, load_gui_font(label_font_name, l.points, 0, 0, 0, 0));
    }
    const gadget_rect& o = layout.ok;
    gadget ok = create_button("OK", o.x, o.y, o.width, o.height, panel, button_push);
    run_until_ok(window, ok);
}
