/*
 * Finds the run size whose cores times test_mode_per_core equals mode.
 */
#include "benchmark/run_sizes.h"

const run_size* run_size_of_test_mode(std::int32_t mode)
{
    for (const run_size& size : run_size_table)
        if (mode == size.cores * test_mode_per_core)
            return &size;
    return nullptr;
}
