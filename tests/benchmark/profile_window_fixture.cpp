/*
 * Builds and clears the shared state that the Save and profile-view tests run against. Pictures
 * are registered once per suite. Each test then gets a fresh main window with its Save button and
 * clock font, empty profile names and a program end that throws. TearDown empties the system
 * values, resets the idle, file-request and program-end hooks, frees the window and drains events,
 * so no test inherits another's hooks or widgets.
 */
#include "tests/benchmark/profile_window_fixture.h"

#include "assets/pictures.h"
#include "benchmark/profile_save.h"
#include "benchmark/run_state.h"
#include "benchmark/system_report.h"
#include "platform/gui_seams.h"
#include "platform/program.h"
#include "tests/support/detail_window_texts.h"
#include "tests/support/drain_events.h"
#include "tests/support/sample_profiles.h"

#include <algorithm>

caption_clock::caption_clock()
{
    local = calendar_time(2010, 2, 5, 14, 7, 9);
}

void caption_clock::delay_ms(int ms)
{
    // Notes the Save button's caption at the start of each pause, or an empty string without a
    // button, then advances the fake clock and finally runs the optional during_pause hook.
    pauses.emplace_back(save_button ? gadget_text(save_button) : std::string(), ms);
    fake_clock::delay_ms(ms);
    if (during_pause)
        during_pause(ms);
}

std::vector<std::string> view_texts(const std::string& title)
{
    return detail_window_texts(shown_window(title));
}

void profile_window_test::SetUpTestSuite()
{
    for (const auto& picture : zendaric_picture_table())
        incbin_register(picture.name, picture.data, picture.size);
}

void profile_window_test::SetUp()
{
    main_window = create_window(main_window_title, 200, 200, 480, 510, nullptr, window_title_bar);
    save_button = create_button("Save", 370, 0, 75, 23, main_window, button_push);
    font_clock = load_gui_font("Tahoma", 40, 0, 0, 0, 0);
    profile_user_name.clear();
    profile_test_name.clear();
    // Ending the program throws instead of exiting, so a path that ends it shows up as an
    // exception within the test.
    end_program_by_throwing();
    drain_events();
}

void profile_window_test::take_sample_run()
{
    const auto values = sample_sysinfo_values();
    std::copy(values.begin(), values.end(), sysinfo_values.begin());
    elapsed_ms = sample_elapsed_ms;
    last_test_cores = sample_cores;
}

void profile_window_test::TearDown()
{
    for (auto& value : sysinfo_values)
        value.clear();
    set_idle_hook({});
    replace_request_file({});
    replace_end_program({});
    // Only the main window is freed explicitly; save_button was created as its child, and both
    // globals are then nulled.
    free_gadget(main_window);
    main_window = nullptr;
    save_button = nullptr;
    drain_events();
}
