/*
 * Turns a profile's elapsed-time and cores lines into a slot score and its bar value; piece reads
 * one part of the time through profile_time_piece.
 */
#include "viewer/slot_score.h"

#include "platform/text.h"
#include "profile/result_profile.h"

namespace {

constexpr std::uint32_t ms_per_hundredth = 10;
constexpr std::uint32_t ms_per_second = 1000;
constexpr std::uint32_t seconds_per_minute = 60;
constexpr std::int32_t score_divisor = 60;
constexpr float full_bar_score = 1000.0f;

std::uint32_t piece(const std::string& elapsed_line, time_piece which)
{
    return static_cast<std::uint32_t>(profile_time_piece(elapsed_line, which));
}

} // namespace

std::int32_t slot_score_of(const std::string& elapsed_line, const std::string& cores_line)
{
    // Unsigned arithmetic gives the 32-bit wrap-around without overflow.
    std::uint32_t minutes = piece(elapsed_line, time_piece::minutes);
    std::uint32_t seconds = piece(elapsed_line, time_piece::seconds);
    std::uint32_t hundredths = piece(elapsed_line, time_piece::hundredths);
    // For 1 min 30 s 50 hundredths: 500 + 30000 + 60000 = 90500 ms. With 4 cores the score is
    // (90500 / 60) / 5 = 1508 / 5 = 301, and bar_value gives 0.301.
    auto total = static_cast<std::int32_t>(hundredths * ms_per_hundredth + seconds * ms_per_second
                                           + minutes * seconds_per_minute * ms_per_second);
    // The + 1 is done unsigned, so it cannot overflow.
    auto divisor = static_cast<std::int32_t>(static_cast<std::uint32_t>(string_to_int(cores_line)) + 1u);
    // A line of -1 cores would divide by zero.
    if (divisor == 0)
        return 0;
    return (total / score_divisor) / divisor;
}

float bar_value(std::int32_t score)
{
    return static_cast<float>(score) / full_bar_score;
}
