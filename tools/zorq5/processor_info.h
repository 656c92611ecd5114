#pragma once
// The processor of a Linux machine, from /proc/cpuinfo and
// /sys/devices/system/cpu.

#include <filesystem>
#include <optional>
#include <string>

struct processor_info {
    std::optional<std::string> name;
    /// The highest clock of any logical processor, e.g. "4700 MHz".
    std::optional<std::string> max_clock;
    /// The number of logical processors online, e.g. "8".
    std::optional<std::string> cores;
    /// The level 2 cache of the first processor, e.g. "1280 KB".
    std::optional<std::string> cache_l2;
};

/// Reads the processor below root ("/" on the machine itself).
processor_info read_processor_info(const std::filesystem::path& root);

/// The number of processors in a list such as "0-3,8,10-11"; nullopt when
/// the list is malformed.
std::optional<unsigned> count_cpu_list(const std::string& list);
