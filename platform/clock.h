#pragma once
// The clocks the programs read: a wrapping millisecond counter, a blocking
// pause and the local date and time. Tests replace the source so that a
// 7.5 s wait or a 1 s pause takes no real time.

#include <cstdint>
#include <ctime>
#include <string>

/// Where the time comes from; the system's clock unless a test replaces it.
class clock_source {
public:
    virtual ~clock_source() = default;
    virtual std::uint32_t millisecs() = 0;
    virtual void delay_ms(int ms) = 0;
    virtual std::tm local_time() = 0;
};

/// Installs a replacement clock; nullptr restores the system clock.
void replace_clock(clock_source* source);

/// Milliseconds since an arbitrary start, wrapping at 2^32.
std::uint32_t millisecs();
/// Blocks the calling thread; window messages are not dispatched meanwhile.
void delay_ms(int ms);
/// The local time as "%H:%M:%S".
std::string current_time();
/// The local date as "%d %b %Y" with English month abbreviations.
std::string current_date();
