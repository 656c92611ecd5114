/*
 * Checks the text helpers against fixed cases: number parsing, one-based substrings, two-digit
 * padding, right cut and replacement, and conversion between Latin-1 and UTF-8 both ways,
 * including bytes Latin-1 or UTF-8 cannot hold.
 */
#include "platform/text.h"

#include <gtest/gtest.h>

TEST(string_to_int, reads_like_the_toolkit)
{
    struct case_t {
        const char* text;
        std::int32_t value;
    };
    // Parsing skips leading blanks and stops at the first character its base cannot use, so "%102"
    // keeps "10" and gives 2; a sign must touch the digits, and "4294967297" (2^32 + 1) wraps to
    // 1.
    const case_t cases[] = {
        {" 12", 12}, {"-3", -3}, {"+4", 4}, {"$1F", 31}, {"$1f", 31}, {"%101", 5},
        {"abc", 0}, {"", 0}, {"7x", 7}, {"\t\n 8", 8}, {"- 5", 0}, {"%102", 2},
        {"$", 0}, {"-$10", -16}, {"2147483647", 2147483647}, {"4294967297", 1},
        {"08", 8}, {"1 2", 1},
    };
    for (const auto& c : cases)
        EXPECT_EQ(string_to_int(c.text), c.value) << '"' << c.text << '"';
}

TEST(string_mid, is_one_based_and_clamped)
{
    // Position 4 of "00:01:23:45" is the '0' after the first colon; a start at 11 leaves only "5".
    EXPECT_EQ(string_mid("00:01:23:45", 4, 2), "01");
    EXPECT_EQ(string_mid("00:01:23:45", 10, 2), "45");
    EXPECT_EQ(string_mid("00:01:23:45", 11, 2), "5");
    EXPECT_EQ(string_mid("abc", 4, 2), "");
    EXPECT_EQ(string_mid("", 1, 1), "");
}

TEST(two_digit_text, keeps_the_last_two_characters)
{
    struct case_t {
        std::int32_t value;
        const char* text;
    };
    const case_t cases[] = {
        {0, "00"}, {7, "07"}, {10, "10"}, {48, "48"}, {99, "99"}, {100, "00"}, {123, "23"}, {-5, "-5"}, {-12, "12"},
    };
    for (const auto& c : cases)
        EXPECT_EQ(two_digit_text(c.value), c.text) << c.value;
}

TEST(string_right_and_replace, behave_exactly)
{
    EXPECT_EQ(string_right("007", 2), "07");
    EXPECT_EQ(string_right("7", 2), "7");
    EXPECT_EQ(string_replace("$HH:$HH", "$HH", "01"), "01:01");
    // Matches are taken left to right without overlap: "aa" is replaced, the last 'a' stays.
    EXPECT_EQ(string_replace("aaa", "aa", "b"), "ba");
    EXPECT_EQ(string_replace("$hh", "$HH", "x"), "$hh") << "matching is case-sensitive";
    EXPECT_EQ(string_from_int(-2147483647 - 1), "-2147483648");
}

TEST(latin1_to_utf8, keeps_ascii_and_gives_two_bytes_above_it)
{
    struct case_t {
        std::string latin1;
        std::string utf8;
    };
    // The expected texts are in this file's UTF-8.
    const case_t cases[] = {
        {"", ""},
        {"user1 ~", "user1 ~"},
        {std::string("a\0\x7F", 3), std::string("a\0\x7F", 3)},
        {"\x80", "\xC2\x80"},
        {"caf\xE9", "café"},
        {"\xFC" "ber", "über"},
        {"\xA0\xBF\xC0\xFF", "\u00A0¿Àÿ"},
    };
    for (const auto& c : cases)
        EXPECT_EQ(latin1_to_utf8(c.latin1), c.utf8) << c.latin1;
}

TEST(utf8_to_latin1, gives_back_latin1_names_and_marks_what_latin1_lacks)
{
    struct case_t {
        std::string utf8;
        std::string latin1;
    };
    const case_t cases[] = {
        {"", ""},
        {"data/user1_run1.css", "data/user1_run1.css"},
        {"café_über", "caf\xE9_\xFC" "ber"},
        {"\u00A0¿Àÿ", "\xA0\xBF\xC0\xFF"},
        {"Профиль", "???????"},
        {"数据/a", "?" "?/a"},
        {"😀x", "?x"},
        // Bytes that are no UTF-8: a lone follow byte, a cut-off character.
        {"a\x80" "b", "a?b"},
        {"a\xC3", "a?"},
        {"\xC3(", "?("},
    };
    for (const auto& c : cases)
        EXPECT_EQ(utf8_to_latin1(c.utf8), c.latin1) << c.utf8;
    // Every nonzero byte must survive the trip to UTF-8 and back unchanged.
    for (int code = 1; code < 256; ++code) {
        const std::string one(1, static_cast<char>(code));
        EXPECT_EQ(utf8_to_latin1(latin1_to_utf8(one)), one) << code;
    }
}
