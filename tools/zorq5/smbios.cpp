/*
 * Walks the SMBIOS structure table to pick out two clocks. Each structure is a type and length
 * header, a formatted area of that length, then strings that end with two zero bytes.
 * parse_smbios_table keeps the first memory device speed and the first processor external clock
 * that read as known. It stops at the end-of-table type, at a length shorter than the header or
 * past the table, or at a missing string terminator.
 */
#include "tools/zorq5/smbios.h"

#include "tools/zorq5/text_files.h"

#include <cstdint>

namespace {

constexpr std::uint8_t processor_information = 4;
constexpr std::uint8_t memory_device = 17;
constexpr std::uint8_t end_of_table = 127;
constexpr std::size_t header_length = 4;

// Offsets within the formatted area of a structure.
constexpr std::size_t processor_external_clock = 0x12;
constexpr std::size_t memory_size = 0x0C;
constexpr std::size_t memory_speed = 0x15;
constexpr std::size_t memory_extended_speed = 0x54;

constexpr unsigned unknown_word = 0xFFFF; // "see the extended field" or unknown

unsigned word_at(std::string_view s, std::size_t at)
{
    // Fields are little-endian, so the bytes 0x40 0x0C give 0x0C40 = 3136.
    return static_cast<unsigned char>(s[at]) | (static_cast<unsigned>(static_cast<unsigned char>(s[at + 1])) << 8);
}

unsigned dword_at(std::string_view s, std::size_t at)
{
    return word_at(s, at) | (word_at(s, at + 2) << 16);
}

/// The memory device's speed in MT/s when it is installed and tells it.
std::optional<unsigned> memory_device_speed(std::string_view formatted)
{
    // A size word of 0 marks an empty memory slot. The speed word must also lie within the
    // structure's length.
    if (formatted.size() < memory_speed + 2 || word_at(formatted, memory_size) == 0)
        return std::nullopt;
    unsigned speed = word_at(formatted, memory_speed);
    // 0xFFFF sends the reader to the 32-bit extended speed at 0x54. A structure too short to hold
    // it counts as speed 0, which means unknown.
    if (speed == unknown_word)
        speed = formatted.size() >= memory_extended_speed + 4 ? dword_at(formatted, memory_extended_speed) : 0;
    if (speed == 0)
        return std::nullopt;
    return speed;
}

std::optional<unsigned> processor_clock(std::string_view formatted)
{
    if (formatted.size() < processor_external_clock + 2)
        return std::nullopt;
    const unsigned clock = word_at(formatted, processor_external_clock);
    if (clock == 0 || clock == unknown_word)
        return std::nullopt;
    return clock;
}

} // namespace

smbios_clocks parse_smbios_table(std::string_view table)
{
    smbios_clocks clocks;
    std::size_t at = 0;
    while (at + header_length <= table.size()) {
        const auto type = static_cast<std::uint8_t>(table[at]);
        const std::size_t length = static_cast<unsigned char>(table[at + 1]);
        // A length below the header size could keep the walk from moving forward, and one past the
        // table would read outside it, so either ends the walk.
        if (type == end_of_table || length < header_length || at + length > table.size())
            break;
        const std::string_view formatted = table.substr(at, length);
        // Later structures of the same type are skipped once a value is known. A device or
        // processor that reports no value leaves the field open for the next one.
        if (type == memory_device && !clocks.memory_speed)
            clocks.memory_speed = memory_device_speed(formatted);
        if (type == processor_information && !clocks.external_clock)
            clocks.external_clock = processor_clock(formatted);
        // The strings follow the formatted area and end with two 0 bytes.
        const std::size_t strings_end = table.find(std::string_view("\0\0", 2), at + length);
        if (strings_end == std::string_view::npos)
            break;
        at = strings_end + 2;
    }
    return clocks;
}

smbios_clocks read_smbios_clocks(const std::filesystem::path& root)
{
    const auto table = read_whole_file(root / "sys/firmware/dmi/tables/DMI");
    if (!table)
        return {};
    return parse_smbios_table(*table);
}
