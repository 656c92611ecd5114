#include "benchmark/profile_view.h"

#include "benchmark/app_globals.h"
#include "platform/gui.h"
#include "profile/detail_layout.h"
#include "profile/invalid_profile.h"
#include "profile/open_dialog.h"
#include "profile/result_profile.h"

#include <string>

namespace {

constexpr const char* view_title = "Zendaric View";
constexpr const char* titled_view_prefix = "Zendaric View  -  Test Name  << ";
constexpr const char* titled_view_suffix = " >>";

} // namespace

void view_profile()
{
    profile_detail view = profile_detail_layout(view_title, false, font_clock);

    // A cancelled choice leaves every line empty.
    profile_read_result profile;
    std::string path = profile_open_dialog();
    if (!path.empty()) {
        profile = read_profile(path);
        if (profile.valid)
            fill_profile_detail(view, profile.lines);
        else
            show_invalid_profile();
    }
    set_gadget_text(view.window, titled_view_prefix + profile.lines[profile_line::test_name] + titled_view_suffix);

    // Any close box ends the view, the main window's too; everything else is dropped.
    while (wait_event() != WindowClose) {
    }
    free_gadget(view.window);
}
