/*
 * Checks the clock layer through a fake_clock that supplies the local time and the millisecond
 * counter and records each delay: English date and time text, and a delay that wraps the 32-bit
 * counter.
 */
#include "platform/clock.h"
#include "tests/support/fake_clock.h"

#include <gtest/gtest.h>

TEST(clock, formats_date_and_time_in_english_whatever_the_locale)
{
    fake_clock clock;
    clock.local = calendar_time(2010, 2, 5, 14, 7, 9);
    EXPECT_EQ(current_date(), "05 Feb 2010");
    EXPECT_EQ(current_time(), "14:07:09");
}

TEST(clock, replaced_delay_advances_the_counter_and_wraps)
{
    fake_clock clock;
    clock.now = 0xFFFFFF00u;
    delay_ms(1000);
    EXPECT_EQ(millisecs(), 0xFFFFFF00u + 1000u);
    EXPECT_EQ(static_cast<std::int32_t>(millisecs() - 0xFFFFFF00u), 1000);
    EXPECT_EQ(clock.delays, std::vector<int>{1000});
}
