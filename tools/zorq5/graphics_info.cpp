/*
 * Finds the machine's graphics board below root and describes it. find_boards lists DRM cards
 * backed by a device with a readable vendor id, ordered by card number, or else PCI devices whose
 * class marks a display controller. read_graphics_info prefers the candidate whose boot_vga reads
 * "1", names it from its vendor and device ids through the pci.ids list, and reads its memory from
 * mem_info_vram_total or else the largest prefetchable memory window of its resource file. Analog
 * outputs are read only for DRM cards, from the connector folders that carry the card's name.
 */
#include "tools/zorq5/graphics_info.h"

#include "tools/zorq5/pci_names.h"
#include "tools/zorq5/text_files.h"

#include <algorithm>
#include <array>
#include <cstdlib>
#include <sstream>
#include <string_view>
#include <vector>

namespace fs = std::filesystem;

namespace {

constexpr unsigned long long bytes_per_mb = 1024 * 1024;
// Flags of a PCI resource line (include/linux/ioport.h).
constexpr unsigned long long resource_memory = 0x200;
constexpr unsigned long long resource_prefetchable = 0x2000;
// The first six lines of "resource" are the device's base address registers.
constexpr int base_address_registers = 6;
// PCI class files read like "0x030000"; a class code whose first byte is 0x03 is a display
// controller.
constexpr std::string_view display_class_prefix = "0x03";

/// DRM connector types that carry an analog signal.
constexpr std::array<std::string_view, 8> analog_connectors {
    "VGA-", "DVI-I-", "DVI-A-", "Composite-", "SVIDEO-", "Component-", "DIN-", "TV-"};

struct candidate {
    std::string drm_card; // "card0", or empty when found on the PCI bus
    fs::path device;      // the PCI device's folder
};

// strtoul with base 16 accepts the "0x" prefix of sysfs id files, so "0x10de" gives 0x10de. A
// missing file, or a line that does not start with a hex number, gives nullopt.
std::optional<unsigned> hex_id(const fs::path& file)
{
    const auto text = read_first_line(file);
    if (!text)
        return std::nullopt;
    char* end = nullptr;
    const unsigned long value = std::strtoul(text->c_str(), &end, 16);
    if (end == text->c_str())
        return std::nullopt;
    return static_cast<unsigned>(value);
}

// The error_code overload ends the loop at once on a missing or unreadable folder, so that folder
// yields an empty list instead of an exception. Sorting makes the result independent of the order
// in which the file system lists entries.
std::vector<fs::directory_entry> sorted_entries(const fs::path& folder)
{
    std::error_code error;
    std::vector<fs::directory_entry> entries;
    for (const auto& entry : fs::directory_iterator(folder, error))
        entries.push_back(entry);
    std::sort(entries.begin(), entries.end());
    return entries;
}

std::vector<candidate> find_boards(const fs::path& root)
{
    std::vector<candidate> boards;
    for (const auto& entry : sorted_entries(root / "sys/class/drm")) {
        const std::string name = entry.path().filename().string();
        // Only numbered card folders qualify, which leaves out connector folders such as
        // "card0-HDMI-A-1". The vendor check also drops cards whose device folder has no readable
        // id.
        if (is_numbered_name(name, "card") && hex_id(entry.path() / "device/vendor"))
            boards.push_back({name, entry.path() / "device"});
    }
    // card10 sorts before card2 by name.
    std::stable_sort(boards.begin(), boards.end(), [](const candidate& a, const candidate& b) {
        // Offset 4 skips "card", so "card10" compares as 10. Equal numbers keep their name order
        // because the sort is stable.
        return std::atoi(a.drm_card.c_str() + 4) < std::atoi(b.drm_card.c_str() + 4);
    });
    if (!boards.empty())
        return boards;
    // This PCI fallback runs only when no DRM card was found. Its candidates have an empty
    // drm_card, so no outputs are read for them.
    for (const auto& entry : sorted_entries(root / "sys/bus/pci/devices")) {
        const auto device_class = read_first_line(entry.path() / "class");
        if (device_class && device_class->starts_with(display_class_prefix))
            boards.push_back({"", entry.path()});
    }
    return boards;
}

std::string in_mb(unsigned long long bytes)
{
    // Integer division drops any remainder below a megabyte, so 268435455 bytes gives "255 MB".
    return std::to_string(bytes / bytes_per_mb) + " MB";
}

/// The largest prefetchable memory window of the device: on most boards the
/// graphics memory as the processor sees it.
std::optional<unsigned long long> largest_prefetchable_window(const fs::path& device)
{
    const auto text = read_whole_file(device / "resource");
    if (!text)
        return std::nullopt;
    std::istringstream lines(*text);
    std::optional<unsigned long long> largest;
    std::string line;
    for (int bar = 0; bar < base_address_registers && std::getline(lines, line); ++bar) {
        std::istringstream fields(line);
        unsigned long long start = 0, end = 0, flags = 0;
        // Fields are hexadecimal start, end and flags. Unused registers read as zeros and are
        // skipped by end <= start. For example, start 0xe0000000 and end 0xefffffff give
        // 0x10000000 bytes, which is 256 MB.
        if (!(fields >> std::hex >> start >> end >> flags) || end <= start)
            continue;
        if ((flags & resource_memory) && (flags & resource_prefetchable))
            largest = std::max(largest.value_or(0), end - start + 1);
    }
    return largest;
}

std::optional<std::string> read_memory(const fs::path& device)
{
    // amdgpu and some others tell the memory on the board itself.
    if (const auto vram = read_first_line(device / "mem_info_vram_total")) {
        const auto bytes = leading_number(*vram);
        // A zero or unparsable VRAM total falls through to the window in the resource file.
        if (bytes && *bytes > 0)
            return in_mb(*bytes);
    }
    if (const auto window = largest_prefetchable_window(device))
        return in_mb(*window);
    return std::nullopt;
}

std::optional<std::string> read_analog_outputs(const fs::path& root, const std::string& card)
{
    std::string outputs;
    for (const auto& entry : sorted_entries(root / "sys/class/drm")) {
        const std::string name = entry.path().filename().string();
        // The dash after the card name keeps "card1" from matching the connectors of "card10".
        if (!name.starts_with(card + "-"))
            continue;
        const std::string connector = name.substr(card.size() + 1);
        for (std::string_view type : analog_connectors) {
            if (connector.starts_with(type)) {
                // The connectors "card0-VGA-1" and "card0-DVI-I-1" give "VGA-1, DVI-I-1", and the
                // function then returns "Analog (VGA-1, DVI-I-1)".
                outputs += (outputs.empty() ? "" : ", ") + connector;
                break;
            }
        }
    }
    if (outputs.empty())
        return std::nullopt;
    return "Analog (" + outputs + ")";
}

} // namespace

graphics_info read_graphics_info(const fs::path& root)
{
    const std::vector<candidate> boards = find_boards(root);
    if (boards.empty())
        return {};
    auto chosen = std::find_if(boards.begin(), boards.end(), [](const candidate& c) {
        return read_first_line(c.device / "boot_vga") == "1";
    });
    // When no candidate reads "1" from boot_vga, the first in find_boards order is used.
    if (chosen == boards.end())
        chosen = boards.begin();

    graphics_info info;
    const auto vendor = hex_id(chosen->device / "vendor");
    const auto device = hex_id(chosen->device / "device");
    // Both ids are needed; if either is unreadable, board stays empty.
    if (vendor && device)
        info.board = pci_device_name(root / "usr/share/misc/pci.ids", *vendor, *device);
    info.memory = read_memory(chosen->device);
    if (!chosen->drm_card.empty())
        info.dac = read_analog_outputs(root, chosen->drm_card);
    return info;
}
