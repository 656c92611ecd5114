/*
 * Checks that process_clock counts elapsed milliseconds from a non-negative start, that
 * clock_seconds gives the same count in seconds, and that make_time_stamp writes a terminated date
 * and twelve-hour time into time_stamp_text.
 */
#include "stability/stability_clock.h"

#include <gtest/gtest.h>

#include <chrono>
#include <cstring>
#include <regex>
#include <thread>

namespace {

TEST(stability_clock, counts_real_milliseconds_also_while_the_process_sleeps)
{
    const std::int32_t before = process_clock();
    std::this_thread::sleep_for(std::chrono::milliseconds(50));
    const std::int32_t after = process_clock();
    EXPECT_GE(before, 0);
    // Time spent asleep must count, so the gap is at least the 50 ms slept.
    EXPECT_GE(after - before, 50);
}

TEST(stability_clock, seconds_are_the_ticks_divided_by_a_thousand)
{
    const std::int32_t before = process_clock();
    const double seconds = clock_seconds();
    const std::int32_t after = process_clock();
    // The seconds are read between two tick readings, so times 1000 they must lie within them.
    EXPECT_GE(seconds * 1000.0, before);
    EXPECT_LE(seconds * 1000.0, after);
}

TEST(stability_clock, time_stamp_shows_date_and_twelve_hour_time)
{
    std::memset(time_stamp_text, 'x', sizeof time_stamp_text);
    make_time_stamp();
    const std::regex stamp(
        "[0-3][0-9] (January|February|March|April|May|June|July|August|September|October|November|"
        "December) [0-9]{4} (0[1-9]|1[0-2]):[0-5][0-9]:[0-6][0-9] (AM|PM)");
    ASSERT_NE(std::memchr(time_stamp_text, '\0', sizeof time_stamp_text), nullptr);
    EXPECT_TRUE(std::regex_match(time_stamp_text, stamp)) << time_stamp_text;
}

} // namespace
