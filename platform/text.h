#pragma once
// Text helpers with the exact semantics the programs rely on. Text is held as
// bytes, one byte per character (Latin-1).

#include <cstdint>
#include <string>

/// Skips leading white space, takes an optional sign, then decimal digits,
/// or "$" and hexadecimal digits, or "%" and binary digits; stops at the
/// first other character. 0 when no digit follows. Wraps at 32 bits.
std::int32_t string_to_int(const std::string& text);

/// Decimal text, "-" for negative values.
std::string string_from_int(std::int32_t value);

/// count characters from the 1-based position; empty past the end, clamped to the text.
std::string string_mid(const std::string& text, int position, int count);

/// The last count characters (the whole text when shorter).
std::string string_right(const std::string& text, int count);

/// The value in two characters: the last two of "00" and its decimal text
/// ("07" for 7, "23" for 123, "-5" for -5).
std::string two_digit_text(std::int32_t value);

/// Replaces every non-overlapping occurrence of find, left to right.
std::string string_replace(const std::string& text, const std::string& find, const std::string& with);

/// The same characters in UTF-8, the encoding of Linux file names: for a
/// file name built from typed text.
std::string latin1_to_utf8(const std::string& latin1);

/// A file name (UTF-8 bytes) as text for the widgets: each character that
/// Latin-1 holds as that character, any other character, and any byte that
/// is no UTF-8, as '?'. The names a program builds with latin1_to_utf8 come
/// back exactly.
std::string utf8_to_latin1(const std::string& utf8);
