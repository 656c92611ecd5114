// Feeds arbitrary bytes to the line reader of the file layer and checks it
// against the rule every reader of profiles and reports relies on: a line
// ends at LF, at a 0 byte or at the end; CR bytes vanish; a line keeps its
// first line_length_limit bytes and the rest of it is skipped; only the first
// file_read_limit bytes are read; a line either bound cuts is told as cut;
// nothing else is lost, added or moved, and the end is seen exactly when the
// bytes read run out.

#include "platform/files.h"
#include "tests/fuzz/fuzz_support.h"

#include <cstdint>
#include <string>
#include <vector>

namespace {

bool ends_line(char c)
{
    return c == '\n' || c == '\0';
}

struct expected_line {
    std::string text;
    /// More of it than the bounds let through: past the line bound, or
    /// going on past the file bound.
    bool cut = false;

    bool operator==(const expected_line&) const = default;
};

/// The lines the rule gives: the bytes read split at each LF or 0, CRs
/// dropped, each line cut at the bound; the bytes after the last line end
/// make one more line unless there are none.
std::vector<expected_line> expected_lines(const std::string& bytes)
{
    std::vector<expected_line> lines;
    expected_line line;
    std::size_t since_end = 0;
    for (char c : bytes.substr(0, file_read_limit)) {
        if (ends_line(c)) {
            lines.push_back(line);
            line = {};
            since_end = 0;
            continue;
        }
        ++since_end;
        if (c == '\r')
            continue;
        if (line.text.size() < line_length_limit)
            line.text.push_back(c);
        else
            line.cut = true;
    }
    if (since_end > 0) {
        line.cut = line.cut || bytes.size() > file_read_limit;
        lines.push_back(line);
    }
    return lines;
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    const std::string bytes(reinterpret_cast<const char*>(data), size);
    const stream opened = stream_over_bytes(bytes);
    file_stream& s = *opened;

    std::vector<expected_line> lines;
    for (;;) {
        const bool at_end = stream_eof(s);
        // Asking again must not move the stream.
        check(stream_eof(s) == at_end);
        if (at_end)
            break;
        // Every line takes at least one byte, so the loop ends.
        check(lines.size() < bytes.size());
        std::string line = stream_read_line(s);
        check(line.find_first_of(std::string("\n\r\0", 3)) == std::string::npos);
        check(line.size() <= line_length_limit);
        lines.push_back({std::move(line), s.line_cut});
    }
    check(stream_read_line(s).empty());
    check(lines == expected_lines(bytes));
    return 0;
}
