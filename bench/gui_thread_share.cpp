// What the GUI thread costs during a benchmark run on the real engine, on
// Qt's offscreen platform, for runs of 8 and of 48 workers:
// - gui_cpu_share_pct: its CPU time as a share of the workers' (target under
//   1 %), and gui_cpu_ms_per_run;
// - beyond_slowest_worker_ms: how far the measured run time lies beyond the
//   slowest worker's own time (target under 45 ms for 8 workers: one monitor
//   period and the creation of the threads);
// - click_to_start_ms: from the click to the reading of the run's start
//   time; 1000 of it is the start's own pause, during which the workers'
//   bitmaps are brought into memory;
// - page_faults_per_count: what the counts still wait for the system to map
//   (none, when the start has brought every bitmap in).
// Between events the GUI thread waits inside the GUI library, as the
// program's event loop does, so that the benchmark adds no wake-ups of its
// own to what is measured.
//   build/bench/gui_thread_share_bench
#include "assets/pictures.h"
#include "bench/thread_cpu.h"
#include "benchmark/app_globals.h"
#include "benchmark/core_workers.h"
#include "benchmark/event_loop.h"
#include "benchmark/main_panel.h"
#include "benchmark/run_sizes.h"
#include "benchmark/run_state.h"
#include "benchmark/verify_window.h"
#include "engine/prime_counter.h"
#include "platform/clock.h"
#include "platform/gui.h"
#include "platform/gui_offscreen.h"
#include "platform/gui_seams.h"
#include "platform/program.h"

#include <benchmark/benchmark.h>

#include <QCoreApplication>
#include <QEventLoop>

#include <algorithm>
#include <array>
#include <chrono>
#include <cstddef>
#include <cstdint>

namespace {

struct program_ended {};

/// Each worker's own CPU and wall time and page faults, written on its
/// thread before it returns and read after the monitor has seen it ended.
std::array<double, last_core_number + 1> worker_cpu_s {};
std::array<double, last_core_number + 1> worker_wall_s {};
std::array<long, last_core_number + 1> worker_page_faults {};

std::int32_t timed_count(int core)
{
    const long faults = thread_page_faults();
    const double cpu = thread_cpu_seconds();
    const auto wall = std::chrono::steady_clock::now();
    const std::int32_t result = count_primes_core(core);
    worker_cpu_s[core] = thread_cpu_seconds() - cpu;
    worker_page_faults[core] = thread_page_faults() - faults;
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

/// The amount button of a run of cores workers.
gadget amount_button_of(int cores)
{
    const auto size = std::ranges::find(run_size_table, cores, &run_size::cores);
    return amount_buttons[static_cast<std::size_t>(size - run_size_table.begin())];
}

void gui_thread_share(benchmark::State& state)
{
    const auto run_cores = static_cast<int>(state.range(0));
    build_windows();
    for (int k = 1; k <= run_cores; ++k)
        replace_core_counter(k, &timed_count, &populate_core_bitmap);
    replace_end_program([] { throw program_ended {}; });

    double gui_cpu = 0;
    double workers_cpu = 0;
    double beyond_slowest_ms = 0;
    double click_to_start_ms = 0;
    long page_faults = 0;
    for (auto _ : state) {
        double gui_start = 0;
        std::uint32_t click_ms = 0;
        bool started = false;
        test_mode = 0;
        // The real event loop; the hook, asked whenever the queue runs dry,
        // presses the button once, ends the loop after the completion, and
        // otherwise waits in the GUI library until its next message, as the
        // loop's own wait does when no hook is set.
        set_idle_hook([&] {
            if (!started) {
                started = true;
                gui_start = thread_cpu_seconds();
                click_ms = millisecs();
                post_event(GadgetAction, amount_button_of(run_cores));
            } else if (test_mode == -1) {
                gui_cpu += thread_cpu_seconds() - gui_start;
                post_event(WindowClose, main_window);
            } else {
                QCoreApplication::processEvents(QEventLoop::WaitForMoreEvents);
            }
        });
        try {
            run_event_loop();
        } catch (const program_ended&) {
        }
        double slowest = 0;
        for (int k = 1; k <= run_cores; ++k) {
            workers_cpu += worker_cpu_s[k];
            page_faults += worker_page_faults[k];
            slowest = std::max(slowest, worker_wall_s[k]);
        }
        beyond_slowest_ms += elapsed_ms - slowest * 1000.0;
        click_to_start_ms += static_cast<double>(test_start_ms - click_ms);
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
    state.counters["click_to_start_ms"] = click_to_start_ms / runs;
    state.counters["page_faults_per_count"] = static_cast<double>(page_faults) / (runs * run_cores);
}
BENCHMARK(gui_thread_share)->Arg(8)->Arg(48)->UseManualTime()->Unit(benchmark::kMillisecond)->Iterations(5);

} // namespace

int main(int argc, char** argv)
{
    for (const embedded_picture& p : zendaric_picture_table())
        incbin_register(p.name, p.data, p.size);
    start_offscreen_gui();
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
}
