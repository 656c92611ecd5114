#include "tools/zorq5/pci_names.h"

#include "platform/files.h"

#include <cstdio>
#include <optional>
#include <string_view>
#include <utility>

namespace {

std::string hex4(unsigned id)
{
    char text[8];
    std::snprintf(text, sizeof text, "%04x", id & 0xFFFFu);
    return text;
}

/// The name after "id  " when line (without its tabs) starts with that id.
std::optional<std::string> name_after_id(std::string_view line, const std::string& id)
{
    if (line.size() > id.size() + 2 && line.substr(0, id.size()) == id && line.substr(id.size(), 2) == "  ")
        return std::string(line.substr(id.size() + 2));
    return std::nullopt;
}

} // namespace

std::string pci_device_name(const std::filesystem::path& id_list, unsigned vendor, unsigned device)
{
    const std::string vendor_id = hex4(vendor);
    const std::string device_id = hex4(device);
    std::optional<std::string> vendor_name;
    std::optional<std::string> device_name;

    // Vendors come first, each followed by its devices (one tab) and their
    // subsystems (two tabs); the device classes ("C ...") close the list.
    stream list = read_file(id_list.string()).file;
    if (list)
        list->read_limit = pci_id_list_read_limit;
    while (list && !stream_eof(*list)) {
        const std::string line = stream_read_line(*list);
        if (line.empty() || line[0] == '#')
            continue;
        if (line[0] != '\t') {
            if (vendor_name || line.starts_with("C "))
                break;
            vendor_name = name_after_id(line, vendor_id);
        } else if (vendor_name && line.size() > 1 && line[1] != '\t') {
            device_name = name_after_id(std::string_view(line).substr(1), device_id);
            if (device_name)
                break;
        }
    }

    close_file(std::move(list));
    if (!vendor_name)
        return "PCI device " + vendor_id + ":" + device_id;
    return *vendor_name + " " + device_name.value_or("Device " + device_id);
}
