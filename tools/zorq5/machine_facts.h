#pragma once
// The facts of the system report, one per item, read from a Linux machine:
// each one line of Latin-1, "Not available" for what the machine does not
// tell.

#include "sysinfo/sysinfo_items.h"

#include <array>
#include <filesystem>
#include <string>
#include <string_view>

constexpr std::string_view not_available = "Not available";

using machine_facts = std::array<std::string, sysinfo_item_count>;

/// Reads the facts below root ("/" on the machine itself; a fixture tree in
/// tests), in the order of sysinfo_items.
machine_facts read_machine_facts(const std::filesystem::path& root);

/// The PRETTY_NAME of an os-release text, unquoted.
std::string os_release_pretty_name(std::string_view os_release);
