#include "viewer/slot_detail.h"

#include "profile/detail_layout.h"
#include "profile/invalid_profile.h"
#include "profile/result_profile.h"
#include "viewer/viewer_state.h"

namespace {

constexpr const char* time_font_name = "Tahoma";
constexpr int time_font_points = 32;

} // namespace

void on_display_slot(int k)
{
    // The flag decides, not the box's tick: a click the queue merged or a
    // modal message took leaves the two apart.
    if (detail_open[k] == 0) {
        if (slot_file_names[k] != "")
            show_slot_profile(k);
        detail_open[k] = 1;
        return;
    }
    if (detail_windows[k] != nullptr) {
        free_gadget(detail_windows[k]);
        detail_windows[k] = nullptr;
    }
    detail_open[k] = 0;
}

void show_slot_profile(int k)
{
    const font time_font = load_gui_font(time_font_name, time_font_points, 0, 0, 0, 0);
    const profile_detail detail = profile_detail_layout(slot_test_names[k], false, time_font);
    detail_windows[k] = detail.window;

    // Read afresh: the window shows the file as it is now, not as it was loaded.
    const profile_read_result profile = read_profile(slot_file_names[k]);
    if (!profile.valid) {
        show_invalid_profile();
        return;
    }
    fill_profile_detail(detail, profile.lines);
}
