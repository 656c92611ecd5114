/*
 * Splits a millisecond count into days, hours, minutes, seconds and hundredths and puts them into
 * a template. The two-digit tokens are replaced first, then the plain ones.
 */
#include "profile/elapsed_time.h"

#include "platform/text.h"

#include <array>

namespace {

constexpr std::int32_t ms_per_hundredth = 10;
constexpr std::int32_t ms_per_second = 1000;
constexpr std::int32_t ms_per_minute = 60'000;
constexpr std::int32_t ms_per_hour = 3'600'000;
constexpr std::int32_t ms_per_day = 86'400'000;
constexpr std::int32_t hundredths_per_second = 100;
constexpr std::int32_t seconds_per_minute = 60;
constexpr std::int32_t minutes_per_hour = 60;
constexpr std::int32_t hours_per_day = 24;

} // namespace

std::string format_elapsed(std::int32_t ms, const std::string& time_template, const std::function<void()>& poll)
{
    // C++ division truncates toward zero and % takes the dividend's sign.
    std::int32_t hundredths = (ms / ms_per_hundredth) % hundredths_per_second;
    std::int32_t seconds = (ms / ms_per_second) % seconds_per_minute;
    std::int32_t minutes = (ms / ms_per_minute) % minutes_per_hour;
    std::int32_t hours = (ms / ms_per_hour) % hours_per_day;
    // Days are not reduced, unlike the other parts. 93,784,560 ms gives 1 day, 2 hours, 3 minutes,
    // 4 seconds and 56 hundredths, so "$DD:$HH:$MM:$SS.$hh" reads "01:02:03:04.56".
    std::int32_t days = ms / ms_per_day;

    poll();

    struct token {
        const char* two_digit;
        const char* plain;
        std::int32_t value;
    };
    const std::array<token, 5> tokens {{
        {"$DD", "$D", days},
        {"$HH", "$H", hours},
        {"$MM", "$M", minutes},
        {"$SS", "$S", seconds},
        {"$hh", "$h", hundredths},
    }};
    // Two-letter tokens first, so "$HH" never becomes the hours and an "H".
    std::string text = time_template;
    // The values put in hold no '$', so a later pass never matches inside an earlier replacement.
    for (const token& t : tokens)
        text = string_replace(text, t.two_digit, two_digit_text(t.value));
    for (const token& t : tokens)
        text = string_replace(text, t.plain, string_from_int(t.value));
    return text;
}
