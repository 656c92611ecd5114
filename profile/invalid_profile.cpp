#include "profile/invalid_profile.h"

namespace {

constexpr const char* message_text = "Invalid Profile";

// Outer size; the position is replaced by the centring.
constexpr int window_x = 613;
constexpr int window_y = 153;
constexpr int window_width = 360;
constexpr int window_height = 160;

constexpr int panel_x = -5;
constexpr int panel_y = -12;
constexpr int panel_width = 360;
constexpr int panel_height = 160;

constexpr int label_x = 13;
constexpr int label_y = 19;
constexpr int label_width = 333;
constexpr int label_height = 53;

constexpr int ok_x = 143;
constexpr int ok_y = 84;
constexpr int ok_width = 75;
constexpr int ok_height = 23;

constexpr const char* label_font_name = "Tahoma";
constexpr int label_font_points = 16;

} // namespace

void show_invalid_profile()
{
    gadget window = create_window(message_text, window_x, window_y, window_width, window_height, nullptr,
                                  window_title_bar | window_tool | window_centred);
    set_gadget_pixmap(window, load_pixmap("icona.png"), pixmap_icon_or_background);
    gadget panel = create_panel(panel_x, panel_y, panel_width, panel_height, window, panel_group_frame, "");
    set_gadget_pixmap(panel, load_pixmap("sfondoz1.png"), pixmap_icon_or_background);
    gadget label = create_label(message_text, label_x, label_y, label_width, label_height, panel, label_centred);
    set_gadget_font(label, load_gui_font(label_font_name, label_font_points, 0, 0, 0, 0));
    gadget ok = create_button("OK", ok_x, ok_y, ok_width, ok_height, panel, button_push);
    run_until_ok(window, ok);
}

void run_until_ok(gadget window, gadget ok)
{
    while (wait_event() != GadgetAction || event_source() != ok) {
    }
    free_gadget(window);
}
