#include "benchmark/core_workers.h"

#include "engine/prime_counter.h"

#include <atomic>
#include <string>
#include <utility>

namespace {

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

template <std::size_t... k>
constexpr std::array<core_counter, last_core_number + 1> make_counters(std::index_sequence<k...>)
{
    return {nullptr, (static_cast<void>(k), &count_primes_core)...};
}

} // namespace

constinit std::array<core_counter, last_core_number + 1> core_counters =
    make_counters(std::make_index_sequence<last_core_number>());

constinit const std::array<thread_entry, last_core_number + 1> core_worker_entries =
    make_worker_entries(std::make_index_sequence<last_core_number>());
