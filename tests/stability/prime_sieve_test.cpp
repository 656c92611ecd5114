/*
 * Checks the odd-number sieve against trial division: setting bit k of prime_bits makes the odd
 * number 2k + 1 read as not prime. The tests share the global bitmap, sum and floating point
 * counters, so each test fills or resets them first.
 */
#include "engine/odd_prime_bitmap.h"
#include "stability/fp_workload.h"
#include "stability/prime_sieve.h"
#include "tests/stability/stream_capture.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdint>
#include <string>

namespace {

constexpr std::uint32_t last_bit = prime_words * 32 - 1;

// The divisor is 64-bit so that d * d cannot wrap for n near 2^32.
bool by_trial_division(std::uint32_t n)
{
    if (n < 2)
        return false;
    for (std::uint64_t d = 2; d * d <= n; ++d) {
        if (n % d == 0)
            return false;
    }
    return true;
}

TEST(prime_sieve, is_prime_reads_the_bit_of_n_up_to_the_top_of_the_bitmap)
{
    std::fill(std::begin(prime_bits), std::end(prime_bits), 0u);
    EXPECT_EQ(is_prime(0), 0u);
    EXPECT_EQ(is_prime(1), 0u);
    EXPECT_EQ(is_prime(2), 1u);
    EXPECT_EQ(is_prime(4), 0u);
    EXPECT_EQ(is_prime(2147483646), 0u);
    // Bit 31 must turn off 63 alone, leaving 61 and 65 prime; 31 and 32 lie on either side of a
    // word boundary.
    for (std::uint32_t k : {1u, 31u, 32u, 1073741822u, last_bit}) {
        set_odd_bit(prime_bits, k);
        EXPECT_EQ(is_prime(2 * k + 1), 0u) << "bit " << k;
        if (k > 1) {
            EXPECT_EQ(is_prime(2 * k - 1), 1u) << "below bit " << k;
        }
        if (k < last_bit) {
            EXPECT_EQ(is_prime(2 * k + 3), 1u) << "above bit " << k;
        }
        // Clearing the whole word removes the one bit set, so each k starts from an empty bitmap.
        prime_bits[k / 32] = 0;
    }
}

TEST(prime_sieve, count_starts_the_sum_from_the_last_word_and_counts_the_top_number)
{
    // Every odd number marked but 2^31 - 1: the primes are 2 and 2^31 - 1,
    // and the sum starts from the last word, 0x7FFFFFFF, and wraps to 0.
    std::fill(std::begin(prime_bits), std::end(prime_bits), 0xFFFFFFFFu);
    prime_bits[prime_last_word] = 0x7FFFFFFFu;
    // Starting at 1 shows the old sum is not added to: 0x7FFFFFFF + 2 + 0x7FFFFFFF is 2^32, which
    // wraps to 0.
    primes_sum = 1;

    EXPECT_EQ(count_and_sum_primes(), 2);
    EXPECT_EQ(primes_sum, 0);
}

TEST(prime_sieve, sieve_phase_marks_the_composites_and_runs_sixty_six_floating_point_runs)
{
    stream_capture out;
    // A scrambled start means the result cannot rest on a bitmap cleared beforehand.
    std::fill(std::begin(prime_bits), std::end(prime_bits), 0xA5A5A5A5u);
    fp_pass_counter = 0;
    fp_vectors_sum = 0.0;
    sieve_with_fp_runs(out.stream());

    EXPECT_EQ(out.text(), std::string(66, '|'));
    EXPECT_EQ(fp_pass_counter, 5u);
    char text[32];
    std::snprintf(text, sizeof text, "%f", fp_vectors_sum);
    EXPECT_EQ(std::string(text), "32878727.424903");

    // Clear only for 2,147,483,587, 2,147,483,629 and 2,147,483,647.
    EXPECT_EQ(prime_bits[prime_last_word], 2143289341u);
    // The 32 odd numbers of the last word; != ends the loop once n passes 2,147,483,647.
    for (std::uint32_t n = 2147483585u; n != 2147483649u; n += 2)
        EXPECT_EQ(is_prime(n), by_trial_division(n) ? 1u : 0u) << "n = " << n;
    // ASSERT stops at the first mismatch instead of reporting thousands.
    for (std::uint32_t n = 0; n < 200000; ++n)
        ASSERT_EQ(is_prime(n), by_trial_division(n) ? 1u : 0u) << "n = " << n;
    // 46,337 is the largest p that marks, and the only one that marks its square.
    EXPECT_EQ(is_prime(46337u * 46337u), 0u);
}

} // namespace
