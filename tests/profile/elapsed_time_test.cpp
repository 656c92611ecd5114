/*
 * Checks that format_elapsed fills the $ tokens of a time template from a millisecond count and
 * calls the caller's poll function once per call.
 */
#include "profile/elapsed_time.h"

#include <gtest/gtest.h>

TEST(format_elapsed, fills_the_time_templates)
{
    struct case_t {
        std::int32_t ms;
        const char* time_template;
        const char* expected;
    };
    // 90,061,010 ms is one day, one hour, one minute, one second and 10 ms, so each piece reads 1;
    // 2,147,483,647 ms is 24 days and about 20.5 hours.
    const case_t cases[] = {
        {0, " $HH:$MM:$SS:$hh", " 00:00:00:00"},
        {1239, " $HH:$MM:$SS:$hh", " 00:00:01:23"},
        {3599999, " $HH:$MM:$SS:$hh", " 00:59:59:99"},
        {86399999, " $HH:$MM:$SS:$hh", " 23:59:59:99"},
        {90061010, " $HH:$MM:$SS:$hh", " 01:01:01:01"},
        {90061010, "$DD $D $HH $H $MM $M $SS $S $hh $h", "01 1 01 1 01 1 01 1 01 1"},
        {83456, "$HH:$MM:$SS:$hh", "00:01:23:45"},
        // Two-letter tokens go first; hours and hundredths differ by case.
        {90061010, "$HHH $hhh $H$h", "01H 01h 11"},
        // Days have no modulo; hours wrap at 24.
        {2147483647, "$DD|$D|$HH", "24|24|20"},
        {0, "no tokens", "no tokens"},
    };
    for (const auto& c : cases)
        EXPECT_EQ(format_elapsed(c.ms, c.time_template, [] {}), c.expected) << c.ms << " " << c.time_template;
}

TEST(format_elapsed, runs_the_callers_poll_once_per_call)
{
    int polls = 0;
    format_elapsed(0, "$HH", [&] { ++polls; });
    EXPECT_EQ(polls, 1);
    // The poll runs even when the template is empty.
    format_elapsed(1000, "", [&] { ++polls; });
    EXPECT_EQ(polls, 2);
}
