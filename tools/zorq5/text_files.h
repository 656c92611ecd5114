#pragma once
// Reading the small text files of /proc, /sys and /etc that describe the
// machine, through the programs' own file layer: only regular files, opened
// without blocking, within its bounds. A file that is missing, unreadable or
// no regular file gives no value.

#include <filesystem>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

/// The file's bytes, at most file_read_limit of them; nullopt when it cannot
/// be read.
std::optional<std::string> read_whole_file(const std::filesystem::path& path);

/// The first line of read_whole_file without its line end and surrounding
/// blanks; nullopt when the file cannot be read or that line is empty.
std::optional<std::string> read_first_line(const std::filesystem::path& path);

/// The lines of text, split at each LF; no line after a final LF.
std::vector<std::string_view> split_lines(std::string_view text);

/// The value of the first "key : value" line (as in /proc/cpuinfo and
/// /proc/meminfo) whose key, without surrounding blanks, equals key.
std::optional<std::string> find_keyed_value(std::string_view text, std::string_view key);

/// Text without leading and trailing blanks, tabs and line ends.
std::string trim_blanks(std::string_view text);

/// True when name is prefix followed by one or more decimal digits, as in
/// "card0" or "cpu12".
bool is_numbered_name(std::string_view name, std::string_view prefix);

/// The leading decimal digits of text as a number; nullopt when there are none.
std::optional<unsigned long long> leading_number(std::string_view text);
