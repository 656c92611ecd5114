/*
 * Defines the shared run state; every value starts zeroed, so test_mode 0 means no run has
 * completed yet.
 */
#include "benchmark/run_state.h"

std::int32_t test_mode = 0;
std::int32_t workers_started = 0;
std::array<std::atomic<std::int32_t>, last_core_number + 1> core_result {};
std::array<thread_handle, last_core_number + 1> core_thread {};
std::array<std::int32_t, last_core_number + 1> core_done {};
std::uint32_t test_start_ms = 0;
std::int32_t elapsed_ms = 0;
std::int32_t last_test_cores = 0;
