/*
 * Supplies the program's clock functions by forwarding each call to one active clock_source, which
 * is the system clock unless replace_clock installs another; current_time and current_date format
 * what that source's local_time returns.
 */
#include "platform/clock.h"

#include <array>
#include <chrono>
#include <cstdio>
#include <thread>

namespace {

class system_clock_source final : public clock_source {
public:
    std::uint32_t millisecs() override
    {
        auto since = std::chrono::steady_clock::now().time_since_epoch();
        auto ms = std::chrono::duration_cast<std::chrono::milliseconds>(since).count();
        // Keeping only the low 32 bits makes the counter wrap about every 49.7 days (2^32 ms).
        return static_cast<std::uint32_t>(ms);
    }

    void delay_ms(int ms) override
    {
        // A zero or negative pause returns at once.
        if (ms > 0)
            std::this_thread::sleep_for(std::chrono::milliseconds(ms));
    }

    std::tm local_time() override
    {
        std::time_t now = std::time(nullptr);
        std::tm parts {};
        localtime_r(&now, &parts);
        return parts;
    }
};

system_clock_source system_source;
clock_source* active_source = &system_source;

constexpr std::array<const char*, 12> month_abbreviations {
    "Jan", "Feb", "Mar", "Apr", "May", "Jun", "Jul", "Aug", "Sep", "Oct", "Nov", "Dec"};

} // namespace

void replace_clock(clock_source* source)
{
    // Null falls back to the system clock, so active_source is never null.
    active_source = source ? source : &system_source;
}

std::uint32_t millisecs()
{
    return active_source->millisecs();
}

void delay_ms(int ms)
{
    active_source->delay_ms(ms);
}

std::string current_time()
{
    std::tm t = active_source->local_time();
    char text[16];
    std::snprintf(text, sizeof text, "%02d:%02d:%02d", t.tm_hour, t.tm_min, t.tm_sec);
    return text;
}

std::string current_date()
{
    // Built by hand so that the month names do not follow the user's locale.
    std::tm t = active_source->local_time();
    char text[24];
    std::snprintf(text, sizeof text, "%02d %s %04d", t.tm_mday,
                  month_abbreviations[static_cast<std::size_t>(t.tm_mon) % 12], t.tm_year + 1900);
    return text;
}
