#pragma once
// The entries of the 48 worker threads. Worker k counts on sieve instance k
// through core_counters[k] and stores the count in core_result[k]; the thread
// layer then clears the thread's running flag with release order, which
// publishes that store to the run monitor.

#include "benchmark/run_state.h"
#include "platform/threads.h"

#include <array>
#include <cstdint>

using core_counter = std::int32_t (*)(int core_number);

/// The count that worker k runs, indexed 1..48; count_primes_core for every
/// core. Tests put faster or failing counts in; only while no run is going.
extern std::array<core_counter, last_core_number + 1> core_counters;

/// core_worker_entries[k] is core_worker_NN for NN = k (1..48); entry 0 is null.
extern const std::array<thread_entry, last_core_number + 1> core_worker_entries;
