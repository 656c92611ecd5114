// The reporter where the machine's files are no regular files, or hold values
// far longer than any real one: it never blocks, grows or takes a terminal,
// such a file tells nothing, and the report it writes holds all 13 items
// within what the benchmark reads.

#include "platform/files.h"
#include "tests/support/hang_watchdog.h"
#include "tests/support/non_regular_files.h"
#include "tests/support/temp_folder.h"
#include "tests/zorq5/fixture_machines.h"
#include "tests/zorq5/fixture_tree.h"
#include "tests/zorq5/report_reading.h"
#include "tools/zorq5/machine_facts.h"
#include "tools/zorq5/report_file.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <fcntl.h>
#include <string>
#include <sys/wait.h>
#include <unistd.h>
#include <utility>
#include <vector>

namespace {

/// A file or folder of the laptop's tree, and the facts that change when it
/// tells nothing.
struct input_place {
    const char* file;
    std::vector<std::pair<sysinfo_id, std::string>> changed;
};

const std::string nothing(not_available);

const input_place places[] = {
    {"etc/os-release", {{os_name, "Linux 6.5.0-28-generic"}}},
    {"proc/sys/kernel/osrelease", {{os_name, "Ubuntu 22.04.4 LTS"}}},
    {"proc/meminfo", {{ram_size, nothing}}},
    {"proc/cpuinfo", {{processor_name, nothing}}},
    {"sys/firmware/dmi/tables/DMI", {{ram_frequency, nothing}, {multiplier_frequency, nothing}}},
    {"sys/class/dmi/id/board_vendor", {{motherboard_vendor, nothing}}},
    {"sys/devices/system/cpu/online", {{detected_cores, nothing}}},
    {"sys/devices/system/cpu/cpu5/cpufreq/cpuinfo_max_freq", {{processor_frequency, "4200 MHz"}}},
    {"sys/devices/system/cpu/cpu0/cache/index2/size", {{cache_l2_size, nothing}}},
    {"sys/devices/system/cpu/cpu0/cache", {{cache_l2_size, nothing}}}, // a folder it walks
    {"sys/class/drm/card1/device/resource", {{graphics_memory, nothing}}},
    {"usr/share/misc/pci.ids", {{graphics_board, "PCI device 8086:9a49"}}},
};

machine_facts laptop_facts_without(const input_place& place)
{
    machine_facts facts = laptop_facts;
    for (const auto& [item, value] : place.changed)
        facts[item] = value;
    return facts;
}

class non_regular_input : public ::testing::TestWithParam<non_regular_case> {};

TEST_P(non_regular_input, tells_nothing_at_once_and_leaves_the_other_facts)
{
    for (const input_place& place : places) {
        SCOPED_TRACE(place.file);
        temp_folder folder;
        const auto root = folder.path() / "root";
        make_laptop(root);
        std::filesystem::remove_all(root / place.file);
        ASSERT_NO_FATAL_FAILURE(make_non_regular_file(GetParam().kind, root / place.file));
        machine_facts facts;
        {
            hang_watchdog watchdog(std::string("reading a ") + GetParam().name + " at " + place.file);
            facts = read_machine_facts(root);
        }
        const machine_facts expected = laptop_facts_without(place);
        for (std::size_t k = 0; k < facts.size(); ++k)
            EXPECT_EQ(facts[k], expected[k]) << "item " << k;
    }
}

INSTANTIATE_TEST_SUITE_P(kinds, non_regular_input, ::testing::ValuesIn(non_regular_cases), non_regular_case_name);

TEST(terminal_input, never_becomes_the_controlling_terminal)
{
    const int master = posix_openpt(O_RDWR | O_NOCTTY);
    ASSERT_GE(master, 0);
    ASSERT_EQ(grantpt(master), 0);
    ASSERT_EQ(unlockpt(master), 0);
    const std::string terminal = ptsname(master);
    temp_folder folder;
    const auto root = folder.path() / "root";
    make_laptop(root);
    for (const input_place& place : places) {
        std::filesystem::remove_all(root / place.file);
        std::filesystem::create_symlink(terminal, root / place.file);
    }

    const pid_t child = fork();
    if (child == 0) {
        // A session of its own without a terminal, as the reporter runs when
        // the benchmark starts it from a desktop: the first terminal it opened
        // without O_NOCTTY would become its controlling terminal.
        setsid();
        // A read that waits for the terminal ends the child instead.
        alarm(static_cast<unsigned>(hang_watchdog::default_limit.count()));
        read_machine_facts(root);
        _exit(open("/dev/tty", O_RDONLY | O_NOCTTY) >= 0 ? 1 : 0);
    }
    int status = 0;
    ASSERT_EQ(waitpid(child, &status, 0), child);
    close(master);
    ASSERT_TRUE(WIFEXITED(status)) << "the reading waited on the terminal (status " << status << ")";
    EXPECT_EQ(WEXITSTATUS(status), 0) << "the terminal became the controlling terminal";
}

TEST(long_values, are_cut_at_the_line_bound_and_the_report_keeps_all_13_items)
{
    // Three megabytes of "e acute" in UTF-8, one byte each in Latin-1: the
    // cut falls after the conversion, at line_length_limit characters.
    constexpr std::size_t long_value_bytes = 3 << 20;
    std::string long_value;
    while (long_value.size() < long_value_bytes)
        long_value += "\xC3\xA9";
    const std::string cut_value(line_length_limit, '\xE9');

    temp_folder folder;
    const auto root = folder.path() / "root";
    make_laptop(root);
    // Read whole (os-release) and by its first line (a /sys attribute).
    put_file(root, "etc/os-release", "NAME=Long\nPRETTY_NAME=" + long_value + "\nID=long\n");
    put_file(root, "sys/class/dmi/id/board_vendor", long_value + "\n");
    {
        hang_watchdog watchdog("reporting values of three megabytes");
        ASSERT_TRUE(write_system_report("data", read_machine_facts(root)));
    }

    machine_facts expected = laptop_facts;
    expected[os_name] = cut_value;
    expected[motherboard_vendor] = cut_value;
    const sysinfo_found found = read_report_back("data/system.zorq");
    for (std::size_t k = 0; k < found.size(); ++k) {
        ASSERT_TRUE(found[k]) << "item " << k << " is missing from the report";
        // Compared whole, but only sizes printed: the values are 64 KB long.
        EXPECT_TRUE(*found[k] == expected[k])
            << "item " << k << ": " << found[k]->size() << " bytes, expected " << expected[k].size();
    }
}

} // namespace
