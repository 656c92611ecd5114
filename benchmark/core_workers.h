#pragma once
// The entries of the 48 worker threads. Worker k counts on sieve instance k
// and stores the count in core_result[k]; the thread layer then clears the
// thread's running flag with release order, which publishes that store to
// the run monitor. Beside each count, the preparation of its bitmap that the
// start runs before its clock.

#include "benchmark/run_state.h"
#include "platform/threads.h"

#include <array>
#include <cstdint>

using core_counter = std::int32_t (*)(int core_number);
using core_preparer = void (*)(int core_number);

/// Puts counter in place of the count that worker core_number runs, the
/// engine's count_primes_core, and prepare in place of the preparation of
/// its bitmap, the engine's populate_core_bitmap (nothing is prepared when
/// prepare is null). A null counter puts both of the engine's back. Tests
/// put faster, held or failing counts in, which then touch no bitmap of the
/// engine; only while no run is going.
void replace_core_counter(int core_number, core_counter counter, core_preparer prepare = nullptr);

/// Prepares what the count of core_number works on, so that its time is the
/// count's work (see populate_core_bitmap). Not while that core counts.
void prepare_core(int core_number);

/// core_worker_entries[k] is core_worker_NN for NN = k (1..48); entry 0 is null.
extern const std::array<thread_entry, last_core_number + 1> core_worker_entries;
