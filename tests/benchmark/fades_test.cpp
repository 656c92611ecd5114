// The fades' single-precision accumulator: how many steps each takes and
// which alphas it sets, in order.

#include "benchmark/fades.h"

#include <gtest/gtest.h>

#include <vector>

namespace {

/// The alphas a fade sets, as runs of equal values in order.
struct alpha_run {
    int alpha;
    int steps;
};

std::vector<alpha_run> record_fade(const fade_range& fade, int& total)
{
    std::vector<alpha_run> runs;
    total = run_fade_steps(fade, [&](int alpha) {
        if (runs.empty() || runs.back().alpha != alpha)
            runs.push_back({alpha, 0});
        ++runs.back().steps;
    });
    return runs;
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
    const std::vector<alpha_run> runs = record_fade(c.fade, total);

    // A double accumulator would take 315,001 and 272,858 steps.
    EXPECT_EQ(total, c.steps);
    ASSERT_EQ(runs.size(), static_cast<std::size_t>(c.last_alpha - c.first_alpha + 1));
    int summed = 0;
    for (std::size_t i = 0; i < runs.size(); ++i) {
        EXPECT_EQ(runs[i].alpha, c.first_alpha + static_cast<int>(i));
        EXPECT_GT(runs[i].steps, 0);
        summed += runs[i].steps;
    }
    EXPECT_EQ(summed, total);
}

INSTANTIATE_TEST_SUITE_P(fades, fade_steps,
                         testing::Values(fade_case {"fade1", fade1, 316134, 0, 62},
                                         fade_case {"fade2", fade2, 272117, 64, 254}),
                         [](const auto& info) { return std::string(info.param.name); });

} // namespace
