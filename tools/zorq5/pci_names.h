#pragma once
// Names of PCI devices from the PCI id list (package pci.ids).

#include <filesystem>
#include <string>

/// "Vendor Device" as the id list names them, e.g. "Intel Corporation
/// TigerLake-LP GT2 [Iris Xe Graphics]". Ids the list lacks (or a missing
/// list) are written in hexadecimal instead.
std::string pci_device_name(const std::filesystem::path& id_list, unsigned vendor, unsigned device);
