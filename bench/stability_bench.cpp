// One floating-point run and gravik's timed span (sieve with its runs, then
// count and sum), each timed pair by pair against a plain C-style loop of the
// same steps (see paired_ratio.h): ratio_median with ratio_min and
// ratio_max, and each side's median milliseconds and page faults. The sieve
// and count takes some 10 s a side, so its pairs take minutes.
//   build/bench/stability_bench
#include "bench/baseline_is_prime.h"
#include "bench/paired_ratio.h"
#include "stability/fp_workload.h"
#include "stability/prime_sieve.h"

#include <benchmark/benchmark.h>

#include <math.h>
#include <stdio.h>
#include <stdlib.h>
#include <string.h>

namespace {

/// Pairs per benchmark: enough for a median that one disturbed pair cannot
/// move; the short floating-point runs can afford more.
constexpr int fp_run_pairs = 41;
// Each side of this pair runs a full sieve and count, so few pairs keep the run to minutes.
constexpr int sieve_and_count_pairs = 7;

// The baseline: the same steps written out by hand.
double baseline_fp_sum;

// One step of a multiplicative congruential generator, 16807 times the state modulo 2147483647,
// split into quotient and remainder so no product overflows int; from state 1, hi is 0, lo is 1
// and the result is 16807.
int baseline_next(int* state)
{
    int hi = *state / 127773;
    int lo = *state % 127773;
    int next = 16807 * lo - 2836 * hi;
    if (next < 0)
        next += 2147483647;
    *state = next;
    return next;
}

// Visits every ordered pair of the 1000 atoms, so each unordered pair adds to the potential twice.
void baseline_forces(const double* pos, const double* vel, double* force, double* pot, double* kin)
{
    double p = 0.0;
    double k = 0.0;
    for (int i = 0; i < 1000; i++) {
        double f0 = 0.0, f1 = 0.0, f2 = 0.0;
        for (int j = 0; j < 1000; j++) {
            if (j == i)
                continue;
            double d0 = pos[i * 3] - pos[j * 3];
            double d1 = pos[i * 3 + 1] - pos[j * 3 + 1];
            double d2 = pos[i * 3 + 2] - pos[j * 3 + 2];
            double r = sqrt(((0.0 + d0 * d0) + d1 * d1) + d2 * d2);
            double s, c;
            // Inside the cutoff the terms come from sin of r; beyond it both take fixed values.
            if (r < 1.5707963267948966) {
                s = sin(r);
                c = sin(-2.0 * r);
            } else {
                s = 1.0;
                c = -1.2246467991473532e-16;
            }
            p = (s * s) * 0.5 + p;
            // Coincident atoms add to the potential but not to the force, which would divide by
            // zero.
            if (r != 0.0) {
                f0 = (d0 * c) / r + f0;
                f1 = (d1 * c) / r + f1;
                f2 = (d2 * c) / r + f2;
            }
        }
        force[i * 3] = f0;
        force[i * 3 + 1] = f1;
        force[i * 3 + 2] = f2;
        for (int c = 0; c < 3; c++)
            k = vel[i * 3 + c] * vel[i * 3 + c] + k;
    }
    *pot = p;
    *kin = k * 0.5;
}

void baseline_fp_test(void)
{
    // Each array of 24000 bytes holds 3000 doubles, three coordinates for each of 1000 atoms; box
    // holds one length per axis.
    double* acc = (double*)malloc(24000);
    double* box = (double*)malloc(24);
    double* force = (double*)malloc(24000);
    double* pos = (double*)malloc(24000);
    double* vel = (double*)malloc(24000);
    // If any allocation fails the work is skipped, but every pointer is still freed below.
    if (acc && box && force && pos && vel) {
        box[0] = box[1] = box[2] = 10.0;
        int state = 123456789;
        for (int at = 0; at < 3000; at++) {
            // at % 3 picks the axis, so each coordinate is scaled by that axis's box length.
            pos[at] = (double)baseline_next(&state) * 4.656612875e-10 * box[at % 3];
            vel[at] = 0.0;
            acc[at] = 0.0;
        }
        double pot0, kin0, pot, kin;
        baseline_forces(pos, vel, force, &pot0, &kin0);
        for (int step = 0; step < 8; step++) {
            baseline_forces(pos, vel, force, &pot, &kin);
            for (int at = 0; at < 3000; at++) {
                // Position uses the old velocity and acceleration, velocity then averages the new
                // force with the old acceleration, and only then does acc take the new force;
                // reordering these lines changes the trajectory.
                pos[at] = ((vel[at] * 1e-4) + pos[at]) + (((acc[at] * 0.5) * 1e-4) * 1e-4);
                vel[at] = (((force[at] * 1.0) + acc[at]) * (1e-4 * 0.5)) + vel[at];
                acc[at] = force[at] * 1.0;
            }
        }
        // Only the energies before the steps enter the sum, which grows with every call.
        baseline_fp_sum = ((pot0 + kin0) + baseline_fp_sum) + 3.1415927410125732;
    }
    free(acc);
    free(box);
    free(force);
    free(pos);
    free(vel);
}

void fp_run_vs_plain(benchmark::State& state)
{
    paired_ratio pairs_of("fp_run", "plain");
    for (auto _ : state)
        pairs_of.run_pair(state, [] { return timed(fp_vectors_test); }, [] { return timed(baseline_fp_test); });
    // Both sums are marked as used after the pairs so that neither side's work can be discarded.
    benchmark::DoNotOptimize(fp_vectors_sum);
    benchmark::DoNotOptimize(baseline_fp_sum);
    pairs_of.report(state);
}
BENCHMARK(fp_run_vs_plain)->UseManualTime()->Unit(benchmark::kMillisecond)->Iterations(fp_run_pairs);

// 2^25 words give 2^30 bits, enough for bit (n - 1) / 2 of every n up to 2147483647.
unsigned int baseline_bits[33554432];

int baseline_sieve_and_count(FILE* bars)
{
    unsigned int pass_counter = 0;
    memset(baseline_bits, 0, sizeof baseline_bits);
    // For each odd p = 2i + 1 still unmarked, marking starts at the index of p squared, 2i(i + 1),
    // and steps by p; for i = 1, p is 3, s is 4, which stands for 9, then 7 for 15. At i = 23171,
    // s is 1073836824, past the limit, so the check below skips it.
    for (unsigned int i = 1; i <= 23171; i++) {
        if (!(baseline_bits[i >> 5] & (1u << (i & 31)))) {
            unsigned int s = 2 * i * (i + 1);
            if (s <= 1073741822) {
                unsigned int p = 2 * i + 1;
                for (unsigned int k = s; k <= 1073741822; k += p)
                    baseline_bits[k >> 5] |= 1u << (k & 31);
            }
        }
        pass_counter++;
        // The counter grows on every i, marked or not, so every 351st pass runs a floating-point
        // test and writes one bar.
        if (pass_counter > 350) {
            baseline_fp_test();
            fputc('|', bars);
            fflush(bars);
            pass_counter = 0;
        }
    }
    unsigned int sum = baseline_bits[33554431];
    int count = 0;
    // n is unsigned, so after 2147483647 it becomes 2147483648 and the loop ends instead of
    // wrapping.
    for (unsigned int n = 0; n <= 2147483647u; n++) {
        if (baseline_is_prime(baseline_bits, n)) {
            sum += n;
            count++;
        }
    }
    benchmark::DoNotOptimize(sum);
    return count;
}

void sieve_and_count_vs_plain(benchmark::State& state)
{
    // Bars go to /dev/null so that neither side spends time writing to a terminal; both sides
    // share the stream.
    FILE* bars = fopen("/dev/null", "w");
    paired_ratio pairs_of("sieve_and_count", "plain");
    for (auto _ : state) {
        pairs_of.run_pair(
            state,
            [bars] {
                return timed([bars] {
                    // Resets the measured side's pass counter so that each of its runs starts at
                    // zero, as the baseline's local counter does.
                    fp_pass_counter = 0;
                    sieve_with_fp_runs(bars);
                    benchmark::DoNotOptimize(count_and_sum_primes());
                });
            },
            [bars] { return timed([bars] { benchmark::DoNotOptimize(baseline_sieve_and_count(bars)); }); });
    }
    fclose(bars);
    pairs_of.report(state);
}
BENCHMARK(sieve_and_count_vs_plain)->UseManualTime()->Unit(benchmark::kMillisecond)->Iterations(sieve_and_count_pairs);

} // namespace

BENCHMARK_MAIN();
