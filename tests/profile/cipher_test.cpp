/*
 * Checks the profile cipher that cifratura::Create builds from profile_cipher_seed. enc must be a
 * permutation of the byte codes and dec its inverse. The tables must match fixed values and come
 * out the same whatever the shared generator drew before. Codes 0, 10 and 13 must map only among
 * themselves, and cifraon must replace each byte through enc alone. random_permutation is also
 * checked to hold each index once.
 */
#include "profile/cipher.h"

#include "platform/random.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <array>
#include <numeric>

namespace {

// Codes 0, 10 and 13 are NUL, LF and CR, the bytes at which a profile line ends or which the
// reader drops.
bool is_line_breaking(std::int32_t code)
{
    return code == 0 || code == 10 || code == 13;
}

// Since enc is a permutation, mapping these three codes into the same three leaves every other
// code an enciphered byte outside them.
bool keeps_line_breaks_among_themselves(const cifratura& c)
{
    return is_line_breaking(c.enc[0]) && is_line_breaking(c.enc[10]) && is_line_breaking(c.enc[13]);
}

std::string all_codes()
{
    std::string text;
    for (int c = 0; c < cipher_codes; ++c)
        text.push_back(static_cast<char>(c));
    return text;
}

} // namespace

TEST(cipher, tables_are_a_permutation_and_its_inverse)
{
    cifratura c = cifratura::Create(profile_cipher_seed);
    // Sorted enc equal to 0..cipher_codes-1 means each code occurs exactly once.
    std::array<std::int32_t, cipher_codes> sorted = c.enc;
    std::sort(sorted.begin(), sorted.end());
    std::array<std::int32_t, cipher_codes> identity {};
    std::iota(identity.begin(), identity.end(), 0);
    EXPECT_EQ(sorted, identity);
    for (int code = 0; code < cipher_codes; ++code)
        EXPECT_EQ(c.dec[static_cast<std::size_t>(c.enc[static_cast<std::size_t>(code)])], code);
}

TEST(cipher, known_answer_pins_the_profile_bytes)
{
    // Changing the generator, the range mapping, the shuffle or the seed
    // changes these, and every saved profile would stop reading back.
    const std::array<std::int32_t, 16> first {0, 220, 129, 178, 71, 99, 165, 33, 84, 77, 13, 16, 14, 10, 179, 19};
    const std::array<std::int32_t, 16> last {189, 162, 180, 100, 34, 134, 187, 181,
                                             245, 68, 223, 231, 86, 61, 59, 156};
    cifratura c = cifratura::Create(profile_cipher_seed);
    EXPECT_TRUE(std::equal(first.begin(), first.end(), c.enc.begin()));
    EXPECT_TRUE(std::equal(last.begin(), last.end(), c.enc.end() - 16));
}

TEST(cipher, seed_is_the_first_from_zero_that_keeps_line_breaks_among_themselves)
{
    EXPECT_TRUE(keeps_line_breaks_among_themselves(cifratura::Create(profile_cipher_seed)));
    // Every seed below profile_cipher_seed must break the rule, so the seed in use is the smallest
    // that keeps it.
    for (std::int32_t seed = 0; seed < profile_cipher_seed; ++seed) {
        // The shuffle's first draw is rand_range(0, 255) and becomes enc[0]
        // for good; most seeds fail on it without building the tables.
        seed_rnd(seed);
        // A seed whose first draw lands outside 0, 10 and 13 is skipped, since enc[0] would
        // already break the rule; the remaining seeds are built in full.
        if (!is_line_breaking(rand_range(0, cipher_codes - 1)))
            continue;
        ASSERT_FALSE(keeps_line_breaks_among_themselves(cifratura::Create(seed))) << seed;
    }
}

TEST(cipher, creates_equal_tables_whatever_was_drawn_before)
{
    cifratura first = cifratura::Create(profile_cipher_seed);
    cifratura second = cifratura::Create(profile_cipher_seed);
    // The draw after seed_rnd(12345) leaves the generator in another state, yet the third tables
    // must equal the first, so Create has to set the generator up itself.
    seed_rnd(12345);
    rand_range(0, 99);
    cifratura third = cifratura::Create(profile_cipher_seed);
    EXPECT_EQ(first.enc, second.enc);
    EXPECT_EQ(first.dec, second.dec);
    EXPECT_EQ(first.enc, third.enc);
    EXPECT_EQ(first.dec, third.dec);
}

TEST(cipher, round_trips_every_code_both_ways_and_keeps_lengths)
{
    cifratura c = cifratura::Create(profile_cipher_seed);
    // The empty text, every code once, a repeated byte, a name, and the line-breaking codes
    // together with 0xff.
    const std::string texts[] = {"", all_codes(), "aa", "user1", std::string("\0\xff\x0a\x0d", 4)};
    for (const std::string& text : texts) {
        EXPECT_EQ(c.cifraon(text).size(), text.size());
        EXPECT_EQ(c.cifraoff(c.cifraon(text)), text);
        EXPECT_EQ(c.cifraon(c.cifraoff(text)), text);
    }
}

TEST(cipher, is_a_fixed_substitution_without_chaining)
{
    cifratura c = cifratura::Create(profile_cipher_seed);
    // Two copies of every code: byte i must be enc[i mod cipher_codes], so equal bytes encipher
    // equally at any position and never depend on earlier bytes.
    std::string enciphered = c.cifraon(all_codes() + all_codes());
    for (std::size_t i = 0; i < enciphered.size(); ++i)
        EXPECT_EQ(static_cast<unsigned char>(enciphered[i]), c.enc[i % cipher_codes]) << i;
}

TEST(cipher, carried_codes_never_encipher_to_line_breaking_bytes)
{
    cifratura c = cifratura::Create(profile_cipher_seed);
    std::string carried;
    for (int code = 1; code < cipher_codes; ++code)
        if (code != 10 && code != 13)
            carried.push_back(static_cast<char>(code));
    // None of these may encipher to 0, 10 or 13, or an enciphered line would split where the
    // reader looks for line ends.
    for (char b : c.cifraon(carried))
        EXPECT_FALSE(is_line_breaking(static_cast<unsigned char>(b))) << static_cast<int>(static_cast<unsigned char>(b));
}

TEST(cipher, random_permutation_holds_each_index_once)
{
    // Sizes from one to a full byte range, each with its own seed; sorting must give exactly
    // 0..n-1.
    for (int n : {1, 2, 3, 10, 256}) {
        seed_rnd(n);
        std::vector<std::int32_t> p = random_permutation(n);
        std::sort(p.begin(), p.end());
        std::vector<std::int32_t> identity(static_cast<std::size_t>(n));
        std::iota(identity.begin(), identity.end(), 0);
        EXPECT_EQ(p, identity) << n;
    }
}
