#pragma once
// Small trees of /proc, /sys and /etc files that stand in for a machine, and
// raw SMBIOS structures to put in them.

#include <cstdint>
#include <filesystem>
#include <initializer_list>
#include <string>
#include <utility>

/// Writes content to root/relative, making the folders on the way.
void put_file(const std::filesystem::path& root, const std::string& relative, const std::string& content);

/// One SMBIOS structure: a formatted area of length bytes (type and length in
/// its header, zeros elsewhere) with 16-bit words set at the given offsets,
/// then the strings, each ended by 0, and the closing 0.
std::string smbios_structure(std::uint8_t type, std::uint8_t length,
                             std::initializer_list<std::pair<std::size_t, std::uint16_t>> words,
                             std::initializer_list<std::string> strings = {});

/// The end-of-table structure.
std::string smbios_end();
