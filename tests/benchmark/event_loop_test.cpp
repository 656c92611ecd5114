// The event loop on the real widgets: which tick runs the monitor and the
// quit test, Stop and the close boxes, the "Verify" window, what each tool
// button opens, and the click that a tick's poll pair drops.

#include "tests/benchmark/spine_fixture.h"

#include "benchmark/core_workers.h"
#include "benchmark/run_state.h"
#include "platform/gui_testing.h"
#include "platform/shell.h"
#include "tests/support/temp_folder.h"

#include <QApplication>
#include <QWidget>

#include <string>
#include <vector>

namespace {

using event_loop = spine_test;

TEST_F(event_loop, monitor_runs_on_the_third_tick_and_every_second_tick_after_it)
{
    replace_core_counter(1, &held_count);
    std::vector<std::int32_t> elapsed_after_tick;
    std::vector<step> steps {[] { click_gadget(amount_buttons[0]); }};
    for (int i = 0; i < 8; ++i) {
        steps.push_back(tick());
        steps.push_back([&] { elapsed_after_tick.push_back(elapsed_ms); });
    }
    run_loop(steps);

    // The monitor sets the time counted from the start; the clock moves
    // 20 ms a tick, so each monitor tick shows a new time.
    EXPECT_EQ(elapsed_after_tick, (std::vector<std::int32_t> {0, 0, 60, 60, 100, 100, 140, 140}));
    EXPECT_EQ(gadget_text(time_area), " 00:00:00:14");
    EXPECT_TRUE(closed_by_script);
}

class stop_after_ticks : public spine_test, public testing::WithParamInterface<int> {};

TEST_P(stop_after_ticks, ends_the_program_on_the_next_tick_while_the_workers_still_count)
{
    replace_core_counter(1, &held_count);
    replace_core_counter(2, &held_count);
    const int ticks_before = GetParam();
    std::vector<step> steps {[] { click_gadget(amount_buttons[1]); }};
    for (int i = 0; i < ticks_before; ++i)
        steps.push_back(tick());
    steps.push_back([] {
        EXPECT_TRUE(gadget_enabled(stop_button));
        click_gadget(stop_button);
    });
    steps.push_back([] { EXPECT_EQ(quit_request, 100); });
    steps.push_back(tick());
    steps.push_back([] { ADD_FAILURE() << "the program went on after the tick"; });
    run_loop(steps);

    EXPECT_FALSE(closed_by_script);
    EXPECT_EQ(steps_done, steps.size() - 1);
    EXPECT_EQ(test_mode, 200) << "the run was still going";
}

INSTANTIATE_TEST_SUITE_P(event_loop, stop_after_ticks, testing::Values(0, 1, 2, 3, 4));

TEST_F(event_loop, main_window_close_box_ends_the_program_at_once_also_during_a_run)
{
    replace_core_counter(1, &held_count);
    run_loop({
        [] { click_gadget(amount_buttons[0]); },
        [] { press_close_box(main_window); },
        [] { ADD_FAILURE() << "the program went on after the close box"; },
    });
    EXPECT_FALSE(closed_by_script);
    EXPECT_EQ(steps_done, 2u);
    EXPECT_EQ(test_mode, 100);
}

TEST_F(event_loop, other_close_boxes_and_idle_controls_do_not_end_the_program)
{
    gadget other = create_window("other", 10, 10, 100, 100, nullptr, window_title_bar);
    run_loop({
        [&] { press_close_box(other); },
        [] { post_event(GadgetAction, info_area); },
        [] { post_event(GadgetAction, verify_expected_fields[1]); },
        [] { post_event(0x1234, main_window); },
    });
    EXPECT_TRUE(closed_by_script);
    EXPECT_EQ(steps_done, 4u);
    EXPECT_FALSE(window_shown(verify_window));
    free_gadget(other);
}

TEST_F(event_loop, verify_button_shows_the_window_and_its_close_box_hides_it)
{
    run_loop({
        [] { click_gadget(verify_button); },
        [] {
            EXPECT_TRUE(window_shown(verify_window));
            EXPECT_FALSE(gadget_enabled(verify_button));
            set_gadget_text(verify_found_fields[7], "55394685");
            press_close_box(verify_window);
        },
        [] {
            EXPECT_FALSE(window_shown(verify_window));
            EXPECT_TRUE(gadget_enabled(verify_button));
            click_gadget(verify_button);
        },
        [] {
            EXPECT_TRUE(window_shown(verify_window));
            EXPECT_EQ(gadget_text(verify_found_fields[7]), "55394685");
        },
    });
    EXPECT_TRUE(closed_by_script);
}

struct dropped_click_case {
    int ticks_before;
    bool dropped;
};

class click_behind_a_tick : public spine_test, public testing::WithParamInterface<dropped_click_case> {};

TEST_P(click_behind_a_tick, is_dropped_when_that_tick_runs_a_poll_pair)
{
    const bool dropped = GetParam().dropped;
    std::vector<step> steps;
    for (int i = 0; i < GetParam().ticks_before; ++i)
        steps.push_back(tick());
    // A tick and then a click, both queued before the loop takes either.
    steps.push_back([] {
        post_event(TimerTick, monitor_timer);
        click_gadget(verify_button);
    });
    steps.push_back([dropped] { EXPECT_EQ(window_shown(verify_window), !dropped); });
    steps.push_back([] { click_gadget(verify_button); });
    steps.push_back([] { EXPECT_TRUE(window_shown(verify_window)) << "a second press works"; });
    run_loop(steps);
    EXPECT_EQ(steps_done, steps.size());
}

// The tick that brings the divider to 3 runs a poll pair: the 3rd, then every second.
INSTANTIATE_TEST_SUITE_P(event_loop, click_behind_a_tick,
                         testing::Values(dropped_click_case {0, false}, dropped_click_case {1, false},
                                         dropped_click_case {2, true}, dropped_click_case {3, false},
                                         dropped_click_case {4, true}),
                         [](const auto& info) { return "after_" + std::to_string(info.param.ticks_before) + "_ticks"; });

struct tool_button_case {
    gadget* button;
    /// The window shown ("window <title>") or the page opened ("page <address>").
    const char* opens;
};

const tool_button_case tool_button_cases[] = {
    {&load_profile_button, "window Zendaric View  -  Test Name  <<  >>"},
    {&save_button, "window User Name And Test Name ( Min. 4 + 4 characters )"},
    {&publish_button, "page http://www.zendaric.example/zd_online.html"},
    {&help_button, "window HELP Zendaric 2010 V3.1.0"},
    {&about_button, "window  ABOUT Zendaric V3.1.0 2010 "},
    {&updates_button, "page http://www.zendaric.example/webzdrc/update.htm"},
    {&donate_button, "page http://www.zendaric.example/zendaric_eng.htm"},
};

TEST_F(event_loop, each_tool_button_opens_its_own_window_or_page)
{
    // The Save writes its files here once its dialog is closed.
    temp_folder folder;
    replace_request_file([](const std::string&, const std::string&, const std::string&) { return std::string(); });
    std::vector<std::string> opened;
    replace_open_url([&](const std::string& address) { opened.push_back("page " + address); });
    // Save is usable after a run; no run is needed to dispatch its click.
    enable_gadget(save_button);

    std::vector<step> steps;
    for (const tool_button_case& c : tool_button_cases) {
        steps.push_back([&c] { click_gadget(*c.button); });
        // Runs inside the loop of a window the click opened, or back in the
        // event loop: notes what is shown besides the main window and closes it.
        steps.push_back([&] {
            for (QWidget* top : QApplication::topLevelWidgets())
                if (top->isVisible() && top != gadget_widget(main_window)) {
                    opened.push_back("window " + top->windowTitle().toStdString());
                    press_window_close_box(top);
                }
        });
    }
    run_loop(steps);

    std::vector<std::string> expected;
    for (const tool_button_case& c : tool_button_cases)
        expected.emplace_back(c.opens);
    EXPECT_EQ(opened, expected);
    EXPECT_TRUE(closed_by_script) << "the program went on after each";
}

} // namespace
