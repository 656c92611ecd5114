#pragma once
// The console text of the stability test: the banner with the expected
// values, and the results with the verdict and the elapsed time.

#include <cstdint>
#include <cstdio>

/// The sum of the primes below 2^31, modulo 2^32, started from the bitmap's
/// last word: the only value the verdict compares.
inline constexpr std::int32_t expected_primes_sum = 757631345;
/// What the 66 floating-point runs add up to on a sound machine; shown only.
inline constexpr double expected_fp_sum = 32878727.424903;

/// Writes the banner: the title and the expected count, sums and wait notice.
void write_banner(std::FILE* out);

/// "DONE" when the sum is the expected one, "FAILS" otherwise, with the
/// verdict line's blanks and line ends but the last.
const char* verdict_text(std::int32_t sum);

/// Writes the found values, the verdict and the elapsed milliseconds.
void write_results(std::FILE* out, std::int32_t prime_count, std::int32_t sum, double fp_sum,
                   std::int32_t elapsed_ms);
