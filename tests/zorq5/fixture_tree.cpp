#include "tests/zorq5/fixture_tree.h"

#include <fstream>

void put_file(const std::filesystem::path& root, const std::string& relative, const std::string& content)
{
    const auto path = root / relative;
    std::filesystem::create_directories(path.parent_path());
    std::ofstream(path, std::ios::binary) << content;
}

std::string smbios_structure(std::uint8_t type, std::uint8_t length,
                             std::initializer_list<std::pair<std::size_t, std::uint16_t>> words,
                             std::initializer_list<std::string> strings)
{
    std::string bytes(length, '\0');
    bytes[0] = static_cast<char>(type);
    bytes[1] = static_cast<char>(length);
    for (const auto& [offset, value] : words) {
        // Words go in little-endian order: 2133 (0x0855) puts 0x55 at offset and 0x08 at offset +
        // 1.
        bytes[offset] = static_cast<char>(value & 0xFF);
        bytes[offset + 1] = static_cast<char>(value >> 8);
    }
    for (const std::string& s : strings)
        bytes += s + '\0';
    // With no strings the set is still one empty string, so the structure ends in two zero bytes.
    if (strings.size() == 0)
        bytes += '\0';
    bytes += '\0';
    return bytes;
}

std::string smbios_end()
{
    return smbios_structure(127, 4, {});
}
