#include "profile/result_profile.h"

#include "platform/text.h"
#include "profile/cipher.h"
#include "profile/elapsed_time.h"

#include <algorithm>

namespace {

// "HH:MM:SS:hh": two digits a piece, and a colon before the next.
constexpr int time_piece_length = 2;
constexpr int time_piece_pitch = time_piece_length + 1;

} // namespace

std::int32_t profile_time_piece(const std::string& elapsed_line, time_piece piece)
{
    // string_mid counts from 1.
    const int position = 1 + static_cast<int>(piece) * time_piece_pitch;
    return string_to_int(string_mid(elapsed_line, position, time_piece_length));
}

std::string profile_checksum_text(std::span<const std::string> lines)
{
    // Unsigned arithmetic gives the 32-bit wrap-around without overflow.
    std::uint32_t sum = 0;
    std::size_t summed = std::min<std::size_t>(lines.size(), profile_line::profile_checksum);
    for (std::size_t i = 0; i < summed; ++i)
        for (char c : lines[i])
            sum += static_cast<unsigned char>(c);
    return string_from_int(static_cast<std::int32_t>(sum));
}

std::vector<std::string> build_profile_lines(std::span<const std::string, profile_sysinfo_lines> sysinfo_values,
                                             std::int32_t elapsed_ms, std::int32_t last_test_cores,
                                             const std::string& user_name, const std::string& test_name,
                                             const std::function<void()>& poll)
{
    std::vector<std::string> lines(sysinfo_values.begin(), sysinfo_values.end());
    lines.resize(profile_line_count);
    lines[profile_line::elapsed_time] = format_elapsed(elapsed_ms, profile_time_template, poll);
    lines[profile_line::test_cores] = string_from_int(last_test_cores);
    lines[profile_line::user_name] = user_name;
    lines[profile_line::test_name] = test_name;
    lines[profile_line::profile_checksum] = profile_checksum_text(lines);
    return lines;
}

profile_read_result read_profile_stream(file_stream& s)
{
    profile_read_result result;
    cifratura cipher = cifratura::Create(profile_cipher_seed);
    std::size_t count = 0;
    // A line a bound has cut is not the line the file holds: a Save never
    // writes one that long, and its checksum could match the cut piece.
    bool line_cut = false;
    // Lines past the buffer are read and dropped, so the whole file is taken.
    while (!stream_eof(s)) {
        std::string line = stream_read_line(s);
        line_cut = line_cut || (s.line_cut && count < profile_line_count);
        if (count < result.lines.size())
            result.lines[count++] = cipher.cifraoff(line);
    }
    result.valid = !line_cut && profile_checksum_text(result.lines) == result.lines[profile_line::profile_checksum];
    return result;
}

profile_read_result read_profile(const std::string& path)
{
    stream s = read_file(path).file;
    if (!s)
        return {};
    return read_profile_stream(*s);
}
