/*
 * Saves the last completed run as a profile, asking first for a user name and a test name.
 * save_profile runs the name dialog, which copies each field into profile_user_name or
 * profile_test_name as the field reports changes. It then builds the profile lines from the system
 * information, elapsed_ms and last_test_cores. The first profile_line::profile_checksum of those
 * lines are copied into profile_lines, and all of them are written under a base name made from the
 * two names. A write error shows a message and ends the Save; on success the Save button blinks
 * between OK and Save.
 */
#include "benchmark/profile_save.h"

#include "benchmark/app_globals.h"
#include "benchmark/run_state.h"
#include "benchmark/save_message.h"
#include "benchmark/system_report.h"
#include "platform/clock.h"
#include "platform/gadget_rect.h"
#include "profile/profile_name.h"
#include "profile/result_profile.h"
#include "profile/save_files.h"

#include <algorithm>
#include <cstdint>
#include <span>
#include <vector>

// These names persist between Saves. The dialog overwrites a name only when its field reports a
// change, so a field left untouched keeps the previous Save's name, or stays empty on the first
// Save.
std::string profile_user_name;
std::string profile_test_name;

namespace {

// The name dialog, in creation order. The window's position is replaced by
// the centring; its size is the outer size.
constexpr const char* name_dialog_title = "User Name And Test Name ( Min. 4 + 4 characters )";
constexpr gadget_rect name_dialog_box {0, 0, 525, 160};
constexpr gadget_rect outer_panel_box {-5, -10, 525, 160};
constexpr gadget_rect inner_panel_box {-3, -15, 528, 166};
constexpr gadget_rect user_label_box {0, 15, 150, 14};
constexpr gadget_rect user_field_box {175, 15, 275, 19};
constexpr gadget_rect test_label_box {0, 45, 150, 14};
constexpr gadget_rect test_field_box {175, 45, 275, 19};
constexpr gadget_rect ok_button_box {375, 80, 75, 23};

constexpr const char* name_font_name = "Tahoma";
constexpr int name_font_points = 10;
// "OK" becomes usable once each field has reported more changes than this.
constexpr std::int32_t changes_before_ok = 2;

// Ten cycles of 250 ms showing OK plus 125 ms showing Save make the blink last at least 3.75 s,
// during which only one poll pair runs per cycle.
constexpr int blink_times = 10;
constexpr int blink_ok_ms = 250;
constexpr int blink_save_ms = 125;

gadget create_boxed_panel(const gadget_rect& b, gadget parent)
{
    return create_panel(b.x, b.y, b.width, b.height, parent, panel_group_frame, "");
}

gadget create_boxed_label(const char* text, const gadget_rect& b, gadget parent)
{
    return create_label(text, b.x, b.y, b.width, b.height, parent, label_right);
}

gadget create_name_field(const gadget_rect& b, gadget parent)
{
    gadget field = create_text_field(b.x, b.y, b.width, b.height, parent, 0);
    // Only what a profile line carries and reads back unchanged can be typed.
    set_text_field_latin1_only(field);
    return field;
}

void blink_save_button()
{
    for (int i = 0; i < blink_times; ++i) {
        set_gadget_text(save_button, "OK");
        delay_ms(blink_ok_ms);
        set_gadget_text(save_button, "Save");
        delay_ms(blink_save_ms);
        poll_pair();
    }
}

} // namespace

void save_profile()
{
    // However the dialog ends, the Save goes on.
    ask_profile_names();

    std::string base_name = profile_base_name(profile_user_name, profile_test_name);
    std::vector<std::string> lines =
        build_profile_lines(std::span(sysinfo_values).first<profile_sysinfo_lines>(), elapsed_ms, last_test_cores,
                            profile_user_name, profile_test_name, poll_pair);
    // profile_lines gets only the first profile_line::profile_checksum lines, while the whole
    // vector is what gets written.
    std::copy_n(lines.begin(), profile_line::profile_checksum, profile_lines.begin());

    if (auto error = save_profile_files(base_name, lines)) {
        show_save_message(*error);
        return;
    }
    blink_save_button();
}

void ask_profile_names()
{
    font name_font = load_gui_font(name_font_name, name_font_points, 0, 0, 0, 0);
    std::int32_t user_name_changes = 0;
    std::int32_t test_name_changes = 0;

    const gadget_rect& w = name_dialog_box;
    gadget window = create_window(name_dialog_title, w.x, w.y, w.width, w.height, nullptr,
                                  window_title_bar | window_centred);
    set_gadget_pixmap(window, load_pixmap("icona.png"), pixmap_icon_or_background);
    gadget outer_panel = create_boxed_panel(outer_panel_box, window);
    set_gadget_pixmap(outer_panel, load_pixmap("sfondoz7.png"), pixmap_icon_or_background);
    gadget inner_panel = create_boxed_panel(inner_panel_box, outer_panel);
    gadget user_label = create_boxed_label("User Name", user_label_box, inner_panel);
    gadget user_name_field = create_name_field(user_field_box, inner_panel);
    gadget test_label = create_boxed_label("Test Name", test_label_box, inner_panel);
    gadget test_name_field = create_name_field(test_field_box, inner_panel);
    const gadget_rect& b = ok_button_box;
    gadget name_dialog_ok_button = create_button("OK", b.x, b.y, b.width, b.height, inner_panel, button_push);
    for (gadget g : {user_label, user_name_field, test_label, test_name_field, name_dialog_ok_button})
        set_gadget_font(g, name_font);
    // OK starts disabled, so until both fields have changed enough the dialog can end only through
    // a close box.
    disable_gadget(name_dialog_ok_button);

    for (;;) {
        int id = wait_event();
        if (id == WindowClose) {
            // A close box of any window ends the dialog; the window is only hidden.
            hide_gadget(window);
            return;
        }
        if (id != GadgetAction)
            continue;
        // Actions from the labels, the panels or anything else reach the continue below and never
        // count toward enabling OK.
        gadget source = event_source();
        if (source == name_dialog_ok_button) {
            free_gadget(window);
            return;
        }
        if (source == user_name_field) {
            ++user_name_changes;
            store_user_name(user_name_field);
        } else if (source == test_name_field) {
            ++test_name_changes;
            store_test_name(test_name_field);
        } else {
            continue;
        }
        // With changes_before_ok at 2, each field needs three action events before OK is enabled.
        // Once OK is enabled nothing disables it again, even if a field is later emptied.
        if (user_name_changes > changes_before_ok && test_name_changes > changes_before_ok)
            enable_gadget(name_dialog_ok_button);
    }
}

void store_user_name(gadget field)
{
    // Takes the field's whole current text, so each action replaces the stored name rather than
    // adding to it.
    profile_user_name = gadget_text(field);
}

void store_test_name(gadget field)
{
    profile_test_name = gadget_text(field);
}
