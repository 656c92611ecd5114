#include "stability/prime_sieve.h"
#include "engine/odd_prime_bitmap.h"
#include "stability/fp_workload.h"

#include <cstring>

std::uint32_t prime_bits[prime_words];
std::int32_t primes_sum;
std::uint32_t fp_pass_counter;

namespace {

/// Sieving values i stand for p = 2i+1 = 3..46,343; the last two start beyond
/// the marking limit and mark nothing.
constexpr std::uint32_t prime_sieve_last_i = 23171;
/// No bit beyond this index is marked; the one above it, 2^31-1, is prime.
constexpr std::uint32_t prime_mark_limit = 1073741822;

} // namespace

std::uint32_t is_prime(std::uint32_t n)
{
    return odd_bitmap_is_prime(prime_bits, n);
}

void sieve_with_fp_runs(std::FILE* out)
{
    std::memset(prime_bits, 0, sizeof prime_bits);
    for (std::uint32_t i = 1; i <= prime_sieve_last_i; ++i) {
        if (!odd_bit_is_set(prime_bits, i))
            mark_odd_multiples(prime_bits, i, prime_mark_limit);
        ++fp_pass_counter;
        if (fp_pass_counter > fp_run_interval) {
            fp_vectors_test();
            // Shown as it happens, so the user sees the test advance.
            std::fputc('|', out);
            std::fflush(out);
            fp_pass_counter = 0;
        }
    }
}

std::int32_t count_and_sum_primes()
{
    // Unsigned, so that the sum wraps modulo 2^32 without overflow.
    std::uint32_t sum = prime_bits[prime_last_word];
    std::int32_t count = 0;
    for (std::uint32_t n = 0; n <= prime_last_number; ++n) {
        if (is_prime(n) == 0)
            continue;
        sum += n;
        ++count;
    }
    primes_sum = static_cast<std::int32_t>(sum);
    return count;
}
