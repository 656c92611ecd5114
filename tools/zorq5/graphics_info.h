#pragma once
// The graphics board of a Linux machine, from the DRM and PCI data under
// /sys: its name, its memory and the analog outputs its DAC drives.

#include <filesystem>
#include <optional>
#include <string>

struct graphics_info {
    std::optional<std::string> board;
    /// e.g. "8192 MB"
    std::optional<std::string> memory;
    /// e.g. "Analog (VGA-1)"; only DRM lists a board's outputs.
    std::optional<std::string> dac;
};

/// Reads the board below root ("/" on the machine itself): the DRM cards, or
/// the PCI display controllers when no DRM driver is loaded; the board that
/// the firmware booted on (boot_vga) is preferred, else the first.
graphics_info read_graphics_info(const std::filesystem::path& root);
