/*
 * Builds the viewer's main window from constant tables and starts its event loop. start_viewer
 * registers the pictures and starts the toolkit, then creates a hidden centred window and its
 * background panel and loads header_font. It then lays out the header labels and the six slot
 * rows, storing each row gadget at index k of its per_slot array in viewer_state. The panel and
 * window are shown last. header_font must be loaded before build_header and build_row, which both
 * apply it.
 */
#include "viewer/main_window.h"

#include "assets/pictures.h"
#include "viewer/event_loop.h"
#include "viewer/viewer_state.h"

#include <array>
#include <iterator>

namespace {

constexpr const char* compare_title = "Zendaric Quorvane V0.5.0 ";
// The window is centred, so its x and y have no effect.
constexpr int compare_x = 207;
constexpr int compare_y = 329;
constexpr int compare_width = 1110;
constexpr int compare_height = 290;
// window_hidden keeps the window off screen until the show_gadget call at the end of start_viewer.
constexpr int compare_style = window_title_bar | window_hidden | window_centred;

// The panel's frame lies outside the visible client area.
constexpr int panel_x = -6;
constexpr int panel_y = -11;
constexpr int panel_width = 1110;
constexpr int panel_height = 360;
constexpr const char* panel_picture = "sfondoqrv.png";

constexpr const char* header_font_name = "Tahoma";
constexpr int header_font_points = 10;

constexpr int header_y = 8;
constexpr int header_height = 15;
constexpr int header_style = label_centred;

struct header_label {
    const char* text;
    int x;
    int width;
};

// In creation order.
constexpr std::array<header_label, 7> header_labels {{
    {"PROFILE", 25, 77},
    {"VISUAL BAR", 125, 251},
    {"USER", 400, 201},
    {"TEST CORES", 900, 76},
    {"TEST SYSTEM", 967, 152},
    {"TEST TIME", 790, 95},
    {"TEST NAME", 625, 152},
}};

// The header labels by index into header_labels, in the order they get the font.
constexpr std::array<int, 7> header_font_order {0, 2, 3, 5, 6, 1, 4};

// Row k's top is row_spacing * k: row 1 at 35 and row 6 at 210, below the header at 8.
constexpr int row_spacing = 35;
constexpr int row_height = 25;
constexpr int row_label_style = label_centred | label_sunken;

enum class row_kind { button, progress_bar, label };

// gadgets names the per_slot array that receives the created gadget at index k; text goes only to
// buttons and labels, style to all three kinds.
struct row_gadget {
    per_slot<gadget>* gadgets;
    row_kind kind;
    int style;
    const char* text;
    int x;
    int width;   // the test name's width depends on the row: test_name_widths
};

// In creation order.
constexpr std::array<row_gadget, 7> row_gadgets {{
    {&load_button, row_kind::button, button_push, "Load", 25, 77},
    {&score_bar, row_kind::progress_bar, 0, "", 125, 251},
    {&user_label, row_kind::label, row_label_style, "--", 400, 201},
    {&cores_label, row_kind::label, row_label_style, "--", 900, 76},
    {&display_check, row_kind::button, button_check_box, " Display", 1010, 75},
    {&time_label, row_kind::label, row_label_style, "--", 790, 95},
    {&test_name_label, row_kind::label, row_label_style, "--", 625, 0},
}};

// The test name's width in rows 1..6; not the same in every row.
constexpr int test_name_widths[] = {152, 150, 151, 151, 151, 151};
// build_row reads test_name_widths[k - 1] for k from 1 to slot_count, so the array needs exactly
// that many entries.
static_assert(std::size(test_name_widths) == slot_count, "one test name width for each row");

// The row gadgets that get header_font, in this order; the bar and the check
// box keep the toolkit's font.
constexpr std::array<per_slot<gadget>*, 5> row_font_order {
    &load_button, &user_label, &cores_label, &time_label, &test_name_label};

void register_pictures()
{
    for (const auto& picture : quorvane_picture_table())
        incbin_register(picture.name, picture.data, picture.size);
}

void build_header()
{
    // The header labels are kept only here, long enough to set their font; no program state refers
    // to them.
    std::array<gadget, header_labels.size()> labels {};
    for (std::size_t i = 0; i < header_labels.size(); ++i) {
        const auto& h = header_labels[i];
        labels[i] = create_label(h.text, h.x, header_y, h.width, header_height, compare_panel, header_style);
    }
    for (int i : header_font_order)
        set_gadget_font(labels[i], header_font);
}

gadget create_row_gadget(const row_gadget& g, int width, int y)
{
    switch (g.kind) {
    case row_kind::button:
        return create_button(g.text, g.x, y, width, row_height, compare_panel, g.style);
    case row_kind::progress_bar:
        return create_progress_bar(g.x, y, width, row_height, compare_panel, g.style);
    case row_kind::label:
        return create_label(g.text, g.x, y, width, row_height, compare_panel, g.style);
    }
    // Reached only if kind holds a value outside row_kind.
    return nullptr;
}

void build_row(int k)
{
    const int y = row_spacing * k;
    for (const auto& g : row_gadgets) {
        // The test name entry is found by its target array, so its table width of 0 is never used;
        // row 3 gets width 151 at y 105.
        const int width = g.gadgets == &test_name_label ? test_name_widths[k - 1] : g.width;
        (*g.gadgets)[k] = create_row_gadget(g, width, y);
    }
    // Display stays disabled until on_load_slot enables it.
    disable_gadget(display_check[k]);
    for (auto* gadgets : row_font_order)
        set_gadget_font((*gadgets)[k], header_font);
}

} // namespace

void start_viewer()
{
    register_pictures();
    start_gui();
    // Emptied before any row exists, so on_display_slot opens nothing for a slot not yet loaded.
    for (int k = 1; k <= slot_count; ++k) {
        slot_file_names[k] = "";
        slot_test_names[k] = "";
    }

    compare_window = create_window(compare_title, compare_x, compare_y, compare_width, compare_height,
                                   nullptr, compare_style);
    compare_panel = create_panel(panel_x, panel_y, panel_width, panel_height, compare_window,
                                 panel_group_frame, "");
    set_gadget_pixmap(compare_panel, load_pixmap(panel_picture), pixmap_icon_or_background);
    hide_gadget(compare_panel);

    header_font = load_gui_font(header_font_name, header_font_points, 1, 0, 0, 0);
    build_header();
    for (int k = 1; k <= slot_count; ++k)
        build_row(k);

    // The window shows only once every gadget exists.
    show_gadget(compare_panel);
    show_gadget(compare_window);
}

void viewer_main()
{
    // The event loop compares event sources with the gadgets that start_viewer stores, so start-up
    // must finish first.
    start_viewer();
    viewer_event_loop();
}
