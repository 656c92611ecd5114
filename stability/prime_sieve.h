#pragma once
// The prime half of the stability test: the odd numbers below 2^31 in one
// static odd-only bitmap (bit k for 2k+1, set when composite), sieved with a
// floating-point run after every 351 passes, then counted and summed.

#include <cstdint>
#include <cstdio>

inline constexpr std::uint32_t prime_words = 33554432;
inline constexpr std::uint32_t prime_last_word = prime_words - 1;
/// The last number counted: the largest signed 32-bit value.
inline constexpr std::uint32_t prime_last_number = 2147483647;
/// A floating-point run follows every pass that takes the counter beyond this.
inline constexpr std::uint32_t fp_run_interval = 350;

extern std::uint32_t prime_bits[prime_words];
/// The sum of the primes, modulo 2^32, once counted: the value the verdict compares.
extern std::int32_t primes_sum;
/// Sieve passes since the last floating-point run.
extern std::uint32_t fp_pass_counter;

/// 1 when prime_bits calls n prime, else 0; valid for every n up to 2^31-1.
std::uint32_t is_prime(std::uint32_t n);

/// Clears and sieves prime_bits, running a floating-point run and writing one
/// "|" to out after every 351 passes.
void sieve_with_fp_runs(std::FILE* out);

/// Counts the primes up to 2^31-1 by prime_bits, stores their sum in
/// primes_sum and returns the count. The sum starts from the last word of the
/// bitmap, not from 0.
std::int32_t count_and_sum_primes();
