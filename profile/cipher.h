#pragma once
// The profile cipher: a fixed substitution of the byte codes 0..255, built
// from the one seeded generator so that both windowed programs hold the same
// tables. Every line of a result profile passes through it on disk.

#include <array>
#include <cstdint>
#include <string>
#include <vector>

/// Decides the permutation, and with it the bytes of every profile file. The
/// first seed from 0 upward whose permutation maps the codes 0, 10 and 13
/// among themselves, so that an enciphered line never ends early or loses a
/// byte when it is read back.
inline constexpr std::int32_t profile_cipher_seed = 2793815;

inline constexpr int cipher_codes = 256;

class cifratura {
public:
    /// enc[c] is the code that c becomes when enciphered; dec is its inverse.
    std::array<std::int32_t, cipher_codes> enc {};
    std::array<std::int32_t, cipher_codes> dec {};

    /// A cipher drawn from the generator after reseeding it with seed.
    static cifratura Create(std::int32_t seed);

    /// The text with every byte c replaced by enc[c]; same length.
    std::string cifraon(const std::string& text) const;
    /// The text with every byte c replaced by dec[c]; same length.
    std::string cifraoff(const std::string& text) const;

private:
    cifratura() = default;
};

/// A permutation of 0..n-1 by the upward Fisher-Yates shuffle: for
/// i = 0..n-2, swap p[i] with p[rand_range(i, n-1)]. The loop order and the
/// bounds of each draw are part of the profile format.
std::vector<std::int32_t> random_permutation(int n);
