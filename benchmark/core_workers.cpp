#include "benchmark/core_workers.h"

#include "engine/prime_counter.h"

#include <atomic>
#include <string>
#include <utility>

namespace {

/// The count that worker k runs, indexed 1..48.
constinit std::array<core_counter, last_core_number + 1> core_counters = [] {
    std::array<core_counter, last_core_number + 1> counters {};
    for (int k = first_core_number; k <= last_core_number; ++k)
        counters[static_cast<std::size_t>(k)] = &count_primes_core;
    return counters;
}();

/// core_worker_NN: the data text "objsv_NN" is not read.
template <int k>
void core_worker(const std::string&)
{
    // Relaxed is enough: the thread layer's release of the running flag
    // comes after this store and the monitor reads the flag with acquire.
    core_result[k].store(core_counters[k](k), std::memory_order_relaxed);
}

template <std::size_t... k>
constexpr std::array<thread_entry, last_core_number + 1> make_worker_entries(std::index_sequence<k...>)
{
    return {nullptr, &core_worker<static_cast<int>(k + 1)>...};
}

} // namespace

void replace_core_counter(int core_number, core_counter counter)
{
    core_counters[static_cast<std::size_t>(core_number)] = counter ? counter : &count_primes_core;
}

constinit const std::array<thread_entry, last_core_number + 1> core_worker_entries =
    make_worker_entries(std::make_index_sequence<last_core_number>());
