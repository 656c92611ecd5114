/*
 * Runs all 48 prime-count instances at once on their own threads, and checks that each still gives
 * the expected result.
 */
#include "engine/prime_counter.h"

#include <gtest/gtest.h>

#include <array>
#include <cstdint>
#include <thread>
#include <vector>

namespace {

// The number of instances, counting both ends.
constexpr std::size_t core_total = last_core_number - first_core_number + 1;

TEST(prime_counter_all_cores, forty_eight_counts_at_once_each_give_the_expected_result)
{
    std::array<std::int32_t, core_total> results {};
    std::vector<std::thread> workers;
    for (int k = first_core_number; k <= last_core_number; ++k) {
        workers.emplace_back([k, &results] {
            // Each thread writes only its own slot in results, and all writes finish before the
            // joins end.
            results[static_cast<std::size_t>(k - first_core_number)] = count_primes_core(k);
        });
    }
    for (std::thread& worker : workers)
        worker.join();
    for (std::size_t k = 0; k < core_total; ++k)
        EXPECT_EQ(results[k], expected_core_result) << "core " << k + first_core_number;
}

} // namespace
