/*
 * Reads machine-description text files through the platform file layer and parses the text: whole
 * files or their first trimmed line, lines split at LF, "key : value" lookups, numbered names and
 * leading decimal numbers. The functions share no state. The views that split_lines returns point
 * into the caller's text, which must outlive them.
 */
#include "tools/zorq5/text_files.h"

#include "platform/files.h"

#include <algorithm>
#include <limits>
#include <utility>

std::optional<std::string> read_whole_file(const std::filesystem::path& path)
{
    stream file = read_file(path.string()).file;
    if (!file)
        return std::nullopt;
    // Read as bytes: the SMBIOS table holds 0 bytes.
    std::string bytes = stream_read_bytes(*file);
    // A nonzero result from close_file discards the bytes already read, so a failed close gives no
    // value.
    if (close_file(std::move(file)))
        return std::nullopt;
    return bytes;
}

std::optional<std::string> read_first_line(const std::filesystem::path& path)
{
    // Within the bound of the whole file, not of a line: a value is cut only
    // once it is Latin-1, one byte a character.
    const auto text = read_whole_file(path);
    if (!text)
        return std::nullopt;
    // With no LF, find gives npos and substr keeps the whole text; "  cpu0 \r\n" becomes "cpu0".
    std::string line = trim_blanks(std::string_view(*text).substr(0, text->find('\n')));
    if (line.empty())
        return std::nullopt;
    return line;
}

std::vector<std::string_view> split_lines(std::string_view text)
{
    std::vector<std::string_view> lines;
    // "a\n\nb\n" gives "a", "" and "b": an empty line inside the text stays, and the empty rest
    // after the final LF ends the loop.
    while (!text.empty()) {
        const std::size_t end = text.find('\n');
        lines.push_back(text.substr(0, end));
        if (end == std::string_view::npos)
            break;
        text.remove_prefix(end + 1);
    }
    return lines;
}

std::optional<std::string> find_keyed_value(std::string_view text, std::string_view key)
{
    for (const std::string_view line : split_lines(text)) {
        // The first colon splits the line, so a value may itself hold colons; a line without one
        // is skipped.
        const std::size_t colon = line.find(':');
        if (colon != std::string_view::npos && trim_blanks(line.substr(0, colon)) == key)
            return trim_blanks(line.substr(colon + 1));
    }
    return std::nullopt;
}

std::string trim_blanks(std::string_view text)
{
    constexpr std::string_view blanks = " \t\r\n";
    const std::size_t first = text.find_first_not_of(blanks);
    if (first == std::string_view::npos)
        return {};
    const std::size_t last = text.find_last_not_of(blanks);
    return std::string(text.substr(first, last - first + 1));
}

bool is_numbered_name(std::string_view name, std::string_view prefix)
{
    return name.size() > prefix.size() && name.starts_with(prefix)
        && std::all_of(name.begin() + static_cast<std::ptrdiff_t>(prefix.size()), name.end(),
                       [](char c) { return c >= '0' && c <= '9'; });
}

std::optional<unsigned long long> leading_number(std::string_view text)
{
    // A value up to this bound still has room for value * 10 + 9, and the test runs before the
    // multiplication, so the result never wraps.
    constexpr unsigned long long max_before_digit = (std::numeric_limits<unsigned long long>::max() - 9) / 10;
    unsigned long long value = 0;
    std::size_t digits = 0;
    // Only the leading run of digits counts: "123 kB" gives 123, "kB" gives nullopt.
    for (char c : text) {
        if (c < '0' || c > '9')
            break;
        if (value > max_before_digit)
            return std::nullopt; // too long to be a size or a clock
        value = value * 10 + static_cast<unsigned>(c - '0');
        ++digits;
    }
    if (digits == 0)
        return std::nullopt;
    return value;
}
