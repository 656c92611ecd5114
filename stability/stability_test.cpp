/*
 * Times the sieve with its floating-point runs and the count and sum together between two
 * process_clock readings, then reports and waits for a key.
 */
#include "stability/stability_test.h"
#include "stability/console_pause.h"
#include "stability/console_text.h"
#include "stability/fp_workload.h"
#include "stability/prime_sieve.h"
#include "stability/stability_clock.h"

#include <cstdio>
#include <unistd.h>

int run_stability_test()
{
    write_banner(stdout);
    const std::int32_t t0 = process_clock();
    sieve_with_fp_runs(stdout);
    // Must follow the sieve, as it reads the finished prime_bits.
    const std::int32_t prime_count = count_and_sum_primes();
    const std::int32_t t1 = process_clock();
    write_results(stdout, prime_count, primes_sum, fp_vectors_sum, t1 - t0);
    pause_for_key(STDIN_FILENO, stdout);
    return 0;
}
