#pragma once
// The baselines' prime test, shared by the benchmarks of the engine and of
// the stability test: a hand-written read of a bitmap in which bit (n - 1) / 2
// is set for every odd composite n.

/// 1 when n is prime by the bitmap, else 0.
inline unsigned int baseline_is_prime(const unsigned int* bits, unsigned int n)
{
    if (n == 2)
        return 1;
    if (n < 2 || (n & 1) == 0)
        return 0;
    return (bits[(n - 1) >> 6] & (1u << (((n - 1) >> 1) & 31))) == 0;
}
