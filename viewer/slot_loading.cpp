#include "viewer/slot_loading.h"

#include "profile/invalid_profile.h"
#include "profile/open_dialog.h"
#include "profile/result_profile.h"
#include "viewer/slot_score.h"
#include "viewer/viewer_state.h"

void on_load_slot(int k)
{
    current_slot = k;
    load_profile_into_slot();
    // A cancelled Load leaves slot_score at 0, which empties the bar.
    update_progress_bar(score_bar[k], bar_value(slot_score));
    slot_score = 0;
    current_slot = 0;
    // Enabled after every Load, also a cancelled or invalid one.
    enable_gadget(display_check[k]);
}

void load_profile_into_slot()
{
    const std::string path = profile_open_dialog();
    if (path.empty())
        return;

    const profile_read_result profile = read_profile(path);
    if (!profile.valid)
        show_invalid_profile();

    // The row shows the lines as read and the file is remembered, whatever
    // the checksum said.
    const auto& lines = profile.lines;
    const int k = current_slot;
    slot_file_names[k] = path;
    set_gadget_text(time_label[k], lines[profile_line::elapsed_time]);
    set_gadget_text(cores_label[k], lines[profile_line::test_cores]);
    set_gadget_text(user_label[k], lines[profile_line::user_name]);
    set_gadget_text(test_name_label[k], lines[profile_line::test_name]);
    slot_test_names[k] = lines[profile_line::test_name];
    slot_score = slot_score_of(lines[profile_line::elapsed_time], lines[profile_line::test_cores]);
}
