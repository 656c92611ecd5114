/*
 * Runs the benchmark program's endless event loop, handing window closes, timer ticks and control
 * actions to their handlers. Timer ticks drive the run's poll pair and monitor through tick_count,
 * and control actions go through a table from control to action. The loop never returns, so the
 * program leaves it only through end_program.
 */
#include "benchmark/event_loop.h"

#include "benchmark/app_globals.h"
#include "benchmark/help_about.h"
#include "benchmark/profile_save.h"
#include "benchmark/profile_view.h"
#include "benchmark/run_monitor.h"
#include "benchmark/run_start.h"
#include "benchmark/verify_window.h"
#include "benchmark/web_pages.h"
#include "platform/program.h"
#include "platform/shell.h"

#include <array>

namespace {

/// The tick that brings tick_count to this runs a poll pair and the monitor.
constexpr std::int32_t monitor_tick = 3;
/// tick_count after a monitor tick, so the monitor runs every second tick.
constexpr std::int32_t tick_count_after_monitor = 1;

// source holds the address of a global gadget, not its value, so the constant table still sees
// controls that start-up creates later.
struct gadget_action {
    gadget* source;
    void (*action)();
};

// Compared in this order; the first match acts.
constexpr std::array<gadget_action, 18> dispatch_table {{
    {&amount_buttons[0], &start_test_1},
    {&amount_buttons[1], &start_test_2},
    {&amount_buttons[2], &start_test_4},
    {&amount_buttons[3], &start_test_8},
    {&amount_buttons[4], &start_test_12},
    {&amount_buttons[5], &start_test_16},
    {&amount_buttons[6], &start_test_24},
    {&amount_buttons[7], &start_test_48},
    {&load_profile_button, &view_profile},
    {&publish_button, &open_publish_page},
    {&stop_button, [] { quit_request = quit_requested; }},
    {&updates_button, [] { open_url(update_page_address()); }},
    {&donate_button, [] { open_url(product_page_address()); }},
    {&verify_button, [] { show_verify_window(); }},
    {&help_button, &show_help},
    {&save_button, &save_profile},
    {&about_button, &show_about},
    {&info_area, &on_info_area_action},
}};

// Closing the main window ends the program; the verify window is only hidden, so its controls stay
// for reuse.
void on_window_close(gadget source)
{
    if (source == main_window)
        quit_app();
    if (source == verify_window)
        hide_verify_window(verify_window);
}

// tick_count goes 1, 2, 3, then back to 1, so the poll pair and the monitor run on the third tick
// and on every second tick after it; the quit request is checked after the poll and before the
// monitor.
void on_timer_tick()
{
    ++tick_count;
    if (tick_count >= monitor_tick)
        poll_pair();
    if (quit_request == quit_requested)
        end_program();
    if (tick_count >= monitor_tick) {
        tick_count = tick_count_after_monitor;
        run_monitor();
    }
}

// Controls not in the table do nothing; the first matching entry acts and the search stops.
void on_gadget_action(gadget source)
{
    for (const gadget_action& entry : dispatch_table) {
        if (*entry.source == source) {
            entry.action();
            return;
        }
    }
}

} // namespace

void run_event_loop()
{
    for (;;) {
        switch (wait_event()) {
        case WindowClose:
            on_window_close(event_source());
            break;
        case TimerTick:
            on_timer_tick();
            break;
        case GadgetAction:
            on_gadget_action(event_source());
            break;
        // Other events are ignored and the loop waits again.
        default:
            break;
        }
    }
}

void quit_app()
{
    end_program();
}
