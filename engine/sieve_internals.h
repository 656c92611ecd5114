#pragma once
// A look inside one sieve instance: its bitmap, its build and test steps and
// how often it has built. The tests use it, and the engine's benchmark builds
// with it a bitmap that stays in memory; the benchmark program calls only
// count_primes_core and populate_core_bitmap.

#include <cstdint>
#include <span>

/// One instance's odd-only bitmap: bit k (word k >> 5, position k & 31) stands
/// for the odd number 2k+1 and is set when that number is composite.
inline constexpr std::uint32_t sieve_words = 3125000;
inline constexpr std::uint32_t sieve_bytes = sieve_words * sizeof(std::uint32_t);
inline constexpr std::uint32_t sieve_last_bit = 99999999;
/// The count tests every n from 0 to this number.
inline constexpr std::uint32_t count_limit = 200000000;

struct sieve_internals {
    /// A count gives the bitmap's whole pages back to the system when it ends,
    /// so after a count they read as zeros; a build or populate_core_bitmap
    /// brings them back into memory.
    std::span<std::uint32_t, sieve_words> bits;
    /// Clears the bitmap and sieves it anew.
    void (*build_sieve)();
    /// 1 when the current bitmap calls n prime, else 0.
    std::uint32_t (*is_prime)(std::uint32_t n);
    /// Builds since the program started, counting the first of every count.
    std::uint32_t (*build_count)();
};

/// The instance of core_number (1..48).
sieve_internals inspect_core(int core_number);
