#pragma once
// Clocks from the machine's SMBIOS structure table (on Linux
// /sys/firmware/dmi/tables/DMI, readable by root only on most systems).

#include <filesystem>
#include <optional>
#include <string_view>

struct smbios_clocks {
    /// Speed of the first installed memory device that knows it, in MT/s (type 17).
    std::optional<unsigned> memory_speed;
    /// External clock of the first processor that knows it, in MHz (type 4).
    std::optional<unsigned> external_clock;
};

/// Walks the raw structure table; a damaged table yields what was read before the damage.
smbios_clocks parse_smbios_table(std::string_view table);

/// The table below root ("/" on the machine itself); nothing when unreadable.
smbios_clocks read_smbios_clocks(const std::filesystem::path& root);
