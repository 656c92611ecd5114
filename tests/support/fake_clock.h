#pragma once
// A clock that tests advance by hand: delay_ms moves it forward at once, so a
// wait of seconds takes no real time. Installed for the fixture's lifetime.

#include "platform/clock.h"

#include <vector>

class fake_clock : public clock_source {
public:
    fake_clock();
    ~fake_clock() override;

    std::uint32_t millisecs() override { return now; }
    void delay_ms(int ms) override;
    std::tm local_time() override { return local; }

    std::uint32_t now = 0;
    std::tm local {};
    /// Every pause asked for, in order.
    std::vector<int> delays;
};

/// A local date and time as a calendar gives it (month 1-12, the full year),
/// for fake_clock::local and other replaced clocks.
std::tm calendar_time(int year, int month, int day, int hour, int minute, int second);
