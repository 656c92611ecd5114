#include "benchmark/save_failed.h"

#include "platform/gui.h"
#include "profile/invalid_profile.h"

namespace {

constexpr const char* message_title = "Save Failed";

// In creation order. Wider than the "Invalid Profile" window so that a file
// name fits on about two lines; the window's position is replaced by the
// centring.
constexpr int window_width = 480;
constexpr int window_height = 200;

constexpr int panel_x = -5;
constexpr int panel_y = -12;
constexpr int panel_width = 480;
constexpr int panel_height = 200;

constexpr int heading_x = 13;
constexpr int heading_y = 19;
constexpr int heading_width = 453;
constexpr int heading_height = 30;

constexpr int reason_x = 13;
constexpr int reason_y = 54;
constexpr int reason_width = 453;
constexpr int reason_height = 64;

constexpr int ok_x = 203;
constexpr int ok_y = 124;
constexpr int ok_width = 75;
constexpr int ok_height = 23;

constexpr const char* font_name = "Tahoma";
constexpr int heading_points = 16;
constexpr int reason_points = 10;

} // namespace

void show_save_failed(const profile_save_error& error)
{
    gadget window = create_window(message_title, 0, 0, window_width, window_height, nullptr,
                                  window_title_bar | window_tool | window_centred);
    set_gadget_pixmap(window, load_pixmap("icona.png"), pixmap_icon_or_background);
    gadget panel = create_panel(panel_x, panel_y, panel_width, panel_height, window, panel_group_frame, "");
    set_gadget_pixmap(panel, load_pixmap("sfondoz1.png"), pixmap_icon_or_background);
    gadget heading = create_label(message_title, heading_x, heading_y, heading_width, heading_height, panel,
                                  label_centred);
    set_gadget_font(heading, load_gui_font(font_name, heading_points, 0, 0, 0, 0));
    gadget reason = create_label(error.text(), reason_x, reason_y, reason_width, reason_height, panel,
                                 label_centred);
    set_gadget_font(reason, load_gui_font(font_name, reason_points, 0, 0, 0, 0));
    gadget ok = create_button("OK", ok_x, ok_y, ok_width, ok_height, panel, button_push);
    run_until_ok(window, ok);
}
