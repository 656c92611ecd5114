/*
 * Builds a byte substitution cipher from a seeded shuffle of 0..255 and applies it byte by byte in
 * either direction. Create fills enc from the permutation and dec as its inverse. cifraon runs
 * substitute over enc, and cifraoff runs it over dec.
 */
#include "profile/cipher.h"

#include "platform/random.h"

#include <numeric>
#include <utility>

namespace {

std::string substitute(const std::string& text, const std::array<std::int32_t, cipher_codes>& table)
{
    std::string out(text.size(), '\0');
    for (std::size_t i = 0; i < text.size(); ++i)
        out[i] = static_cast<char>(table[static_cast<unsigned char>(text[i])]);
    return out;
}

} // namespace

std::vector<std::int32_t> random_permutation(int n)
{
    std::vector<std::int32_t> p(static_cast<std::size_t>(n));
    std::iota(p.begin(), p.end(), 0);
    for (int i = 0; i + 1 < n; ++i) {
        std::int32_t j = rand_range(i, n - 1);
        std::swap(p[static_cast<std::size_t>(i)], p[static_cast<std::size_t>(j)]);
    }
    return p;
}

cifratura cifratura::Create(std::int32_t seed)
{
    seed_rnd(seed);
    cifratura c;
    std::vector<std::int32_t> p = random_permutation(cipher_codes);
    for (int i = 0; i < cipher_codes; ++i) {
        c.enc[static_cast<std::size_t>(i)] = p[static_cast<std::size_t>(i)];
        // Setting dec at enc's value makes the tables inverse: if p[65] is 200, then 65 enciphers
        // to 200 and 200 deciphers to 65.
        c.dec[static_cast<std::size_t>(p[static_cast<std::size_t>(i)])] = i;
    }
    return c;
}

std::string cifratura::cifraon(const std::string& text) const
{
    return substitute(text, enc);
}

std::string cifratura::cifraoff(const std::string& text) const
{
    return substitute(text, dec);
}
