#include "benchmark/run_start.h"

#include "benchmark/app_globals.h"
#include "benchmark/core_workers.h"
#include "benchmark/run_colours.h"
#include "benchmark/run_failure_message.h"
#include "benchmark/run_sizes.h"
#include "benchmark/run_state.h"
#include "benchmark/start_pause.h"
#include "benchmark/wait_labels.h"
#include "engine/prime_counter.h"
#include "platform/clock.h"
#include "platform/text.h"

#include <algorithm>
#include <cstddef>
#include <utility>

namespace {

/// The start of the run of run_size_table[index], whose button is
/// amount_buttons[index].
void start_test(std::size_t index)
{
    const run_size& size = run_size_table[index];
    const int cores = size.cores;

    const std::int32_t elapsed_before = elapsed_ms;
    elapsed_ms = 0;
    // Never set back: every size used so far keeps a red caption.
    set_gadget_text_color(amount_buttons[index], colour_red.r, colour_red.g, colour_red.b);
    hide_gadget(buttons_panel);
    enable_gadget(stop_button);
    for (int i = 1; i <= last_core_number; ++i) {
        set_gadget_text(verify_found_fields[i], "0");
        if (size.whiten_found_fields)
            set_gadget_color(verify_found_fields[i], colour_white.r, colour_white.g, colour_white.b, 1);
    }
    show_wait_labels();
    activate_gadget(stop_button);
    poll_pair();
    test_mode = cores * test_mode_per_core;
    workers_started = 0;
    pause_preparing_bitmaps(cores);

    test_start_ms = millisecs();
    for (int k = 1; k <= cores; ++k) {
        created_thread worker = create_thread(core_worker_entries[k], "objsv_" + two_digit_text(k));
        core_thread[k] = std::move(worker.thread);
        if (worker.error != 0) {
            // No time of a run without all its workers stands; the monitor
            // waits for those that started, since the next run reuses their
            // sieve instances, and then gives the buttons back.
            elapsed_ms = elapsed_before;
            show_run_failure_message(k, worker.error);
            return;
        }
        workers_started = k;
        if (std::ranges::find(size.poll_after_thread, k) != size.poll_after_thread.end())
            poll_pair();
    }
}

} // namespace

void start_test_1() { start_test(0); }
void start_test_2() { start_test(1); }
void start_test_4() { start_test(2); }
void start_test_8() { start_test(3); }
void start_test_12() { start_test(4); }
void start_test_16() { start_test(5); }
void start_test_24() { start_test(6); }
void start_test_48() { start_test(7); }
