/*
 * Parses and formats numbers, slices and replaces text, and converts between Latin-1 bytes and
 * UTF-8 file names, all by byte positions. string_mid and string_right clamp positions and counts
 * that fall outside the text instead of failing. latin1_to_utf8 and utf8_to_latin1 share one set
 * of two-byte encoding constants, so a name built by the first comes back byte for byte through
 * the second.
 */
#include "platform/text.h"

#include <cctype>

namespace {

// Gives c as a digit of base, or -1 when c is no hexadecimal digit or lies at or above base. In
// base 2, '2' gives -1 and ends the number; in base 16, 'F' gives 15. Letters of either case are
// read in base 10 too, but there they fail the bound.
int digit_value(char c, std::uint32_t base)
{
    int v = -1;
    if (c >= '0' && c <= '9')
        v = c - '0';
    else if (c >= 'a' && c <= 'f')
        v = c - 'a' + 10;
    else if (c >= 'A' && c <= 'F')
        v = c - 'A' + 10;
    return v >= 0 && static_cast<std::uint32_t>(v) < base ? v : -1;
}

} // namespace

std::int32_t string_to_int(const std::string& text)
{
    std::size_t i = 0;
    while (i < text.size() && std::isspace(static_cast<unsigned char>(text[i])))
        ++i;
    bool negative = false;
    // The sign comes before the base prefix, so "-$1F" gives -31, while "$-1F" stops at the '-'
    // and gives 0.
    if (i < text.size() && (text[i] == '-' || text[i] == '+')) {
        negative = text[i] == '-';
        ++i;
    }
    std::uint32_t base = 10;
    if (i < text.size() && text[i] == '$') {
        base = 16;
        ++i;
    } else if (i < text.size() && text[i] == '%') {
        base = 2;
        ++i;
    }
    // Unsigned arithmetic wraps modulo 2^32 instead of overflowing, and the negation and the final
    // cast keep that wrap. For "-2147483648", value is 2147483648u, which negates to itself and
    // casts to the lowest int32.
    std::uint32_t value = 0;
    // A prefix with no digit after it, or text with no digits at all, leaves value at 0. "%101x"
    // stops at 'x' and gives 5.
    for (; i < text.size(); ++i) {
        int d = digit_value(text[i], base);
        if (d < 0)
            break;
        value = value * base + static_cast<std::uint32_t>(d);
    }
    if (negative)
        value = 0u - value;
    return static_cast<std::int32_t>(value);
}

std::string string_from_int(std::int32_t value)
{
    return std::to_string(value);
}

std::string string_mid(const std::string& text, int position, int count)
{
    // A position below 1 counts as 1, so ("abc", 0, 2) gives "ab". substr clamps a count that runs
    // past the end.
    if (position < 1)
        position = 1;
    auto start = static_cast<std::size_t>(position - 1);
    if (start >= text.size() || count <= 0)
        return {};
    return text.substr(start, static_cast<std::size_t>(count));
}

std::string string_right(const std::string& text, int count)
{
    if (count <= 0)
        return {};
    auto n = static_cast<std::size_t>(count);
    return n >= text.size() ? text : text.substr(text.size() - n);
}

std::string two_digit_text(std::int32_t value)
{
    // Pads to at least three characters before taking the last two: 7 gives "007" and then "07",
    // and 123 gives "00123" and then "23".
    return string_right("00" + string_from_int(value), 2);
}

std::string string_replace(const std::string& text, const std::string& find, const std::string& with)
{
    // An empty find would match at the same position forever without advancing, so the text comes
    // back unchanged.
    if (find.empty())
        return text;
    std::string out;
    std::size_t from = 0;
    // Each search resumes after the previous match in the original text, so the inserted text is
    // never searched again. Replacing "aa" by "b" in "aaa" gives "ba".
    for (std::size_t at = text.find(find); at != std::string::npos; at = text.find(find, from)) {
        out.append(text, from, at - from);
        out.append(with);
        from = at + find.size();
    }
    out.append(text, from, std::string::npos);
    return out;
}

namespace {

// The UTF-8 forms of the codes 0x80..0xFF: a lead byte with the top two bits
// of the code, then a follow byte with the low six.
constexpr unsigned first_two_byte_code = 0x80;
constexpr unsigned lead_bits = 0xC0;
constexpr unsigned lead_mask = 0x1F;
constexpr unsigned follow_bits = 0x80;
constexpr unsigned follow_mask = 0x3F;
constexpr int follow_shift = 6;

bool is_follow_byte(unsigned char byte)
{
    // True only for bytes of the form 10xxxxxx; the mask leaves just the top two bits to compare.
    return (byte & ~follow_mask) == follow_bits;
}

} // namespace

std::string latin1_to_utf8(const std::string& latin1)
{
    std::string utf8;
    utf8.reserve(latin1.size());
    for (char c : latin1) {
        const auto code = static_cast<unsigned char>(c);
        if (code < first_two_byte_code) {
            utf8.push_back(c);
            continue;
        }
        // A code from 0x80 to 0xFF fits in two lead bits and six follow bits. 0xE9 becomes 0xC3
        // (0xC0 | 3) followed by 0xA9 (0x80 | 0x29).
        utf8.push_back(static_cast<char>(lead_bits | (code >> follow_shift)));
        utf8.push_back(static_cast<char>(follow_bits | (code & follow_mask)));
    }
    return utf8;
}

std::string utf8_to_latin1(const std::string& utf8)
{
    // Lead bytes of the two-byte forms of 0x80..0xFF; the other lead bytes
    // begin characters that Latin-1 does not hold.
    constexpr unsigned char latin1_leads[] = {0xC2, 0xC3};
    constexpr char not_latin1 = '?';
    std::string latin1;
    latin1.reserve(utf8.size());
    for (std::size_t i = 0; i < utf8.size();) {
        const auto code = static_cast<unsigned char>(utf8[i]);
        if (code < first_two_byte_code) {
            latin1.push_back(utf8[i++]);
            continue;
        }
        const bool latin1_lead = code == latin1_leads[0] || code == latin1_leads[1];
        const auto next = i + 1 < utf8.size() ? static_cast<unsigned char>(utf8[i + 1]) : 0u;
        if (latin1_lead && is_follow_byte(next)) {
            // Reverses the packing in latin1_to_utf8: 0xC3 0xA9 gives (3 << 6) | 0x29 = 0xE9. At
            // the end of the text next is 0, which is no follow byte, so a lead byte at the very
            // end takes the '?' path.
            latin1.push_back(static_cast<char>(((code & lead_mask) << follow_shift) | (next & follow_mask)));
            i += 2;
            continue;
        }
        // Skip the rest of a character that Latin-1 does not hold.
        ++i;
        // Consumes a stray follow byte, or the lead of a longer character, together with every
        // follow byte after it, and yields a single '?'. A three-byte character therefore gives
        // one '?'.
        while (i < utf8.size() && is_follow_byte(static_cast<unsigned char>(utf8[i])))
            ++i;
        latin1.push_back(not_latin1);
    }
    return latin1;
}
