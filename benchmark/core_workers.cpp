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

/// The preparation of each count's bitmap, indexed 1..48; null prepares nothing.
constinit std::array<core_preparer, last_core_number + 1> core_preparers = [] {
    std::array<core_preparer, last_core_number + 1> preparers {};
    for (int k = first_core_number; k <= last_core_number; ++k)
        preparers[static_cast<std::size_t>(k)] = &populate_core_bitmap;
    return preparers;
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

void replace_core_counter(int core_number, core_counter counter, core_preparer prepare)
{
    const auto k = static_cast<std::size_t>(core_number);
    core_counters[k] = counter ? counter : &count_primes_core;
    core_preparers[k] = counter ? prepare : &populate_core_bitmap;
}

void prepare_core(int core_number)
{
    if (const core_preparer prepare = core_preparers[static_cast<std::size_t>(core_number)])
        prepare(core_number);
}

constinit const std::array<thread_entry, last_core_number + 1> core_worker_entries =
    make_worker_entries(std::make_index_sequence<last_core_number>());
