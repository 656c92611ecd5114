/*
 * Places the profile detail window's gadgets at fixed pixel positions and fills them from a
 * profile's lines. profile_detail_layout creates the window, a background panel, and, on that
 * panel, a right-aligned caption for each detail_captions entry with a text field beside it, plus
 * the time field. fill_profile_detail then writes lines into those gadgets by the profile_line
 * indices.
 */
#include "profile/detail_layout.h"

#include "profile/result_profile.h"

namespace {

// Outer size; the position is replaced by the centring.
constexpr int window_x = 513;
constexpr int window_y = 123;
constexpr int window_width = 525;
constexpr int window_height = 520;

// The panel overhangs the client area so that its group frame is not seen.
constexpr int panel_x = -3;
constexpr int panel_y = -12;
constexpr int panel_width = 530;
constexpr int panel_height = 531;

constexpr int caption_x = 12;
constexpr int caption_width = 165;
constexpr int caption_height = 14;
constexpr int field_x = 182;
constexpr int field_width = 320;
constexpr int field_height = 19;
constexpr int first_row_y = 6;
constexpr int row_pitch = 25;

constexpr int time_field_x = 102;
constexpr int time_field_y = 398;
constexpr int time_field_width = 330;
constexpr int time_field_height = 72;

constexpr const char* text_font_name = "Tahoma";
constexpr int text_font_points = 10;

// Rows step down 25 pixels from 6, so row 0 is at 6 and row 2 at 56. A caption (14 high) and its
// field (19 high) share the same top.
constexpr int row_y(int k)
{
    return first_row_y + row_pitch * k;
}

// The last row's bottom, 6 + 25 * (n - 1) + 19, stays at or above 398 only for n up to 15, so more
// than 15 detail rows stops the build.
static_assert(row_y(detail_rows - 1) + field_height <= time_field_y, "the rows end above the time field");

} // namespace

profile_detail profile_detail_layout(const std::string& title, bool hidden, font time_font)
{
    // Loaded on each call for this window's captions and fields; the time field takes the caller's
    // font instead.
    font text_font = load_gui_font(text_font_name, text_font_points, 0, 0, 0, 0);

    int style = window_title_bar | window_centred | (hidden ? window_hidden : 0);
    profile_detail detail;
    detail.window = create_window(title, window_x, window_y, window_width, window_height, nullptr, style);
    set_gadget_pixmap(detail.window, load_pixmap("icona.png"), pixmap_icon_or_background);
    gadget panel = create_panel(panel_x, panel_y, panel_width, panel_height, detail.window, panel_group_frame, "");
    set_gadget_pixmap(panel, load_pixmap("sfondoz7.png"), pixmap_icon_or_background);

    std::array<gadget, detail_rows> captions {};
    for (int k = 0; k < detail_rows; ++k)
        captions[k] = create_label(std::string(detail_captions[k]), caption_x, row_y(k), caption_width,
                                   caption_height, panel, label_right);
    for (gadget caption : captions)
        set_gadget_font(caption, text_font);

    for (int k = 0; k < detail_rows; ++k)
        detail.fields[k] = create_text_field(field_x, row_y(k), field_width, field_height, panel, 0);
    detail.time_field = create_text_field(time_field_x, time_field_y, time_field_width, time_field_height, panel, 0);
    for (gadget field : detail.fields)
        set_gadget_font(field, text_font);
    set_gadget_font(detail.time_field, time_font);
    return detail;
}

void fill_profile_detail(const profile_detail& detail, std::span<const std::string> lines)
{
    // Line k goes to field k for each of the first profile_sysinfo_lines lines. The lines must
    // reach at least profile_line::user_name, the highest index read here.
    for (int k = 0; k < profile_sysinfo_lines; ++k)
        set_gadget_text(detail.fields[k], lines[k]);
    set_gadget_text(detail.time_field, lines[profile_line::elapsed_time]);
    set_gadget_text(detail.fields[detail_level_row], lines[profile_line::test_cores]);
    set_gadget_text(detail.fields[detail_user_row], lines[profile_line::user_name]);
}
