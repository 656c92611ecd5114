// The engine's count against a plain C-style loop of the same steps, side by
// side, so that the cost of the per-core instances shows as a ratio.
#include "bench/baseline_is_prime.h"
#include "engine/prime_counter.h"

#include <benchmark/benchmark.h>

#include <cstring>

namespace {

void engine_count(benchmark::State& state)
{
    for (auto _ : state)
        benchmark::DoNotOptimize(count_primes_core(1));
}
BENCHMARK(engine_count)->Unit(benchmark::kMillisecond)->MinTime(3.0);

// The baseline: one bitmap and the three steps written out by hand.
unsigned int baseline_bits[3125000];

void baseline_build(void)
{
    memset(baseline_bits, 0, sizeof baseline_bits);
    for (unsigned int i = 1; i <= 7072; i++) {
        if (baseline_bits[i >> 5] & (1u << (i & 31)))
            continue;
        unsigned int s = 2 * i * (i + 1);
        if (s > 99999999)
            continue;
        unsigned int p = 2 * i + 1;
        for (unsigned int k = s; k <= 99999999; k += p)
            baseline_bits[k >> 5] |= 1u << (k & 31);
    }
}

int baseline_count(void)
{
    baseline_build();
    int total = 0;
    unsigned int since = 0;
    for (unsigned int n = 0; n <= 200000000; n++) {
        if (!baseline_is_prime(baseline_bits, n))
            continue;
        total++;
        since++;
        if (since > 2000000) {
            baseline_build();
            since = 0;
        }
    }
    return total * 5;
}

void engine_count_baseline(benchmark::State& state)
{
    for (auto _ : state)
        benchmark::DoNotOptimize(baseline_count());
}
BENCHMARK(engine_count_baseline)->Unit(benchmark::kMillisecond)->MinTime(3.0);

} // namespace

BENCHMARK_MAIN();
