#include "benchmark/start_pause.h"

#include "benchmark/core_workers.h"
#include "platform/clock.h"
#include "platform/threads.h"

#include <algorithm>
#include <array>
#include <atomic>
#include <cstdint>
#include <string>
#include <thread>
#include <utility>

namespace {

constexpr int start_pause_ms = 1000;

/// The next core whose bitmap is to be prepared and the last one; the
/// preparing threads take cores one at a time, so whichever of them could be
/// created share all the bitmaps out.
std::atomic<int> next_core_to_prepare {0};
std::atomic<int> last_core_to_prepare {0};

void prepare_remaining_bitmaps(const std::string& = {})
{
    const int last = last_core_to_prepare.load(std::memory_order_relaxed);
    for (int k = next_core_to_prepare.fetch_add(1, std::memory_order_relaxed); k <= last;
         k = next_core_to_prepare.fetch_add(1, std::memory_order_relaxed))
        prepare_core(k);
}

} // namespace

void pause_preparing_bitmaps(int cores)
{
    const std::uint32_t pause_start = millisecs();
    next_core_to_prepare.store(first_core_number, std::memory_order_relaxed);
    last_core_to_prepare.store(cores, std::memory_order_relaxed);

    // A count gives its bitmap's pages back when it ends, and the time the
    // system takes to hand them over again lies here, before the clock,
    // instead of in the timed counts. One thread per processor, this one
    // among them: more would not bring the pages in sooner, and each thread
    // created waits for the address space that the others are filling.
    // Where a limit refuses a helper, no further one is tried and those
    // started, with this thread, prepare every bitmap all the same.
    const int helpers = std::clamp(static_cast<int>(std::thread::hardware_concurrency()), 1, cores) - 1;
    std::array<thread_handle, last_core_number> started {};
    int started_count = 0;
    while (started_count < helpers) {
        created_thread helper = create_thread(&prepare_remaining_bitmaps, "");
        if (helper.error != 0)
            break;
        started[static_cast<std::size_t>(started_count++)] = std::move(helper.thread);
    }
    prepare_remaining_bitmaps();

    // This thread's own share counts toward the second.
    const auto spent = static_cast<std::int32_t>(millisecs() - pause_start);
    delay_ms(std::max(0, start_pause_ms - spent));
    for (int i = 0; i < started_count; ++i) {
        thread_handle& helper = started[static_cast<std::size_t>(i)];
        wait_thread_end(helper);
        detach_thread(helper);
    }
}
