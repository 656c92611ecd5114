#pragma once
// The odd-only prime bitmap that the engine's sieves and gravik's sieve share:
// 32-bit words, bit k (word k >> 5, position k & 31) stands for the odd
// number 2k+1 and is set when that number is composite. Inline, so that each
// sieve still addresses its own array directly in its hot loops.

#include <cstdint>

inline bool odd_bit_is_set(const std::uint32_t* bits, std::uint32_t k)
{
    return (bits[k >> 5] >> (k & 31)) & 1u;
}

inline void set_odd_bit(std::uint32_t* bits, std::uint32_t k)
{
    bits[k >> 5] |= 1u << (k & 31);
}

/// Crosses out the odd multiples of p = 2i+1 from p * p upward, up to bit
/// last_bit; nothing when p * p lies beyond it. A step of p in the bit index
/// is a step of 2p in value, so only odd multiples are marked.
inline void mark_odd_multiples(std::uint32_t* bits, std::uint32_t i, std::uint32_t last_bit)
{
    const std::uint32_t s = 2 * i * (i + 1); // the bit of p * p
    if (s > last_bit)
        return;
    const std::uint32_t p = 2 * i + 1;
    for (std::uint32_t k = s; k <= last_bit; k += p)
        set_odd_bit(bits, k);
}

/// 1 when the bitmap calls n prime, else 0: 2 is prime, 0, 1 and even numbers
/// are not, an odd n of at least 3 is prime when bit (n-1)/2 is clear. The
/// caller keeps odd n within the bitmap.
inline std::uint32_t odd_bitmap_is_prime(const std::uint32_t* bits, std::uint32_t n)
{
    if (n == 2)
        return 1;
    if (n < 2 || (n & 1) == 0)
        return 0;
    return ((bits[(n - 1) >> 6] >> (((n - 1) >> 1) & 31)) & 1u) ^ 1u;
}
