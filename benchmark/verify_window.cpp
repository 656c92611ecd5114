/*
 * Builds the hidden Verify window: a panel with a background picture and its own font, then 48
 * rows, each made of an expected-result field, a "Verify Core NN" label and a found field. A row's
 * x positions come from the column range it falls in, and its y positions from a per-row table, so
 * rows 1..24 form the left column and rows 25..48 the right one. The show and hide functions
 * switch the window's visibility opposite to the Verify button's enabled state.
 */
#include "benchmark/verify_window.h"

#include "benchmark/app_globals.h"
#include "engine/prime_counter.h"
#include "platform/text.h"

#include <array>

namespace {

constexpr int window_x = 725;
constexpr int window_y = 200;
constexpr int window_w = 438;
constexpr int window_h = 620;
constexpr int window_style = window_title_bar | window_tool | window_hidden;

// Negative position and group frame: the frame lies outside the client area.
constexpr int panel_x = -6;
constexpr int panel_y = -11;
constexpr int panel_w = 440;
constexpr int panel_h = 655;

constexpr int field_w = 55;
constexpr int field_h = 18;
constexpr int label_w = 80;
constexpr int label_h = 14;

/// x positions of a column of rows: expected field, label, found field.
struct row_columns {
    int last_row;
    int expected_x;
    int label_x;
    int found_x;
};

// Searched in order: row 8 takes the first entry (expected x 92), row 20 the second (x 93), and
// row 30 the third (x 301, the right-hand column).
constexpr std::array<row_columns, 3> column_table {{
    {8, 92, 11, 154},
    {24, 93, 11, 154},
    {48, 301, 220, 363},
}};

/// y positions of row k (index k - 1): both fields, then the label.
struct row_heights {
    int fields_y;
    int label_y;
};

// Rows 25..48 start again at the top, one pixel lower than rows 1..24, because they form the
// right-hand column; row 25, for example, uses {7, 9}.
constexpr std::array<row_heights, 48> row_table {{
    {6, 8}, {29, 30}, {54, 55}, {78, 80}, {101, 103}, {124, 125},
    {149, 150}, {173, 175}, {195, 197}, {218, 219}, {243, 244}, {267, 269},
    {290, 292}, {313, 314}, {338, 339}, {362, 364}, {384, 386}, {407, 408},
    {432, 433}, {456, 458}, {479, 481}, {502, 503}, {527, 528}, {551, 553},
    {7, 9}, {30, 31}, {55, 56}, {79, 81}, {102, 104}, {125, 126},
    {150, 151}, {174, 176}, {196, 198}, {219, 220}, {244, 245}, {268, 270},
    {291, 293}, {314, 315}, {339, 340}, {363, 365}, {385, 387}, {408, 409},
    {433, 434}, {457, 459}, {480, 482}, {503, 504}, {528, 529}, {552, 554},
}};

/// The rows after which the build runs a poll pair.
constexpr std::array<int, 5> poll_after_rows {10, 20, 32, 42, 48};

// Returns the first entry whose last_row is at least row; a row beyond 48 falls through to the
// last entry.
const row_columns& columns_of(int row)
{
    for (const auto& c : column_table)
        if (row <= c.last_row)
            return c;
    return column_table.back();
}

bool polls_after(int row)
{
    for (int r : poll_after_rows)
        if (r == row)
            return true;
    return false;
}

} // namespace

void build_verify_window()
{
    verify_window = create_window("Zendaric V3.1.0 - Verify", window_x, window_y, window_w, window_h,
                                  nullptr, window_style);
    verify_panel = create_panel(panel_x, panel_y, panel_w, panel_h, verify_window, panel_group_frame, "");
    disable_gadget(verify_panel);
    set_gadget_pixmap(verify_panel, load_pixmap("sfondoz1v.png"), pixmap_icon_or_background);
    font_verify = load_gui_font("MS Sans Serif", 7, 0, 0, 0, 0);
    set_gadget_font(verify_panel, font_verify);
    poll_pair();

    // Each row creates three gadgets on verify_panel and stores them at index k of the global
    // arrays, which the start-up later sets in font_small.
    for (int k = first_core_number; k <= last_core_number; ++k) {
        const row_columns& x = columns_of(k);
        // row_table has 48 entries, so k - 1 stays within it only for k in 1..48.
        const row_heights& y = row_table[k - 1];
        verify_expected_fields[k] = create_text_field(x.expected_x, y.fields_y, field_w, field_h, verify_panel, 0);
        set_gadget_text(verify_expected_fields[k], string_from_int(expected_core_result));
        verify_core_labels[k] = create_label("Verify Core " + two_digit_text(k), x.label_x, y.label_y, label_w,
                                             label_h, verify_panel, label_centred);
        verify_found_fields[k] = create_text_field(x.found_x, y.fields_y, field_w, field_h, verify_panel, 0);
        set_gadget_text(verify_found_fields[k], "0");
        if (polls_after(k))
            poll_pair();
    }
}

int show_verify_window()
{
    show_gadget(verify_window);
    // While the window is shown, the button cannot show it again; hide_verify_window enables it
    // once more.
    disable_gadget(verify_button);
    return 0;
}

int hide_verify_window(gadget window)
{
    hide_gadget(window);
    enable_gadget(verify_button);
    return 0;
}
