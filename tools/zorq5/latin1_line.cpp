/*
 * Turns UTF-8 text into one Latin-1 line. Each sequence is decoded; code points up to U+00FF are
 * kept as single bytes, while larger code points and invalid bytes become '?'. Control characters
 * are dropped, and the result is trimmed.
 */
#include "tools/zorq5/latin1_line.h"

#include "tools/zorq5/text_files.h"

namespace {

constexpr char unrepresentable = '?';

bool is_continuation(unsigned char c)
{
    return (c & 0xC0) == 0x80;
}

/// Decodes one UTF-8 sequence at text[at]; sets length to the bytes it takes.
/// An invalid sequence (bad lead, missing continuation, overlong form,
/// surrogate, beyond U+10FFFF) gives -1 and takes one byte.
long decode_one(std::string_view text, std::size_t at, std::size_t& length)
{
    const auto lead = static_cast<unsigned char>(text[at]);
    length = 1;
    if (lead < 0x80)
        return lead;
    std::size_t extra = 0;
    long code = 0;
    long smallest = 0;
    if ((lead & 0xE0) == 0xC0) {
        extra = 1;
        code = lead & 0x1F;
        smallest = 0x80;
    } else if ((lead & 0xF0) == 0xE0) {
        extra = 2;
        code = lead & 0x0F;
        smallest = 0x800;
    } else if ((lead & 0xF8) == 0xF0) {
        extra = 3;
        code = lead & 0x07;
        smallest = 0x10000;
    } else {
        return -1;
    }
    // A sequence cut off by the end of the text is invalid. Only its lead byte is consumed, and
    // each continuation byte after it then fails as a lead of its own, giving one '?' per byte.
    if (at + extra >= text.size())
        return -1;
    for (std::size_t i = 1; i <= extra; ++i) {
        const auto c = static_cast<unsigned char>(text[at + i]);
        if (!is_continuation(c))
            return -1;
        // "é" as C3 A9 gives (0x03 << 6) | 0x29 = 0xE9, which to_latin1_line keeps as the single
        // byte E9.
        code = (code << 6) | (c & 0x3F);
    }
    if (code < smallest || code > 0x10FFFF || (code >= 0xD800 && code <= 0xDFFF))
        return -1;
    length = extra + 1;
    return code;
}

bool is_control(long code)
{
    // This covers the C0 and C1 controls and DEL, so tabs and line ends vanish rather than being
    // replaced.
    return code < 0x20 || (code >= 0x7F && code <= 0x9F);
}

} // namespace

std::string to_latin1_line(std::string_view utf8)
{
    std::string line;
    for (std::size_t at = 0; at < utf8.size();) {
        std::size_t length = 1;
        const long code = decode_one(utf8, at, length);
        at += length;
        if (code < 0 || code > 0xFF)
            line.push_back(unrepresentable);
        else if (!is_control(code))
            line.push_back(static_cast<char>(code));
    }
    return trim_blanks(line);
}
