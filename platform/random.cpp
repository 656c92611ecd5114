#include "platform/random.h"

// PCG32 (XSH RR), 64-bit state, 32-bit output, as defined by M. E. O'Neill,
// "PCG: A Family of Simple Fast Space-Efficient Statistically Good Algorithms
// for Random Number Generation" (2014), and its minimal C implementation
// pcg_basic.c (pcg32_random_r, pcg32_srandom_r) at pcg-random.org. The stream
// is fixed to that implementation's demonstration stream 54 (increment 109),
// so its published outputs for seed 42 check this code.

namespace {

constexpr std::uint64_t pcg_multiplier = 6364136223846793005u;
constexpr std::uint64_t pcg_stream = 54;
constexpr std::uint64_t pcg_increment = (pcg_stream << 1u) | 1u;

std::uint64_t pcg_state = 0;

std::uint32_t next_draw()
{
    std::uint64_t old = pcg_state;
    pcg_state = old * pcg_multiplier + pcg_increment;
    auto xorshifted = static_cast<std::uint32_t>(((old >> 18u) ^ old) >> 27u);
    auto rot = static_cast<std::uint32_t>(old >> 59u);
    return (xorshifted >> rot) | (xorshifted << ((0u - rot) & 31u));
}

} // namespace

void seed_rnd(std::int32_t seed)
{
    // pcg32_srandom_r with the seed's 32 bits as the initial state.
    pcg_state = 0;
    next_draw();
    pcg_state += static_cast<std::uint32_t>(seed);
    next_draw();
}

std::int32_t rand_range(std::int32_t lo, std::int32_t hi)
{
    // Lemire's multiply-and-reject ("Fast Random Integer Generation in an
    // Interval", 2019): exact and unbiased, the same on every platform.
    std::uint32_t span = static_cast<std::uint32_t>(hi) - static_cast<std::uint32_t>(lo) + 1u;
    std::uint32_t draw = next_draw();
    if (span == 0)  // lo..hi covers all 2^32 values
        return static_cast<std::int32_t>(static_cast<std::uint32_t>(lo) + draw);
    std::uint64_t product = std::uint64_t {draw} * span;
    auto low = static_cast<std::uint32_t>(product);
    if (low < span) {
        std::uint32_t threshold = (0u - span) % span;
        while (low < threshold) {
            product = std::uint64_t {next_draw()} * span;
            low = static_cast<std::uint32_t>(product);
        }
    }
    return static_cast<std::int32_t>(static_cast<std::uint32_t>(lo) + static_cast<std::uint32_t>(product >> 32u));
}
