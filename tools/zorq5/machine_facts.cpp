/*
 * Gathers the report's facts. The graphics, processor and SMBIOS readers run first, then the
 * os-release, meminfo and DMI board files are read here, and each value lands in the slot of its
 * item. Every value then passes through to_latin1_line, and any value that is missing or becomes
 * empty is set to not_available.
 */
#include "tools/zorq5/machine_facts.h"

#include "tools/zorq5/graphics_info.h"
#include "tools/zorq5/latin1_line.h"
#include "tools/zorq5/processor_info.h"
#include "tools/zorq5/smbios.h"
#include "tools/zorq5/text_files.h"

#include <optional>

namespace fs = std::filesystem;

namespace {

constexpr unsigned long long kb_per_mb = 1024;

std::optional<std::string> read_os_name(const fs::path& root)
{
    // /usr/lib/os-release stands in where /etc has none (os-release(5)).
    auto os_release = read_whole_file(root / "etc/os-release");
    if (!os_release)
        os_release = read_whole_file(root / "usr/lib/os-release");
    const std::string pretty = os_release ? os_release_pretty_name(*os_release) : "";
    // The kernel's release as uname reports it.
    const auto kernel = read_first_line(root / "proc/sys/kernel/osrelease");

    // "Ubuntu 22.04 LTS" with kernel "6.5.0" gives "Ubuntu 22.04 LTS, Linux 6.5.0". The kernel
    // alone gives "Linux 6.5.0", and the name alone gives the name.
    if (pretty.empty() && !kernel)
        return std::nullopt;
    if (!kernel)
        return pretty;
    const std::string linux_release = "Linux " + *kernel;
    return pretty.empty() ? linux_release : pretty + ", " + linux_release;
}

std::optional<std::string> read_physical_memory(const fs::path& root)
{
    const auto meminfo = read_whole_file(root / "proc/meminfo");
    const auto total = meminfo ? find_keyed_value(*meminfo, "MemTotal") : std::nullopt;
    const auto kb = total ? leading_number(*total) : std::nullopt;
    if (!kb)
        return std::nullopt;
    // MemTotal is in kB, so 16318480 gives 15936 MB, with the remainder dropped.
    return std::to_string(*kb / kb_per_mb) + " MB";
}

std::optional<std::string> with_unit(const std::optional<unsigned>& value, const char* unit)
{
    if (!value)
        return std::nullopt;
    return std::to_string(*value) + unit;
}

} // namespace

std::string os_release_pretty_name(std::string_view os_release)
{
    constexpr std::string_view key = "PRETTY_NAME=";
    // The first PRETTY_NAME line wins. Without one, the result is empty, and read_os_name then
    // falls back to the kernel alone.
    for (const std::string_view line : split_lines(os_release)) {
        if (!line.starts_with(key))
            continue;
        std::string_view value = line.substr(key.size());
        // Quotes are stripped only when the first and last characters are the same quote, so
        // "\"Debian\"" gives Debian while a mismatched pair stays as written.
        if (value.size() >= 2 && (value.front() == '"' || value.front() == '\'') && value.back() == value.front())
            value = value.substr(1, value.size() - 2);
        // Shell-style escapes: a backslash keeps the next character.
        std::string text;
        for (std::size_t i = 0; i < value.size(); ++i) {
            // "a\\\"b" gives a"b. A backslash at the very end has no next character and is kept.
            if (value[i] == '\\' && i + 1 < value.size())
                ++i;
            text.push_back(value[i]);
        }
        return text;
    }
    return {};
}

machine_facts read_machine_facts(const fs::path& root)
{
    const graphics_info graphics = read_graphics_info(root);
    const processor_info processor = read_processor_info(root);
    const smbios_clocks clocks = read_smbios_clocks(root);
    const fs::path board = root / "sys/class/dmi/id";

    // The array is indexed by the item enumerators, so each fact lands at the same position its
    // label has in sysinfo_items. Any slot not set here stays nullopt.
    std::array<std::optional<std::string>, sysinfo_item_count> raw;
    raw[graphics_board] = graphics.board;
    raw[graphics_memory] = graphics.memory;
    raw[graphics_frequency] = graphics.dac;
    raw[os_name] = read_os_name(root);
    raw[ram_size] = read_physical_memory(root);
    raw[ram_frequency] = with_unit(clocks.memory_speed, " MT/s");
    raw[motherboard_vendor] = read_first_line(board / "board_vendor");
    raw[motherboard_model] = read_first_line(board / "board_name");
    raw[processor_name] = processor.name;
    raw[processor_frequency] = processor.max_clock;
    raw[detected_cores] = processor.cores;
    raw[multiplier_frequency] = with_unit(clocks.external_clock, " MHz");
    raw[cache_l2_size] = processor.cache_l2;

    machine_facts facts;
    for (std::size_t k = 0; k < facts.size(); ++k) {
        // Conversion comes before the emptiness test, so a value made only of blanks or control
        // characters also becomes not_available.
        facts[k] = raw[k] ? to_latin1_line(*raw[k]) : std::string();
        if (facts[k].empty())
            facts[k] = not_available;
    }
    return facts;
}
