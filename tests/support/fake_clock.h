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
