#pragma once
// The clocks of the stability test: milliseconds since the process started
// from a monotonic clock, the same in seconds, and a local time stamp.

#include <cstdint>

inline constexpr int clock_ticks_per_second = 1000;
inline constexpr int time_stamp_size = 40;

/// Written only by make_time_stamp.
extern char time_stamp_text[time_stamp_size];

/// Ticks (milliseconds) since the process started; never goes back.
std::int32_t process_clock();

/// process_clock in seconds.
double clock_seconds();

/// Writes the local date and time, e.g. "05 February 2010 07:00:14 PM", into
/// time_stamp_text.
void make_time_stamp();
