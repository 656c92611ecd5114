// The fades' single-precision accumulator: how many steps each takes and
// which alphas it sets, in order.

#include "benchmark/fades.h"

#include <gtest/gtest.h>

#include <vector>

namespace {

/// The alphas a fade sets, each run of equal values noted once, in order.
std::vector<int> record_fade(const fade_range& fade, int& total)
{
    std::vector<int> alphas;
    total = run_fade_steps(fade, [&](int alpha) {
        if (alphas.empty() || alphas.back() != alpha)
            alphas.push_back(alpha);
    });
    return alphas;
}

struct fade_case {
    const char* name;
    fade_range fade;
    int steps;
    int first_alpha;
    int last_alpha;
};

class fade_steps : public testing::TestWithParam<fade_case> {};

TEST_P(fade_steps, counts_steps_in_single_precision_and_sets_each_alpha_once_in_order)
{
    const fade_case& c = GetParam();
    int total = 0;
    const std::vector<int> alphas = record_fade(c.fade, total);

    // A double accumulator would take 315,001 and 272,858 steps.
    EXPECT_EQ(total, c.steps);
    ASSERT_EQ(alphas.size(), static_cast<std::size_t>(c.last_alpha - c.first_alpha + 1));
    for (std::size_t i = 0; i < alphas.size(); ++i)
        EXPECT_EQ(alphas[i], c.first_alpha + static_cast<int>(i));
}

INSTANTIATE_TEST_SUITE_P(fades, fade_steps,
                         testing::Values(fade_case {"fade1", fade1, 316134, 0, 62},
                                         fade_case {"fade2", fade2, 272117, 64, 254}),
                         [](const auto& info) { return std::string(info.param.name); });

} // namespace
