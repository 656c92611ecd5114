#pragma once
// The state of benchmark runs shared by the run start, the run monitor and
// the Save: which run is going, each worker's thread and result, the time.

#include "engine/prime_counter.h"
#include "platform/threads.h"

#include <array>
#include <atomic>
#include <cstdint>

/// 0: no run has completed yet; 100 x N: a run with N workers is going; -1:
/// a run has completed. A run whose workers did not all start leaves the
/// value it found.
extern std::int32_t test_mode;
/// The workers of the current run whose threads were created: N, or fewer
/// when the start stopped at a worker that could not start, which makes the
/// run no result.
extern std::int32_t workers_started;
/// Written once per run by worker k on its own thread, read by the monitor;
/// indexed 1..48.
extern std::array<std::atomic<std::int32_t>, last_core_number + 1> core_result;
extern std::array<thread_handle, last_core_number + 1> core_thread;
extern std::array<std::int32_t, last_core_number + 1> core_done;
extern std::uint32_t test_start_ms;
/// The time and N of the last completed run, which the Save writes.
extern std::int32_t elapsed_ms;
extern std::int32_t last_test_cores;
