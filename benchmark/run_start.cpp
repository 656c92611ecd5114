#include "benchmark/run_start.h"

#include "benchmark/app_globals.h"
#include "benchmark/core_number_text.h"
#include "benchmark/core_workers.h"
#include "benchmark/run_colours.h"
#include "benchmark/run_sizes.h"
#include "benchmark/run_state.h"
#include "benchmark/wait_labels.h"
#include "platform/clock.h"

#include <algorithm>
#include <cstddef>

namespace {

/// The pause between the start's poll pair and the clock reading.
constexpr int start_pause_ms = 1000;

std::size_t index_of_run_size(int cores)
{
    std::size_t i = 0;
    while (run_size_table[i].cores != cores)
        ++i;
    return i;
}

} // namespace

void start_test(int cores)
{
    const std::size_t index = index_of_run_size(cores);
    const run_size& size = run_size_table[index];

    elapsed_ms = 0;
    // Never set back: every size used so far keeps a red caption.
    set_gadget_text_color(amount_buttons[index], colour_red.r, colour_red.g, colour_red.b);
    hide_gadget(buttons_panel);
    enable_gadget(stop_button);
    for (int i = 1; i <= max_cores; ++i) {
        set_gadget_text(verify_found_fields[i], "0");
        if (size.whiten_found_fields)
            set_gadget_color(verify_found_fields[i], colour_white.r, colour_white.g, colour_white.b, 1);
    }
    show_wait_labels();
    activate_gadget(stop_button);
    poll_pair();
    test_mode = cores * test_mode_per_core;
    delay_ms(start_pause_ms);

    test_start_ms = millisecs();
    for (int k = 1; k <= cores; ++k) {
        core_thread[k] = create_thread(core_worker_entries[k], "objsv_" + core_number_text(k));
        if (std::ranges::find(size.poll_after_thread, k) != size.poll_after_thread.end())
            poll_pair();
    }
}

void start_test_1() { start_test(1); }
void start_test_2() { start_test(2); }
void start_test_4() { start_test(4); }
void start_test_8() { start_test(8); }
void start_test_12() { start_test(12); }
void start_test_16() { start_test(16); }
void start_test_24() { start_test(24); }
void start_test_48() { start_test(48); }
