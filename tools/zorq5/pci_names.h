#pragma once
// Names of PCI devices from the PCI id list (package pci.ids).

#include <cstdint>
#include <filesystem>
#include <string>

/// Bytes of the id list read at most. The list is 1.36 MB (2023) and grows
/// by tens of kilobytes a year; Intel's devices lie past its first MiB, so it
/// cannot share the bound of the other files read. Its lines are read one at
/// a time, so the bound costs no memory.
inline constexpr std::uint64_t pci_id_list_read_limit = 8 << 20;

/// "Vendor Device" as the id list names them, e.g. "Intel Corporation
/// TigerLake-LP GT2 [Iris Xe Graphics]". Ids the list lacks (or a missing
/// list) are written in hexadecimal instead.
std::string pci_device_name(const std::filesystem::path& id_list, unsigned vendor, unsigned device);
