#include "stability/prime_sieve.h"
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
    if (n == 2)
        return 1;
    if (n < 2 || (n & 1) == 0)
        return 0;
    return ((prime_bits[(n - 1) >> 6] >> (((n - 1) >> 1) & 31)) & 1u) ^ 1u;
}

void sieve_with_fp_runs(std::FILE* out)
{
    std::memset(prime_bits, 0, sizeof prime_bits);
    for (std::uint32_t i = 1; i <= prime_sieve_last_i; ++i) {
        if (((prime_bits[i >> 5] >> (i & 31)) & 1u) == 0) {
            const std::uint32_t s = 2 * i * (i + 1); // the bit of p * p
            if (s <= prime_mark_limit) {
                const std::uint32_t p = 2 * i + 1;
                for (std::uint32_t k = s; k <= prime_mark_limit; k += p)
                    prime_bits[k >> 5] |= 1u << (k & 31);
            }
        }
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
