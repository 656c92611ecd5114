/*
 * Builds the Help and About windows and holds each until it is dismissed. Both follow one recipe:
 * a titled window with the program icon, a panel with a background picture, a text area filled
 * piece by piece from the fixed texts, and an OK button. Once the text is in, the area gets the
 * bold font and a private event loop runs until OK or a close box, then frees the window. About
 * also appends the product page's address after its fixed pieces, with its own CR count.
 */
#include "benchmark/help_about.h"

#include "benchmark/app_globals.h"
#include "benchmark/help_about_texts.h"
#include "benchmark/web_pages.h"
#include "platform/gui.h"

#include <string>

namespace {

struct rect {
    int x, y, w, h;
};

constexpr const char* help_title = "HELP Zendaric 2010 V3.1.0";
constexpr rect help_window_rect {232, 241, 637, 468};
constexpr int help_window_style = window_title_bar;
constexpr rect help_panel_rect {0, 0, 637, 445};
constexpr rect help_area_rect {14, 14, 603, 372};
constexpr int help_area_style = 0; // editable, no word wrap
constexpr rect help_ok_rect {275, 400, 75, 23};

constexpr const char* about_title = " ABOUT Zendaric V3.1.0 2010 ";
constexpr rect about_window_rect {0, 0, 680, 805};
constexpr int about_window_style = window_title_bar | window_centred;
constexpr rect about_panel_rect {0, 0, 680, 780};
constexpr rect about_area_rect {5, 5, 660, 730};
constexpr int about_area_style = text_area_word_wrap | text_area_read_only;
constexpr rect about_ok_rect {285, 738, 80, 30};

constexpr const char* panel_text = "mipan";
constexpr const char* window_icon = "icona.png";
constexpr const char* panel_background = "sfondoz9.png";

// Creates a top-level window with no parent at the given place, style and title, and gives it the
// program icon.
gadget make_window(const char* title, rect r, int style)
{
    gadget window = create_window(title, r.x, r.y, r.w, r.h, nullptr, style);
    set_gadget_pixmap(window, load_pixmap(window_icon), pixmap_icon_or_background);
    return window;
}

gadget make_panel(gadget window, rect r)
{
    return create_panel(r.x, r.y, r.w, r.h, window, panel_plain, panel_text);
}

void set_panel_background(gadget panel)
{
    set_gadget_pixmap(panel, load_pixmap(panel_background), pixmap_icon_or_background);
}

gadget make_area(gadget panel, rect r, int style)
{
    return create_text_area(r.x, r.y, r.w, r.h, panel, style);
}

gadget make_ok_button(gadget panel, rect r)
{
    return create_button("OK", r.x, r.y, r.w, r.h, panel, button_push);
}

// Appends the text followed by carriage_returns CR characters. A piece with 2 gives its text and
// then two CRs, leaving an empty line, and a count of 0 appends the text alone.
void append_piece(gadget area, const std::string& text, int carriage_returns)
{
    add_text_area_text(area, text + std::string(static_cast<std::size_t>(carriage_returns), '\r'));
}

/// Ends on any window's close box or on the dialog's own OK; every other
/// event is dropped, so nothing of the main window runs meanwhile.
void run_dialog_loop(gadget window, gadget ok_button)
{
    for (;;) {
        int id = wait_event();
        // A close box on any window counts here, since the source is checked only for action
        // events.
        if (id == WindowClose || (id == GadgetAction && event_source() == ok_button)) {
            free_gadget(window);
            return;
        }
    }
}

} // namespace

void show_help()
{
    poll_pair();
    gadget window = make_window(help_title, help_window_rect, help_window_style);
    gadget panel = make_panel(window, help_panel_rect);
    gadget area = make_area(panel, help_area_rect, help_area_style);
    gadget ok_button = make_ok_button(panel, help_ok_rect);
    set_panel_background(panel);
    for (const auto& piece : help_pieces)
        append_piece(area, piece.text, piece.carriage_returns);
    set_text_area_font(area, font_bold);
    run_dialog_loop(window, ok_button);
}

void show_about()
{
    poll_pair();
    gadget window = make_window(about_title, about_window_rect, about_window_style);
    gadget panel = make_panel(window, about_panel_rect);
    set_panel_background(panel);
    gadget area = make_area(panel, about_area_rect, about_area_style);
    for (const auto& piece : about_pieces)
        append_piece(area, piece.text, piece.carriage_returns);
    // Appended after every fixed piece, followed by about_address_carriage_returns CRs.
    append_piece(area, product_page_address(), about_address_carriage_returns);
    gadget ok_button = make_ok_button(panel, about_ok_rect);
    set_text_area_font(area, font_bold);
    run_dialog_loop(window, ok_button);
}
