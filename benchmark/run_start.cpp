#include "benchmark/run_start.h"

#include "benchmark/app_globals.h"
#include "benchmark/core_workers.h"
#include "benchmark/run_colours.h"
#include "benchmark/run_sizes.h"
#include "benchmark/run_state.h"
#include "benchmark/wait_labels.h"
#include "engine/prime_counter.h"
#include "platform/clock.h"
#include "platform/text.h"

#include <algorithm>
#include <cstddef>
#include <system_error>
#include <thread>
#include <vector>

namespace {

/// The pause between the start's poll pair and the clock reading.
constexpr int start_pause_ms = 1000;

/// Brings the bitmaps of cores 1..cores into memory while the start pauses:
/// a count gives its bitmap's pages back when it ends, and the time the
/// system takes to hand them over again then lies before the clock starts
/// instead of in the timed counts. One thread per processor shares the
/// bitmaps out; more would not bring them in sooner, and each thread created
/// waits for the address space that the others are filling, which would
/// delay the pause itself. The bitmaps are ready once the returned threads
/// have been joined.
std::vector<std::jthread> start_populating_bitmaps(int cores)
{
    const int helpers = std::clamp(static_cast<int>(std::thread::hardware_concurrency()), 1, cores);
    std::vector<std::jthread> threads;
    for (int first = 1; first <= helpers; ++first) {
        auto populate_share = [first, helpers, cores] {
            for (int k = first; k <= cores; k += helpers)
                populate_core_bitmap(k);
        };
        try {
            threads.emplace_back(populate_share);
        } catch (const std::system_error&) {
            populate_share();
        }
    }
    return threads;
}

/// The start of the run of run_size_table[index], whose button is
/// amount_buttons[index].
void start_test(std::size_t index)
{
    const run_size& size = run_size_table[index];
    const int cores = size.cores;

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
    std::vector<std::jthread> populating = start_populating_bitmaps(cores);
    delay_ms(start_pause_ms);
    populating.clear(); // joins: every bitmap is in memory

    test_start_ms = millisecs();
    for (int k = 1; k <= cores; ++k) {
        core_thread[k] = create_thread(core_worker_entries[k], "objsv_" + two_digit_text(k));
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
