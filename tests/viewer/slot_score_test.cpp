#include "viewer/slot_score.h"

#include <gtest/gtest.h>

TEST(slot_score, divides_the_time_without_hours_by_cores_plus_one)
{
    struct case_t {
        const char* elapsed_line;
        const char* cores_line;
        std::int32_t score;
    };
    const case_t cases[] = {
        {"00:01:23:45", "4", 278},   // 83,450 / 60 = 1,390; / 5
        {"02:01:23:45", "4", 278},   // the hours do not count
        {"00:00:59:99", "1", 499},   // 59,990 / 60 = 999; / 2
        {"00:01:00:00", "0", 1000},  // 0 cores divides by 1
        {"00:01:00:00", "-1", 0},    // would divide by zero
        {"00:01:00:00", "", 1000},   // no digits read as 0
        {"00:01:00:00", "x4", 1000},
        {"", "4", 0},
        {"ab:cd:ef:gh", "4", 0},
        {"00:01", "0", 1000},        // missing pieces count 0
        {"00:59:59:99", "-3", -29999}, // 59,999 / -2 truncates toward zero
    };
    for (const auto& c : cases)
        EXPECT_EQ(slot_score_of(c.elapsed_line, c.cores_line), c.score) << c.elapsed_line << " / " << c.cores_line;
}
