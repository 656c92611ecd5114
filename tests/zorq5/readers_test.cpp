// The reporter's readers one by one: text to Latin-1, the SMBIOS walk, PCI
// names, numbered folder names and lines, processor lists, the choice of
// graphics board.

#include "platform/files.h"
#include "tests/support/temp_folder.h"
#include "tests/zorq5/fixture_tree.h"
#include "tools/zorq5/graphics_info.h"
#include "tools/zorq5/latin1_line.h"
#include "tools/zorq5/pci_names.h"
#include "tools/zorq5/processor_info.h"
#include "tools/zorq5/smbios.h"
#include "tools/zorq5/text_files.h"

#include <gtest/gtest.h>

namespace {

TEST(latin1_line, converts_utf8_and_drops_control_characters)
{
    // A valid code point above 0xFF becomes one '?', but each byte of a broken, overlong or
    // surrogate sequence becomes its own '?'. Controls, C1 ones included, are dropped, and spaces
    // and tabs at either end are trimmed.
    struct {
        std::string utf8;
        std::string expected;
    } const rows[] = {
        {"Plain ASCII", "Plain ASCII"},
        {"Gen\xC3\xA8ve \xC3\xBF", "Gen\xE8ve \xFF"},      // within Latin-1
        {"10 \xE2\x82\xAC", "10 ?"},                      // the euro sign is not
        {"A\xF0\x9F\x98\x80" "B", "A?B"},                 // four-byte sequence
        {"bad \xFF byte", "bad ? byte"},                  // no UTF-8 at all
        {"cut \xC3", "cut ?"},                            // sequence cut short
        {"\xC3(", "?("},                                  // no continuation
        {"\xC0\xAF", "??"},                               // overlong "/"
        {"\xED\xA0\x80", "???"},                          // a surrogate
        {"one\r\nline\ttab\x7F", "onelinetab"},           // control characters
        {"C1\xC2\x85.", "C1."},                           // a C1 control (U+0085)
        {"  \t padded \n", "padded"},
        {"", ""},
    };
    // The input is streamed on failure so the row can be found.
    for (const auto& row : rows)
        EXPECT_EQ(to_latin1_line(row.utf8), row.expected) << row.utf8;
}

TEST(smbios, walks_the_table_past_strings_and_empty_slots)
{
    // The type-0 structure and its strings must be stepped over. In type 17 the size word is at
    // 0x0C and the speed word at 0x15. The first slot has size 0 and DIMM1 speed 0, so neither
    // counts. DIMM2 gives 2666 ahead of DIMM3's 3200, so the first module with both size and speed
    // wins, not the fastest. The type-4 word at 0x12 gives the external clock.
    const std::string table = smbios_structure(0, 0x18, {}, {"Vendor", "1.0"})
        + smbios_structure(17, 0x22, {{0x0C, 0}, {0x15, 2133}})                 // empty slot
        + smbios_structure(17, 0x22, {{0x0C, 4096}, {0x15, 0}}, {"DIMM1"})      // speed unknown
        + smbios_structure(17, 0x22, {{0x0C, 4096}, {0x15, 2666}}, {"DIMM2"})
        + smbios_structure(17, 0x22, {{0x0C, 4096}, {0x15, 3200}}, {"DIMM3"})
        + smbios_structure(4, 0x30, {{0x12, 133}}, {"CPU0"}) + smbios_end();
    const smbios_clocks clocks = parse_smbios_table(table);
    EXPECT_EQ(clocks.memory_speed, 2666u);
    EXPECT_EQ(clocks.external_clock, 133u);
}

TEST(smbios, damaged_or_short_tables_give_what_came_before)
{
    // Length 0x22 holds the speed word at 0x15; the structure below of length 0x10 ends before it.
    const std::string memory = smbios_structure(17, 0x22, {{0x0C, 4096}, {0x15, 2400}});
    const std::string processor = smbios_structure(4, 0x30, {{0x12, 100}});
    // A structure shorter than the field it would hold tells nothing.
    EXPECT_FALSE(parse_smbios_table(smbios_structure(17, 0x10, {{0x0C, 4096}})).memory_speed);
    // A length beyond the end stops the walk.
    std::string cut = processor + memory;
    // The processor stays whole, but only 10 bytes of the memory structure remain, whose header
    // still claims 0x22.
    cut.resize(processor.size() + 10);
    EXPECT_EQ(parse_smbios_table(cut).external_clock, 100u);
    EXPECT_FALSE(parse_smbios_table(cut).memory_speed);
    // A header length below 4 stops the walk.
    std::string bad_length = processor + memory;
    // Index 1 is the processor's own length byte, so the walk stops before the first structure and
    // both fields stay empty.
    bad_length[1] = 2;
    EXPECT_FALSE(parse_smbios_table(bad_length).external_clock);
    EXPECT_FALSE(parse_smbios_table(bad_length).memory_speed);
    // Strings without their closing 0 stop after the structure.
    std::string open_strings = processor.substr(0, 0x30) + "CPU";
    EXPECT_EQ(parse_smbios_table(open_strings).external_clock, 100u);
    // Nothing after the end-of-table structure counts.
    EXPECT_FALSE(parse_smbios_table(smbios_end() + memory).memory_speed);
    // An empty table and three bytes, too few for a 4-byte header, both give nothing.
    EXPECT_FALSE(parse_smbios_table("").memory_speed);
    EXPECT_FALSE(parse_smbios_table(std::string(3, '\x11')).external_clock);
}

TEST(pci_names, names_from_the_id_list_or_hex_ids)
{
    temp_folder folder;
    // Vendor lines start at column 0, device lines with one tab and subsystem lines with two. '#'
    // lines are skipped. From the "C" class line on, column-0 lines are not vendors, so abcd below
    // falls back to the hex form.
    put_file(folder.path(), "pci.ids",
             "# 8086  Not a vendor\n"
             "1002  Advanced Micro Devices, Inc. [AMD/ATI]\n"
             "\t73bf  Navi 21 [Radeon RX 6800/6800 XT / 6900 XT]\n"
             "\t\t1002 0e3a  Radeon RX 6900 XT\n"
             "10de  NVIDIA Corporation\n"
             "\t2504  GA106 [GeForce RTX 3060 Lite Hash Rate]\n"
             "C 03  Display controller\n"
             "\t2504  Not a device\n"
             "abcd  Not a vendor either\n");
    const auto list = folder.path() / "pci.ids";
    // The result is the vendor name, a space, then the device name.
    EXPECT_EQ(pci_device_name(list, 0x10de, 0x2504), "NVIDIA Corporation GA106 [GeForce RTX 3060 Lite Hash Rate]");
    EXPECT_EQ(pci_device_name(list, 0x1002, 0x73bf), "Advanced Micro Devices, Inc. [AMD/ATI] Navi 21 [Radeon RX 6800/6800 XT / 6900 XT]");
    // A subsystem id equal to a device id is no device.
    EXPECT_EQ(pci_device_name(list, 0x1002, 0x0e3a), "Advanced Micro Devices, Inc. [AMD/ATI] Device 0e3a");
    // A device of the next vendor does not belong to this one.
    EXPECT_EQ(pci_device_name(list, 0x1002, 0x2504), "Advanced Micro Devices, Inc. [AMD/ATI] Device 2504");
    // With no vendor match both ids are written as four lowercase hex digits.
    EXPECT_EQ(pci_device_name(list, 0xabcd, 0x0001), "PCI device abcd:0001");
    EXPECT_EQ(pci_device_name(list, 0x8086, 0x9a49), "PCI device 8086:9a49");
    // A missing list gives the same hex form rather than failing.
    EXPECT_EQ(pci_device_name(folder.path() / "missing.ids", 0x10de, 0x2504), "PCI device 10de:2504");
}

/// Comment lines of the id list, at least bytes long in all.
std::string comment_lines(std::size_t bytes)
{
    // About 57 bytes a line, repeated until the total reaches the asked size, so it may end up to
    // one line longer.
    const std::string line = "# a comment line of the id list, as its header has a few\n";
    std::string lines;
    while (lines.size() < bytes)
        lines += line;
    return lines;
}

TEST(pci_names, long_lists_are_read_to_their_own_bound_and_long_lines_to_the_line_bound)
{
    const std::string intel = "8086  Intel Corporation\n\tf1a8  SSD 660P Series\n";
    // Row one: the list has its own bound, larger than file_read_limit, so Intel past that bound
    // is still found. Row two: the comment fills exactly line_length_limit characters, and the
    // vendor text after it on the same line is discarded, not matched. Row three: the comments
    // alone fill pci_id_list_read_limit, so Intel lies past the list's bound and the hex form is
    // given.
    struct {
        const char* name;
        std::string list;
        std::string expected;
    } const rows[] = {
        // Today's list is 1.36 MB and Intel's devices lie past its first MiB.
        {"vendor past the bound of other files", comment_lines(file_read_limit + 1) + intel,
         "Intel Corporation SSD 660P Series"},
        // The rest of a line past the bound is skipped, not read as a line.
        {"line past the line bound", "#" + std::string(line_length_limit - 1, 'x') + "8086  Not a vendor\n" + intel,
         "Intel Corporation SSD 660P Series"},
        {"vendor past the list's own bound", comment_lines(pci_id_list_read_limit) + intel, "PCI device 8086:f1a8"},
    };
    for (const auto& row : rows) {
        SCOPED_TRACE(row.name);
        temp_folder folder;
        put_file(folder.path(), "pci.ids", row.list);
        // Each row writes a fresh list, so no row sees another's file.
        EXPECT_EQ(pci_device_name(folder.path() / "pci.ids", 0x8086, 0xf1a8), row.expected);
    }
}

TEST(text_files, numbered_names_and_lines)
{
    struct {
        const char* name;
        const char* prefix;
        bool expected;
    } const names[] = {
        {"card0", "card", true}, {"card10", "card", true}, {"cpu127", "cpu", true},
        {"card", "card", false},           // no number
        {"card0-HDMI-A-1", "card", false}, // a connector, not a card
        {"cpufreq", "cpu", false}, {"cpuidle", "cpu", false},
        {"renderD128", "card", false}, {"xcpu1", "cpu", false},
    };
    // A match needs the prefix, then at least one character, all of them digits: "card0-HDMI-A-1"
    // fails on the dash and "cpufreq" on letters.
    for (const auto& row : names)
        EXPECT_EQ(is_numbered_name(row.name, row.prefix), row.expected) << row.name;

    using lines = std::vector<std::string_view>;
    // Only '\n' splits, so "\r" stays on its line. A final newline adds no empty line, so "\n"
    // gives one empty line and "" gives none.
    EXPECT_EQ(split_lines(""), lines {});
    EXPECT_EQ(split_lines("a\n\nb"), (lines {"a", "", "b"}));
    EXPECT_EQ(split_lines("a\r\nb\n"), (lines {"a\r", "b"}));
    EXPECT_EQ(split_lines("\n"), lines {""});
}

TEST(processor_info, counts_cpu_lists)
{
    struct {
        const char* list;
        std::optional<unsigned> expected;
    } const rows[] = {
        {"0", 1u}, {"0-7", 8u}, {"0-3,8,10-11", 7u}, {"0-31,64-95", 64u},
        {"", std::nullopt}, {"x", std::nullopt}, {"7-3", std::nullopt}, {"0-", std::nullopt},
    };
    // Ranges count inclusively: "0-3,8,10-11" is 4 + 1 + 2 = 7. Empty text, a non-number, a
    // reversed range and an open range give nullopt.
    for (const auto& row : rows)
        EXPECT_EQ(count_cpu_list(row.list), row.expected) << row.list;
}

TEST(processor_info, cache_sizes_and_clock_fallbacks)
{
    temp_folder folder;
    const auto root = folder.path() / "root";
    // The model name is blank, and no cpuinfo_max_freq exists, so the clock must come from "cpu
    // MHz".
    put_file(root, "proc/cpuinfo", "processor\t: 0\nmodel name\t: \ncpu MHz\t\t: 3499.500\n");
    put_file(root, "sys/devices/system/cpu/cpu0/cache/index2/level", "2\n");
    put_file(root, "sys/devices/system/cpu/cpu0/cache/index2/size", "2M\n");
    // A cpufreq folder without the limit does not hide the fallback.
    put_file(root, "sys/devices/system/cpu/cpu0/cpufreq/scaling_governor", "powersave\n");
    const processor_info info = read_processor_info(root);
    // A blank model name is kept as an empty name, not as no name.
    EXPECT_EQ(info.name, "");
    // 3499.500 MHz is rounded to 3500.
    EXPECT_EQ(info.max_clock, "3500 MHz");
    // The index with level 2 gives "2M", written as "2 MB".
    EXPECT_EQ(info.cache_l2, "2 MB");
    // Without sys/devices/system/cpu/online there is no core count.
    EXPECT_FALSE(info.cores);
}

// There is no sys/class/drm, so the board is searched under sys/bus/pci/devices by class. The host
// bridge of class 0x06 is passed over for the display class 0x03.
TEST(graphics_info, finds_the_board_without_drm_and_prefers_told_memory)
{
    temp_folder folder;
    const auto root = folder.path() / "root";
    put_file(root, "usr/share/misc/pci.ids", "1002  AMD\n\t73bf  Navi 21\n");
    put_file(root, "sys/bus/pci/devices/0000:00:00.0/class", "0x060000\n");
    put_file(root, "sys/bus/pci/devices/0000:00:00.0/vendor", "0x1022\n");
    put_file(root, "sys/bus/pci/devices/0000:00:00.0/device", "0x1480\n");
    put_file(root, "sys/bus/pci/devices/0000:0b:00.0/class", "0x030000\n");
    put_file(root, "sys/bus/pci/devices/0000:0b:00.0/vendor", "0x1002\n");
    put_file(root, "sys/bus/pci/devices/0000:0b:00.0/device", "0x73bf\n");
    put_file(root, "sys/bus/pci/devices/0000:0b:00.0/mem_info_vram_total", "17163091968\n");
    put_file(root, "sys/bus/pci/devices/0000:0b:00.0/resource",
             "0x0000007800000000 0x0000007bffffffff 0x000000000014220c\n");
    const graphics_info info = read_graphics_info(root);
    EXPECT_EQ(info.board, "AMD Navi 21");
    // 17163091968 / 1048576 = 16368 MB from mem_info_vram_total, preferred over the resource range
    // 0x7800000000 to 0x7bffffffff, which spans 16384 MB.
    EXPECT_EQ(info.memory, "16368 MB");
    EXPECT_FALSE(info.dac); // only DRM lists the outputs
}

TEST(graphics_info, no_display_controller_tells_nothing)
{
    temp_folder folder;
    const auto root = folder.path() / "root";
    // Class byte 0x01 is not the display class, and no other device exists.
    put_file(root, "sys/bus/pci/devices/0000:00:02.0/class", "0x018000\n");
    put_file(root, "sys/bus/pci/devices/0000:00:02.0/vendor", "0x1af4\n");
    const graphics_info info = read_graphics_info(root);
    EXPECT_FALSE(info.board);
    EXPECT_FALSE(info.memory);
    EXPECT_FALSE(info.dac);
}

TEST(graphics_info, lists_every_analog_output_of_the_chosen_card)
{
    temp_folder folder;
    const auto root = folder.path() / "root";
    put_file(root, "sys/class/drm/card0/device/vendor", "0x10de\n");
    put_file(root, "sys/class/drm/card0/device/device", "0x0a65\n");
    put_file(root, "sys/class/drm/card0-DVI-I-1/status", "connected\n");
    put_file(root, "sys/class/drm/card0-HDMI-A-1/status", "connected\n");
    put_file(root, "sys/class/drm/card0-VGA-1/status", "disconnected\n");
    put_file(root, "sys/class/drm/card1-VGA-2/status", "connected\n"); // another card's
    const graphics_info info = read_graphics_info(root);
    EXPECT_EQ(info.board, "PCI device 10de:0a65");
    // Only card0's connectors count, analog ones only (DVI-I and VGA), whether connected or not.
    // HDMI is left out, and so is card1's VGA-2.
    EXPECT_EQ(info.dac, "Analog (DVI-I-1, VGA-1)");
    // card0 has no memory or resource file, so the memory fact stays empty.
    EXPECT_FALSE(info.memory);
}

} // namespace
