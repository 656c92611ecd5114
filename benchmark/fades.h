#pragma once
// The two fade-ins of the main window at start-up. A fade steps a
// single-precision accumulator with no pause: each step sets the truncated
// accumulator as the window's alpha and runs a poll pair. The step counts
// (316,134 and 272,117) come from rounding every sum to single precision.

#include <bit>
#include <cstdint>

struct fade_range {
    float start;
    float step;
    float bound; // the fade runs while the accumulator is <= bound
};

/// Fade 1 leaves the window at alpha 62 while the rest of the start-up runs.
constexpr fade_range fade1 {0.0f, 0.0002f, 63.0f};
/// Fade 2 goes on from 64; the start-up then sets 255 and drops the layered style.
constexpr fade_range fade2 {64.0f, 0.0007f, 255.0f};

static_assert(std::bit_cast<std::uint32_t>(fade1.step) == 0x3951B717);
static_assert(std::bit_cast<std::uint32_t>(fade2.step) == 0x3A378034);

/// Calls step(alpha) once per step of the fade, alpha being the accumulator
/// truncated toward zero; returns the number of steps.
template <typename Step>
int run_fade_steps(const fade_range& fade, Step&& step)
{
    int steps = 0;
    for (float a = fade.start; a <= fade.bound; a += fade.step) {
        step(static_cast<int>(a));
        ++steps;
    }
    return steps;
}

/// Fades main_window: colour key red and the step's alpha, then a poll pair,
/// per step. Returns the number of steps.
int fade_main_window(const fade_range& fade);
