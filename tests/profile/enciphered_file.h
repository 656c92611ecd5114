#pragma once
// The bytes a profile file of these plaintext lines holds: each line
// enciphered with the profile cipher and ended by CR LF.

#include "profile/cipher.h"

#include <string>
#include <vector>

inline std::string enciphered_file(const std::vector<std::string>& lines)
{
    const cifratura c = cifratura::Create(profile_cipher_seed);
    std::string bytes;
    for (const std::string& line : lines)
        bytes += c.cifraon(line) + "\r\n";
    return bytes;
}
