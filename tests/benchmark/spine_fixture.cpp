/*
 * Puts the spine's windows in the state the start-up leaves them at the event loop's entry, and
 * runs that loop under a script of user actions. run_loop installs an idle hook that runs one step
 * per empty queue, then presses the main window's close box, and catches the program_ended thrown
 * by the replaced program end. Worker counts are swapped for fast_count or for held_count, which
 * spins on a shared flag until release_workers. TearDown releases the workers and waits for them
 * before it frees the windows.
 */
#include "tests/benchmark/spine_fixture.h"

#include "assets/pictures.h"
#include "benchmark/core_workers.h"
#include "benchmark/event_loop.h"
#include "benchmark/main_panel.h"
#include "benchmark/run_state.h"
#include "benchmark/verify_window.h"
#include "benchmark/wait_labels.h"
#include "engine/prime_counter.h"
#include "platform/gui_testing.h"
#include "platform/program.h"
#include "platform/shell.h"
#include "platform/threads.h"
#include "profile/elapsed_time.h"
#include "tests/support/drain_events.h"

#include <QLabel>
#include <QWidget>

#include <atomic>
#include <chrono>
#include <thread>

namespace {

// Shared by every held_count thread and reset in SetUp, so each test starts with its workers held.
std::atomic<bool> released {false};

} // namespace

std::int32_t held_count(int)
{
    // Yields rather than blocks; a held worker returns only after release_workers sets the flag.
    while (!released.load())
        std::this_thread::yield();
    return expected_core_result;
}

std::int32_t fast_count(int)
{
    return expected_core_result;
}

void spine_test::SetUpTestSuite()
{
    // Registers the pictures once per suite, before any window that draws them is built.
    for (const embedded_picture& p : zendaric_picture_table())
        incbin_register(p.name, p.data, p.size);
}

void spine_test::SetUp()
{
    drain_events();
    released = false;
    end_program_by_throwing();

    test_mode = 0;
    workers_started = 0;
    // Clears the result, thread and done flag of every core from 0 to last_core_number, so nothing
    // from an earlier test is seen.
    for (int k = 0; k <= last_core_number; ++k) {
        core_result[k].store(0);
        core_thread[k].reset();
        core_done[k] = 0;
    }
    // Every core starts with fast_count; a test that needs a run still going swaps in held_count.
    for (int k = first_core_number; k <= last_core_number; ++k)
        replace_core_counter(k, &fast_count);
    test_start_ms = 0;
    elapsed_ms = 0;
    last_test_cores = 0;
    tick_count = 0;
    quit_request = 50;

    // The windows as the start-up leaves them at the loop's entry.
    font_small = load_gui_font("Tahoma", 7, 0, 0, 0, 0);
    font_bold = load_gui_font("Tahoma", 10, 1, 0, 0, 0);
    font_clock = load_gui_font("Tahoma", 40, 0, 0, 0, 0);
    main_window = create_window("Zendaric V3.1.0", 200, 200, 480, 510, nullptr, window_title_bar | window_hidden);
    set_gadget_font(main_window, font_bold);
    show_gadget(main_window);
    build_verify_window();
    build_main_panel();
    show_gadget(main_panel);
    disable_gadget(info_area);
    disable_gadget(time_area);
    disable_gadget(save_button);
    disable_gadget(stop_button);
    drain_events();
}

void spine_test::TearDown()
{
    // Release comes first; otherwise held workers never return and wait_for_workers would loop
    // forever.
    release_workers();
    wait_for_workers();
    for (int k = 1; k <= last_core_number; ++k)
        replace_core_counter(k, nullptr);
    set_idle_hook({});
    replace_thread_starter({});
    replace_open_url({});
    replace_request_file({});
    replace_end_program({});
    // A run cut short leaves its wait labels listed; they go with the window.
    hide_wait_labels();
    free_gadget(verify_window);
    free_gadget(main_window);
    drain_events();
}

void spine_test::run_loop(std::vector<step> steps)
{
    steps_done = 0;
    closed_by_script = false;
    // The hook captures steps by reference; it is cleared before run_loop returns.
    set_idle_hook([&] {
        if (steps_done < steps.size()) {
            steps[steps_done++]();
        } else if (!closed_by_script) {
            closed_by_script = true;
            press_close_box(main_window);
        }
    });
    try {
        run_event_loop();
    } catch (const program_ended&) {
    }
    set_idle_hook({});
}

spine_test::step spine_test::ticks_until(std::function<bool()> done, int limit)
{
    // One step that re-arms itself: the hook calls it again on every idle.
    auto remaining = std::make_shared<int>(limit);
    return [this, done, remaining] {
        // done() is checked before the count drops. With limit 2, the first two calls each tick,
        // and the third drops remaining to -1 and stops, so at most limit ticks are posted.
        if (done() || --*remaining < 0) {
            EXPECT_TRUE(done()) << "condition not reached after the tick limit";
            return;
        }
        // Undoing the increment makes the hook call this same step on the next idle.
        --steps_done;
        clock.now += tick_ms;
        post_event(TimerTick, monitor_timer);
    };
}

spine_test::step spine_test::tick()
{
    return [this] {
        clock.now += tick_ms;
        post_event(TimerTick, monitor_timer);
    };
}

void spine_test::release_workers()
{
    released = true;
}

void spine_test::wait_for_workers()
{
    // Polls each core's thread every millisecond until it has ended.
    for (int k = 1; k <= last_core_number; ++k)
        while (thread_running(core_thread[k]))
            std::this_thread::sleep_for(std::chrono::milliseconds(1));
}

std::vector<QLabel*> spine_test::wait_labels_reading(const std::string& text)
{
    std::vector<QLabel*> found;
    // Matches the exact text, converted from Latin-1, among every label on the panel's client
    // widget.
    for (QLabel* label : gadget_client_widget(main_panel)->findChildren<QLabel*>())
        if (label->text() == QString::fromLatin1(text.c_str()))
            found.push_back(label);
    return found;
}
