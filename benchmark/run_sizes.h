#pragma once
// The eight run sizes: how many workers, what the start does differently for
// each, and the test_mode that marks a run of that size.

#include "benchmark/app_globals.h"

#include <array>
#include <cstdint>

/// test_mode during a run with N workers is N times this.
constexpr std::int32_t test_mode_per_core = 100;

struct run_size {
    int cores;
    /// The start makes all 48 found fields white (N <= 16); larger runs keep
    /// the colours of earlier runs until their completion colours rows 1..N.
    bool whiten_found_fields;
    /// Thread numbers after whose creation the start runs a poll pair;
    /// unused entries are 0.
    std::array<int, 10> poll_after_thread;
};

/// In the order of amount_buttons.
constexpr std::array<run_size, run_sizes> run_size_table {{
    {1, true, {}},
    {2, true, {}},
    {4, true, {}},
    {8, true, {5}},
    {12, true, {5, 10}},
    {16, true, {5, 10}},
    {24, false, {5, 10, 15, 20}},
    {48, false, {5, 10, 15, 20, 25, 30, 35, 40, 45, 48}},
}};

/// The run size whose test_mode this is, or null (no run going).
const run_size* run_size_of_test_mode(std::int32_t mode);
