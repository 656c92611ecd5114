#pragma once
// The result profile: the system-information values, then the run's time and
// cores, user name, test name and checksum, one line each, each line
// enciphered on disk.
// Builds the plaintext lines a Save writes, and reads and checks a profile
// file the one way both windowed programs read it.

#include "platform/files.h"
#include "sysinfo/sysinfo_items.h"

#include <cstdint>
#include <functional>
#include <span>
#include <string>
#include <vector>

/// Lines 0..12 of a profile hold the system-information values: line k the
/// value of item k (sysinfo_id).
inline constexpr int profile_sysinfo_lines = sysinfo_item_count;

/// Line numbers of the lines that follow the system information.
namespace profile_line {
inline constexpr int elapsed_time = profile_sysinfo_lines;
inline constexpr int test_cores = elapsed_time + 1;
inline constexpr int user_name = test_cores + 1;
inline constexpr int test_name = user_name + 1;
inline constexpr int profile_checksum = test_name + 1;
} // namespace profile_line

inline constexpr int profile_line_count = profile_line::profile_checksum + 1;
/// A reader keeps at most this many lines and drops the rest.
inline constexpr int profile_buffer_lines = 400;

/// How the elapsed_time line is written: "HH:MM:SS:hh".
inline constexpr const char* profile_time_template = "$HH:$MM:$SS:$hh";

/// The two-digit pieces of an elapsed_time line, in the template's order.
enum class time_piece { hours, minutes, seconds, hundredths };

/// One piece of an elapsed_time line as a reader takes it: string_to_int of
/// the two characters at the piece's place, so a damaged or short line gives
/// whatever those characters read as (0 where there are none).
std::int32_t profile_time_piece(const std::string& elapsed_line, time_piece piece);

/// string_from_int of the sum of the byte codes (0..255) of lines 0..16,
/// wrapping at 32 bits; lines the span does not hold count as "".
std::string profile_checksum_text(std::span<const std::string> lines);

/// The profile_line_count plaintext lines of a Save: the system-information values, the
/// run's time by profile_time_template, its cores, the names as typed, and
/// the checksum. Runs format_elapsed, and with it poll.
std::vector<std::string> build_profile_lines(std::span<const std::string, profile_sysinfo_lines> sysinfo_values,
                                             std::int32_t elapsed_ms, std::int32_t last_test_cores,
                                             const std::string& user_name, const std::string& test_name,
                                             const std::function<void()>& poll);

struct profile_read_result {
    /// profile_buffer_lines deciphered lines in file order; "" where the file
    /// holds no line.
    std::vector<std::string> lines = std::vector<std::string>(profile_buffer_lines);
    /// The checksum line equals the checksum text of the lines before it
    /// exactly, and none of the profile's lines was longer than the file
    /// layer's bounds let through.
    bool valid = false;
};

/// Reads a profile file; one that cannot be opened reads as a file without
/// lines, which is never valid.
profile_read_result read_profile(const std::string& path);
/// Reads a profile from an open stream to its end.
profile_read_result read_profile_stream(file_stream& s);
