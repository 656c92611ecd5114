#pragma once
// Fixture trees that stand in for whole machines, and the facts that the
// reporter reads from each.

#include "tools/zorq5/machine_facts.h"

#include <filesystem>

/// A notebook with an Intel and an NVIDIA board; the firmware booted on the
/// Intel one, which DRM lists second.
void make_laptop(const std::filesystem::path& root);
/// A two-socket server: its board's graphics on a VGA port, no cpufreq,
/// os-release only under /usr/lib, a vendor name beyond ASCII.
void make_server(const std::filesystem::path& root);

/// What make_laptop's tree tells, in the order of sysinfo_items.
extern const machine_facts laptop_facts;
/// What make_server's tree tells, in the order of sysinfo_items.
extern const machine_facts server_facts;
