/*
 * Builds two fake machine trees under a given root, a laptop and a server, holding the files a
 * hardware probe reads: PCI names, drm cards and connectors, OS release, memory, SMBIOS tables,
 * board names, cpuinfo, cpufreq and caches. Each tree is written file by file with put_file, and
 * the DMI table is assembled from smbios_structure pieces closed by smbios_end. laptop_facts and
 * server_facts hold the texts expected from each tree, so every value in a maker function pairs
 * with one expected string. Both trees share the same PCI id list.
 */
#include "tests/zorq5/fixture_machines.h"

#include "tests/zorq5/fixture_tree.h"

#include <string>

namespace {

// Vendor lines start at column 0, device lines carry one tab and subsystem lines two; a class
// section follows at the end.
const std::string pci_id_list =
    "#\tList of PCI ID's\n"
    "\n"
    "10de  NVIDIA Corporation\n"
    "\t1f95  TU117M [GeForce GTX 1650 Ti Mobile]\n"
    "1a03  ASPEED Technology, Inc.\n"
    "\t1150  AST1150 PCI-to-PCI Bridge\n"
    "\t2000  ASPEED Graphics Family\n"
    "\t\t15d9 0832  X10SRL-F\n"
    "8086  Intel Corporation\n"
    "\t9a49  TigerLake-LP GT2 [Iris Xe Graphics]\n"
    "\t\t17aa 22d8  ThinkPad X1 Carbon Gen 9\n"
    "C 03  Display controller\n"
    "\t00  VGA compatible controller\n";

// An all-zero resource line stands for an unused entry. It keeps the lines after it at their
// positions.
const std::string no_resource = "0x0000000000000000 0x0000000000000000 0x0000000000000000\n";

} // namespace

void make_laptop(const std::filesystem::path& root)
{
    put_file(root, "usr/share/misc/pci.ids", pci_id_list);
    put_file(root, "sys/class/drm/version", "drm 1.1.0 20060810\n");
    put_file(root, "sys/class/drm/card0/device/vendor", "0x10de\n");
    put_file(root, "sys/class/drm/card0/device/device", "0x1f95\n");
    // Of the two cards only card1 is marked as the boot display. laptop_facts names card1's vendor
    // and device from the list, not card0's.
    put_file(root, "sys/class/drm/card0/device/boot_vga", "0\n");
    put_file(root, "sys/class/drm/card0-DP-1/status", "disconnected\n");
    put_file(root, "sys/class/drm/card1/device/vendor", "0x8086\n");
    put_file(root, "sys/class/drm/card1/device/device", "0x9a49\n");
    put_file(root, "sys/class/drm/card1/device/boot_vga", "1\n");
    // The 256 MB aperture is the largest prefetchable BAR; the 16 GB window
    // on the eighth line is no BAR of the device and must not count.
    put_file(root, "sys/class/drm/card1/device/resource",
             "0x00000000a0000000 0x00000000a0ffffff 0x0000000000140204\n" + no_resource
                 + "0x0000000090000000 0x000000009fffffff 0x000000000014220c\n" + no_resource
                 + "0x0000000000004000 0x000000000000403f 0x0000000000040101\n" + no_resource
                 + "0x00000000000c0000 0x00000000000dffff 0x0000000000000212\n"
                 + "0x0000000400000000 0x00000007ffffffff 0x000000000014220c\n");
    // Here the connected connector is eDP-1, yet laptop_facts expects "Not available" for the
    // display output.
    put_file(root, "sys/class/drm/card1-eDP-1/status", "connected\n");
    put_file(root, "sys/class/drm/card1-HDMI-A-1/status", "disconnected\n");
    put_file(root, "sys/class/drm/renderD128/dev", "226:128\n");

    put_file(root, "etc/os-release", "NAME=\"Ubuntu\"\nVERSION_ID=\"22.04\"\nPRETTY_NAME=\"Ubuntu 22.04.4 LTS\"\nID=ubuntu\n");
    put_file(root, "proc/sys/kernel/osrelease", "6.5.0-28-generic\n");
    // 16,106,848 kB / 1024 truncates to the expected "15729 MB".
    put_file(root, "proc/meminfo", "MemTotal:       16106848 kB\nMemFree:         9262764 kB\n");
    // An empty slot (size 0) that still names a speed, then the installed module.
    put_file(root, "sys/firmware/dmi/tables/DMI",
             smbios_structure(0, 0x18, {}, {"LENOVO"})
                 + smbios_structure(4, 0x30, {{0x12, 100}, {0x14, 4700}}, {"U3E1", "Intel(R) Corporation"})
                 + smbios_structure(17, 0x28, {{0x0C, 0}, {0x15, 2400}}, {"ChannelA-DIMM0"})
                 + smbios_structure(17, 0x28, {{0x0C, 8192}, {0x15, 3200}}, {"ChannelA-DIMM1", "Samsung"})
                 + smbios_end());
    put_file(root, "sys/class/dmi/id/board_vendor", "LENOVO\n");
    put_file(root, "sys/class/dmi/id/board_name", "20XWCTO1WW\n");

    std::string cpuinfo;
    for (int cpu = 0; cpu < 8; ++cpu) {
        // Every processor reports 1800 MHz here, so the expected "4700 MHz" cannot come from these
        // lines.
        cpuinfo += "processor\t: " + std::to_string(cpu) + "\nvendor_id\t: GenuineIntel\n"
                   "model name\t: 11th Gen Intel(R) Core(TM) i7-1165G7 @ 2.80GHz\ncpu MHz\t\t: 1800.000\n\n";
        // The favoured cores reach the highest clock.
        put_file(root, "sys/devices/system/cpu/cpu" + std::to_string(cpu) + "/cpufreq/cpuinfo_max_freq",
                 cpu == 5 ? "4700000\n" : "4200000\n");
    }
    put_file(root, "proc/cpuinfo", cpuinfo);
    // The range 0-7 gives the expected core count of 8.
    put_file(root, "sys/devices/system/cpu/online", "0-7\n");
    put_file(root, "sys/devices/system/cpu/cpu0/cache/index0/level", "1\n");
    put_file(root, "sys/devices/system/cpu/cpu0/cache/index0/size", "48K\n");
    put_file(root, "sys/devices/system/cpu/cpu0/cache/index1/level", "1\n");
    put_file(root, "sys/devices/system/cpu/cpu0/cache/index1/size", "32K\n");
    // Level-1, level-2 and level-3 caches are all present; laptop_facts expects the level-2 size,
    // "1280 KB".
    put_file(root, "sys/devices/system/cpu/cpu0/cache/index2/level", "2\n");
    put_file(root, "sys/devices/system/cpu/cpu0/cache/index2/size", "1280K\n");
    put_file(root, "sys/devices/system/cpu/cpu0/cache/index3/level", "3\n");
    put_file(root, "sys/devices/system/cpu/cpu0/cache/index3/size", "12288K\n");
}

void make_server(const std::filesystem::path& root)
{
    put_file(root, "usr/share/misc/pci.ids", pci_id_list);
    // The server's single card has no boot_vga file.
    put_file(root, "sys/class/drm/card0/device/vendor", "0x1a03\n");
    put_file(root, "sys/class/drm/card0/device/device", "0x2000\n");
    // The first range spans 16 MB and the second 128 KB; server_facts expects "16 MB".
    put_file(root, "sys/class/drm/card0/device/resource",
             "0x00000000f6000000 0x00000000f6ffffff 0x0000000000042208\n"
             "0x00000000f7000000 0x00000000f701ffff 0x0000000000040200\n"
                 + no_resource);
    put_file(root, "sys/class/drm/card0-VGA-1/status", "connected\n");

    // This os-release sits under usr/lib and quotes with single quotes, which the expected text
    // drops.
    put_file(root, "usr/lib/os-release", "NAME='Rocky Linux'\nPRETTY_NAME='Rocky Linux 9.3 (Blue Onyx)'\n");
    put_file(root, "proc/sys/kernel/osrelease", "5.14.0-362.8.1.el9_3.x86_64\n");
    put_file(root, "proc/meminfo", "MemTotal:       263842844 kB\n");
    // A speed beyond 16 bits' worth is told in the extended field (SMBIOS 3.3).
    put_file(root, "sys/firmware/dmi/tables/DMI",
             smbios_structure(4, 0x30, {{0x12, 0}}, {"CPU1"}) + smbios_structure(4, 0x30, {{0x12, 100}}, {"CPU2"})
                 + smbios_structure(17, 0x5C, {{0x0C, 0x7FFF}, {0x15, 0xFFFF}, {0x54, 4800}}, {"P1-DIMMA1"})
                 + smbios_end());
    // The vendor is written with two-byte sequences, and server_facts expects one byte for each.
    put_file(root, "sys/class/dmi/id/board_vendor", "Soci\xC3\xA9t\xC3\xA9 Informatique\n");
    put_file(root, "sys/class/dmi/id/board_name", "X12DPi-NT6\n");

    put_file(root, "proc/cpuinfo",
             "processor\t: 0\nmodel name\t: Intel(R) Xeon(R) Gold 6338 CPU @ 2.00GHz\ncpu MHz\t\t: 2593.906\n\n"
             "processor\t: 1\nmodel name\t: Intel(R) Xeon(R) Gold 6338 CPU @ 2.00GHz\ncpu MHz\t\t: 800.000\n");
    // Two ranges of 32 CPUs each give the expected "64".
    put_file(root, "sys/devices/system/cpu/online", "0-31,64-95\n");
    put_file(root, "sys/devices/system/cpu/cpu0/cache/index2/level", "2\n");
    put_file(root, "sys/devices/system/cpu/cpu0/cache/index2/size", "2048K\n");
}

// Derived from make_laptop: card1's names, the 256 MB range, pretty name plus kernel, 15729 MB,
// the installed module's 3200, the board files, the 4700 peak, eight online CPUs, the 100 clock
// and the level-2 cache.
const machine_facts laptop_facts {
    "Intel Corporation TigerLake-LP GT2 [Iris Xe Graphics]", "256 MB", "Not available",
    "Ubuntu 22.04.4 LTS, Linux 6.5.0-28-generic", "15729 MB", "3200 MT/s", "LENOVO", "20XWCTO1WW",
    "11th Gen Intel(R) Core(TM) i7-1165G7 @ 2.80GHz", "4700 MHz", "8", "100 MHz", "1280 KB"};

// Derived from make_server: card0's names, the 16 MB range, the connected VGA-1, 257,659 MB from
// 263,842,844 kB / 1024, the extended 4800 speed, 64 online CPUs and the 2048 KB level-2 cache.
const machine_facts server_facts {
    "ASPEED Technology, Inc. ASPEED Graphics Family", "16 MB", "Analog (VGA-1)",
    "Rocky Linux 9.3 (Blue Onyx), Linux 5.14.0-362.8.1.el9_3.x86_64", "257659 MB", "4800 MT/s",
    "Soci\xE9t\xE9 Informatique", "X12DPi-NT6", "Intel(R) Xeon(R) Gold 6338 CPU @ 2.00GHz", "2594 MHz", "64",
    "100 MHz", "2048 KB"};
