// The engine's count, timed pair by pair against a reference (see
// paired_ratio.h):
// - engine_count_vs_plain: the count as a run performs it, against a plain
//   C-style loop of the same steps on a bitmap that never leaves memory; the
//   cost of the per-core instances and of giving the pages back;
// - count_after_count_vs_resident: a count after a finished count, its
//   bitmap brought back into memory before the clock starts as a run does,
//   against a count on a bitmap whose pages stayed in memory since its last
//   build;
// - unprepared_count_vs_resident: the same without bringing the bitmap back
//   first, so that the count itself waits for the system to hand the pages
//   over; what the preparation before a run's clock saves.
// Each prints ratio_median with ratio_min and ratio_max, each side's median
// milliseconds and its page faults per count. On a busy machine, more pairs:
// --benchmark_repetitions=3 --benchmark_report_aggregates_only=true.
//   build/bench/engine_bench
#include "bench/baseline_is_prime.h"
#include "bench/paired_ratio.h"
#include "engine/prime_counter.h"
#include "engine/sieve_internals.h"

#include <benchmark/benchmark.h>

#include <cstring>

namespace {

/// Pairs per benchmark: enough for a median that one disturbed pair cannot
/// move.
constexpr int pairs = 9;

/// A count as a run performs it: the bitmap brought into memory before the
/// clock starts, then the count.
timed_part run_count(int core)
{
    populate_core_bitmap(core);
    return timed([core] { benchmark::DoNotOptimize(count_primes_core(core)); });
}

/// A count on a bitmap whose pages have stayed in memory since its last
/// build.
timed_part resident_count(int core)
{
    inspect_core(core).build_sieve();
    return timed([core] { benchmark::DoNotOptimize(count_primes_core(core)); });
}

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

void engine_count_vs_plain(benchmark::State& state)
{
    constexpr int core = 1;
    paired_ratio pairs_of("engine", "plain");
    for (auto _ : state) {
        pairs_of.run_pair(
            state, [] { return run_count(core); },
            [] { return timed([] { benchmark::DoNotOptimize(baseline_count()); }); });
    }
    pairs_of.report(state);
}
BENCHMARK(engine_count_vs_plain)->UseManualTime()->Unit(benchmark::kMillisecond)->Iterations(pairs);

// Both sides count on one instance, so that they share its memory; each
// side's count ends, like every count, by giving the pages back.
void count_after_count_vs_resident(benchmark::State& state)
{
    constexpr int core = 2;
    paired_ratio pairs_of("after_count", "resident");
    for (auto _ : state)
        pairs_of.run_pair(state, [] { return run_count(core); }, [] { return resident_count(core); });
    pairs_of.report(state);
}
BENCHMARK(count_after_count_vs_resident)->UseManualTime()->Unit(benchmark::kMillisecond)->Iterations(pairs);

void unprepared_count_vs_resident(benchmark::State& state)
{
    constexpr int core = 3;
    paired_ratio pairs_of("unprepared", "resident");
    for (auto _ : state) {
        pairs_of.run_pair(
            state, [] { return timed([] { benchmark::DoNotOptimize(count_primes_core(core)); }); },
            [] { return resident_count(core); });
    }
    pairs_of.report(state);
}
BENCHMARK(unprepared_count_vs_resident)->UseManualTime()->Unit(benchmark::kMillisecond)->Iterations(pairs);

} // namespace

BENCHMARK_MAIN();
