/*
 * Installs itself as the clock while it lives; each delay is recorded and moves now forward at
 * once.
 */
#include "tests/support/fake_clock.h"

fake_clock::fake_clock()
{
    replace_clock(this);
}

fake_clock::~fake_clock()
{
    replace_clock(nullptr);
}

void fake_clock::delay_ms(int ms)
{
    delays.push_back(ms);
    now += static_cast<std::uint32_t>(ms);
}

std::tm calendar_time(int year, int month, int day, int hour, int minute, int second)
{
    // std::tm counts years from 1900 and months from 0: month 1 gives tm_mon 0.
    constexpr int tm_first_year = 1900;
    std::tm t {};
    t.tm_year = year - tm_first_year;
    t.tm_mon = month - 1;
    t.tm_mday = day;
    t.tm_hour = hour;
    t.tm_min = minute;
    t.tm_sec = second;
    return t;
}
