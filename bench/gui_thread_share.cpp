// What the GUI thread costs during a benchmark run of 8 workers on the real
// engine, on Qt's offscreen platform: its CPU time as a share of the
// workers' (target under 1 %), and how far the measured run time lies beyond
// the slowest worker's own time (target under 45 ms: one monitor period and
// the creation of the threads).
//   build/bench/gui_thread_share_bench
#include "assets/pictures.h"
#include "benchmark/app_globals.h"
#include "benchmark/core_workers.h"
#include "benchmark/event_loop.h"
#include "benchmark/main_panel.h"
#include "benchmark/run_state.h"
#include "benchmark/verify_window.h"
#include "engine/prime_counter.h"
#include "platform/gui.h"
#include "platform/gui_seams.h"
#include "platform/program.h"
#include "profile/elapsed_time.h"
#include "tests/support/offscreen_gui.h"

#include <benchmark/benchmark.h>

#include <algorithm>
#include <array>
#include <chrono>
#include <ctime>
#include <thread>

namespace {

constexpr int run_cores = 8;
constexpr int amount_button_of_8 = 3;
/// The idle hook's nap: short against the 20 ms tick, long enough that its
/// wake-ups cost little. Both figures are upper bounds: the naps add GUI
/// wake-ups the program does not have, and can delay a tick by up to one nap.
constexpr int hook_pause_ms = 5;

struct program_ended {};

/// Each worker's own CPU and wall time, written on its thread before it
/// returns and read after the monitor has seen it ended.
std::array<double, last_core_number + 1> worker_cpu_s {};
std::array<double, last_core_number + 1> worker_wall_s {};

double thread_cpu_s()
{
    timespec t {};
    clock_gettime(CLOCK_THREAD_CPUTIME_ID, &t);
    return static_cast<double>(t.tv_sec) + static_cast<double>(t.tv_nsec) * 1e-9;
}

std::int32_t timed_count(int core)
{
    const double cpu = thread_cpu_s();
    const auto wall = std::chrono::steady_clock::now();
    const std::int32_t result = count_primes_core(core);
    worker_cpu_s[core] = thread_cpu_s() - cpu;
    worker_wall_s[core] = std::chrono::duration<double>(std::chrono::steady_clock::now() - wall).count();
    return result;
}

/// The windows and the 50 Hz timer as the start-up leaves them.
void build_windows()
{
    font_small = load_gui_font("Tahoma", 7, 0, 0, 0, 0);
    font_bold = load_gui_font("Tahoma", 10, 1, 0, 0, 0);
    font_clock = load_gui_font("Tahoma", 40, 0, 0, 0, 0);
    main_window = create_window("Zendaric V3.1.0", 200, 200, 480, 510, nullptr, window_title_bar);
    build_verify_window();
    build_main_panel();
    show_gadget(main_panel);
    disable_gadget(save_button);
    disable_gadget(stop_button);
    monitor_timer = create_timer(50.0, nullptr);
}

void gui_thread_share(benchmark::State& state)
{
    build_windows();
    for (int k = 1; k <= run_cores; ++k)
        core_counters[k] = &timed_count;
    replace_end_program([] { throw program_ended {}; });

    double gui_cpu = 0;
    double workers_cpu = 0;
    double beyond_slowest_ms = 0;
    for (auto _ : state) {
        double gui_start = 0;
        bool started = false;
        test_mode = 0;
        // The real event loop; the hook, asked whenever the queue runs dry,
        // presses the button once, ends the loop after the completion, and
        // otherwise naps so as not to spin.
        set_idle_hook([&] {
            if (!started) {
                started = true;
                gui_start = thread_cpu_s();
                post_event(GadgetAction, amount_buttons[amount_button_of_8]);
            } else if (test_mode == -1) {
                gui_cpu += thread_cpu_s() - gui_start;
                post_event(WindowClose, main_window);
            } else {
                std::this_thread::sleep_for(std::chrono::milliseconds(hook_pause_ms));
            }
        });
        try {
            run_event_loop();
        } catch (const program_ended&) {
        }
        double slowest = 0;
        for (int k = 1; k <= run_cores; ++k) {
            workers_cpu += worker_cpu_s[k];
            slowest = std::max(slowest, worker_wall_s[k]);
        }
        beyond_slowest_ms += elapsed_ms - slowest * 1000.0;
        state.SetIterationTime(elapsed_ms / 1000.0);
    }
    set_idle_hook({});
    replace_end_program({});
    free_gadget(monitor_timer);
    free_gadget(verify_window);
    free_gadget(main_window);

    const double runs = static_cast<double>(state.iterations());
    state.counters["gui_cpu_share_pct"] = 100.0 * gui_cpu / workers_cpu;
    state.counters["gui_cpu_ms_per_run"] = 1000.0 * gui_cpu / runs;
    state.counters["beyond_slowest_worker_ms"] = beyond_slowest_ms / runs;
}
BENCHMARK(gui_thread_share)->UseManualTime()->Unit(benchmark::kMillisecond)->Iterations(5);

} // namespace

int main(int argc, char** argv)
{
    for (const embedded_picture& p : zendaric_picture_table())
        incbin_register(p.name, p.data, p.size);
    start_offscreen_gui();
    set_format_elapsed_poll(&poll_pair);
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
}
