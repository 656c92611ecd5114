#include "benchmark/run_monitor.h"

#include "benchmark/app_globals.h"
#include "benchmark/run_colours.h"
#include "benchmark/run_sizes.h"
#include "benchmark/run_state.h"
#include "benchmark/wait_labels.h"
#include "engine/prime_counter.h"
#include "platform/clock.h"
#include "platform/text.h"
#include "profile/elapsed_time.h"

#include <atomic>

namespace {

constexpr int end_pause_ms = 1000;
constexpr std::int32_t test_mode_no_run_completed = 0;
constexpr std::int32_t test_mode_completed = -1;

/// Ends the run of cores workers once its started workers have all ended:
/// their threads are detached, their rows coloured by their results, and the
/// run state made ready for the next run. A run whose workers all started
/// completes; one whose workers did not is no result: rows of the workers
/// that never ran show their "0" on white, unverified, and the time, the
/// cores and the Save stay as the last completed run left them.
void end_run(int cores, int started)
{
    const bool completed = started == cores;
    for (int k = started; k >= 1; --k)
        detach_thread(core_thread[k]);
    for (int k = 1; k <= cores; ++k) {
        // A worker that stored nothing (0) is red too.
        const rgb c = k > started ? colour_white
                      : core_result[k].load(std::memory_order_relaxed) == expected_core_result ? colour_green
                                                                                               : colour_red;
        set_gadget_color(verify_found_fields[k], c.r, c.g, c.b, 1);
    }
    if (completed)
        last_test_cores = cores;
    // A run without a result leaves the mode of the last completed run, if any.
    test_mode = last_test_cores == 0 ? test_mode_no_run_completed : test_mode_completed;
    for (int k = 1; k <= started; ++k)
        core_result[k].store(0, std::memory_order_relaxed);
    poll_pair();
    for (int k = 1; k <= started; ++k)
        core_done[k] = 0;
    delay_ms(end_pause_ms);
    hide_wait_labels();
    show_gadget(buttons_panel);
    disable_gadget(stop_button);
    if (completed)
        enable_gadget(save_button);
}

} // namespace

void run_monitor()
{
    const run_size* size = run_size_of_test_mode(test_mode);
    if (!size)
        return;
    const int cores = size->cores;
    const int started = workers_started;

    // thread_running reads with acquire: a flag seen at 0 makes the worker's
    // store of its result visible to every later load here.
    for (int k = 1; k <= started; ++k)
        if (thread_running(core_thread[k]) == 0)
            core_done[k] = 1;
    for (int k = 1; k <= started; ++k) {
        const std::int32_t result = core_result[k].load(std::memory_order_relaxed);
        if (result != 0)
            set_gadget_text(verify_found_fields[k], string_from_int(result));
    }
    poll_pair();
    // A run whose workers did not all start has no time to show.
    if (started == cores) {
        elapsed_ms = static_cast<std::int32_t>(millisecs() - test_start_ms);
        set_gadget_text(time_area, format_elapsed(elapsed_ms, " $HH:$MM:$SS:$hh", poll_pair));
    }
    poll_pair();

    for (int k = 1; k <= started; ++k)
        if (core_done[k] == 0)
            return;
    end_run(cores, started);
}
