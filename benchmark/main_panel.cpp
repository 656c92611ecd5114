/*
 * Builds the main window's control tree from fixed tables and stores each control in the shared
 * gadgets that the event loop and the run code use. It first builds the hidden background panel
 * with the Stop button and both pictures, then runs a poll pair. Next it fills the buttons panel
 * with the amount buttons from amount_button_table, each with a balloon tooltip, and with the tool
 * buttons, whose gadget variables tool_button_table points at. The time display and the info area
 * come last, on main_panel. main_window must exist before build_main_panel runs, since it is the
 * parent of everything here.
 */
#include "benchmark/main_panel.h"

#include "benchmark/app_globals.h"
#include "benchmark/balloon_tooltip.h"

#include <array>

namespace {

// Negative position and group frame: the frame lies outside the client area.
constexpr int main_panel_x = -1;
constexpr int main_panel_y = -9;
constexpr int main_panel_w = 480;
constexpr int main_panel_h = 670;

constexpr int stop_x = 368;
constexpr int stop_y = 140;
constexpr int stop_size = 63;

constexpr int buttons_panel_x = 8;
constexpr int buttons_panel_y = 5;
constexpr int buttons_panel_w = 458;
constexpr int buttons_panel_h = 130;

constexpr int amount_button_w = 134;
constexpr int tool_button_w = 75;
constexpr int button_h = 23;

// x and y are relative to buttons_panel. The two columns sit at x 2 and 142, with rows 30 apart.
// Each button is 134 wide, so the left column ends at 136, which leaves a 6-pixel gap before the
// right one.
struct amount_button_row {
    const char* caption;
    int x;
    int y;
    const char* tip_title;
    const char* tip_text;
};

// One per run size N = 1, 2, 4, 8, 12, 16, 24, 48, in the order of
// amount_buttons; the caption is N x 55,394,685. The 12-core caption's ")"
// is the program's own; its tooltip title has none.
constexpr std::array<amount_button_row, run_sizes> amount_button_table {{
    {"55.394.685", 2, 0, "Prime Numbers 55.394.685", "55.394.685 X 1 Cores"},
    {"110.789.370", 142, 0, "Prime Numbers 110.789.370", "55.394.685 X 2 Cores"},
    {"221.578.740", 2, 30, "Prime Numbers 221.578.740", "55.394.685 X 4 Cores"},
    {"443.157.480", 142, 30, "Prime Numbers 443.157.480", "55.394.685 X 8 Cores"},
    {"664.736.220)", 2, 60, "Prime Numbers 664.736.220", "55.394.685 X 12 Cores"},
    {"886.314.960", 142, 60, "Prime Numbers 886.314.960", "55.394.685 X 16 Cores"},
    {"1.329.472.440", 2, 90, "Prime Numbers 1.329.472.440", "55.394.685 X 24 Cores"},
    {"2.658.944.880", 142, 90, "Prime Numbers 2.658.944.880", "55.394.685 X 48 Cores"},
}};

// button points at the shared gadget that receives the created button, so the loop can set every
// global without a separate assignment for each.
struct tool_button_row {
    gadget* button;
    const char* caption;
    int x;
    int y;
};

// Tool buttons form two columns at x 290 and 370, each 75 wide. The right column ends at 445,
// inside the 458-wide buttons panel.
constexpr std::array<tool_button_row, 8> tool_button_table {{
    {&load_profile_button, "Load", 290, 0},
    {&save_button, "Save", 370, 0},
    {&publish_button, "Publish", 290, 30},
    {&help_button, "Help", 370, 30},
    {&verify_button, "Verify", 290, 60},
    {&about_button, "About", 370, 60},
    {&updates_button, "Updates", 290, 90},
    {&donate_button, "Donate", 370, 90},
}};

constexpr int time_area_x = 8;
constexpr int time_area_y = 134;
constexpr int time_area_w = 330;
constexpr int time_area_h = 72;

// Stop, at x 368, lies to the right of the time display, which ends at 8 + 330 = 338.
constexpr int info_area_x = 8;
constexpr int info_area_y = 225;
constexpr int info_area_w = 450;
constexpr int info_area_h = 230;

} // namespace

void build_main_panel()
{
    main_panel = create_panel(main_panel_x, main_panel_y, main_panel_w, main_panel_h, main_window,
                              panel_group_frame, "");
    hide_gadget(main_panel);
    set_gadget_font(main_panel, font_bold);

    stop_button = create_button("", stop_x, stop_y, stop_size, stop_size, main_panel, button_push);
    // Stop has an empty caption, so this picture is all it shows.
    set_gadget_pixmap(stop_button, load_pixmap("_stop.png"), pixmap_icon_or_background);

    set_gadget_pixmap(main_panel, load_pixmap("sfondoz1.png"), pixmap_icon_or_background);
    poll_pair();

    buttons_panel = create_panel(buttons_panel_x, buttons_panel_y, buttons_panel_w, buttons_panel_h, main_panel,
                                 panel_plain, "");
    set_gadget_font(buttons_panel, font_bold);

    // Index i ties each row to amount_buttons[i], so the table's order must match that array and
    // run_size_table.
    for (std::size_t i = 0; i < amount_button_table.size(); ++i) {
        const amount_button_row& b = amount_button_table[i];
        amount_buttons[i] = create_button(b.caption, b.x, b.y, amount_button_w, button_h, buttons_panel, button_push);
        set_gadget_font(amount_buttons[i], font_bold);
        // The tooltip call takes the text before the title.
        attach_balloon_tooltip(amount_buttons[i], b.tip_text, b.tip_title);
    }

    for (const tool_button_row& b : tool_button_table) {
        *b.button = create_button(b.caption, b.x, b.y, tool_button_w, button_h, buttons_panel, button_push);
        set_gadget_font(*b.button, font_bold);
    }

    time_area = create_text_area(time_area_x, time_area_y, time_area_w, time_area_h, main_panel, text_area_read_only);
    set_text_area_font(time_area, font_clock);
    // Starts at zero, in the same " HH:MM:SS:hh" shape the run monitor writes on every update.
    set_gadget_text(time_area, " 00:00:00:00");

    info_area = create_text_area(info_area_x, info_area_y, info_area_w, info_area_h, main_panel, text_area_read_only);
    set_text_area_font(info_area, font_bold);
}
