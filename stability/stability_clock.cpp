/*
 * Times the process from a steady_clock reading taken at static initialization, so tick counts
 * cannot go back when the wall clock changes. Only make_time_stamp reads wall time.
 */
#include "stability/stability_clock.h"

#include <chrono>
#include <ctime>

char time_stamp_text[time_stamp_size];

namespace {

const auto process_start = std::chrono::steady_clock::now();

} // namespace

std::int32_t process_clock()
{
    const auto since = std::chrono::steady_clock::now() - process_start;
    using ticks = std::chrono::duration<std::int64_t, std::ratio<1, clock_ticks_per_second>>;
    return static_cast<std::int32_t>(std::chrono::duration_cast<ticks>(since).count());
}

double clock_seconds()
{
    return process_clock() / static_cast<double>(clock_ticks_per_second);
}

void make_time_stamp()
{
    const std::time_t now = std::time(nullptr);
    std::tm local {};
    // localtime_r fills the caller's own struct rather than a shared one.
    localtime_r(&now, &local);
    std::strftime(time_stamp_text, sizeof time_stamp_text, "%d %B %Y %I:%M:%S %p", &local);
}
