#include "platform/random.h"

#include <gtest/gtest.h>

#include <array>
#include <cstdint>
#include <limits>
#include <vector>

namespace {

constexpr std::int32_t int_min = std::numeric_limits<std::int32_t>::min();
constexpr std::int32_t int_max = std::numeric_limits<std::int32_t>::max();

// The whole range maps a raw 32-bit output x to int_min + x.
std::uint32_t raw_draw()
{
    return static_cast<std::uint32_t>(rand_range(int_min, int_max)) ^ 0x80000000u;
}

} // namespace

TEST(generator, matches_the_published_pcg32_outputs_of_stream_54)
{
    // pcg32-demo of the reference implementation: seed 42, stream 54.
    const std::array<std::uint32_t, 6> expected {0xa15c02b7, 0x7b47f409, 0xba1d3330,
                                                 0x83d2f293, 0xbfa4784b, 0xcbed606e};
    seed_rnd(42);
    for (std::uint32_t e : expected)
        EXPECT_EQ(raw_draw(), e);
}

TEST(generator, same_seed_gives_same_draws_and_other_seeds_differ)
{
    auto draws = [](std::int32_t seed) {
        seed_rnd(seed);
        std::vector<std::int32_t> v;
        for (int i = 0; i < 20; ++i)
            v.push_back(rand_range(0, 1000000));
        return v;
    };
    for (std::int32_t seed : {0, 1, -1, int_min, int_max}) {
        EXPECT_EQ(draws(seed), draws(seed)) << seed;
        EXPECT_NE(draws(seed), draws(seed ^ 1)) << seed;
    }
}

TEST(generator, draws_stay_within_both_inclusive_ends)
{
    struct range_t {
        std::int32_t lo, hi;
    };
    const range_t ranges[] = {{0, 1}, {5, 5}, {-3, 3}, {254, 255}, {int_min, int_min + 1}, {int_max - 1, int_max}};
    seed_rnd(7);
    for (const auto& r : ranges) {
        bool saw_lo = false, saw_hi = false;
        for (int i = 0; i < 200; ++i) {
            std::int32_t v = rand_range(r.lo, r.hi);
            ASSERT_GE(v, r.lo);
            ASSERT_LE(v, r.hi);
            saw_lo |= v == r.lo;
            saw_hi |= v == r.hi;
        }
        EXPECT_TRUE(saw_lo && saw_hi) << r.lo << ".." << r.hi;
    }
}

TEST(generator, range_mapping_has_no_bias_on_a_span_of_three_quarters)
{
    // A span of 3 x 2^30: reducing modulo the span would put half the draws
    // in the lowest third, and multiplying without rejection would put half
    // of them in one residue class mod 3. Unbiased, each share is 1/3.
    constexpr std::int32_t hi = (1 << 30) - 1;  // int_min..hi spans 2^31 + 2^30 values
    constexpr int draws = 30000;
    int lowest_third = 0;
    std::array<int, 3> residues {};
    seed_rnd(11);
    for (int i = 0; i < draws; ++i) {
        auto offset = static_cast<std::uint32_t>(rand_range(int_min, hi)) - static_cast<std::uint32_t>(int_min);
        lowest_third += offset < (1u << 30) ? 1 : 0;
        ++residues[offset % 3];
    }
    EXPECT_NEAR(lowest_third, draws / 3, draws / 30);
    for (int count : residues)
        EXPECT_NEAR(count, draws / 3, draws / 30);
}
