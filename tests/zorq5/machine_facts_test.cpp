// The reporter's 13 facts read from fixture trees that stand in for a laptop,
// a server and a machine that tells nothing.

#include "tests/support/temp_folder.h"
#include "tests/zorq5/fixture_machines.h"
#include "tests/zorq5/fixture_tree.h"
#include "tools/zorq5/machine_facts.h"

#include <gtest/gtest.h>

namespace {

// expected is a reference, so it must name facts that outlive cases, as the namespace-scope
// objects do.
struct fixture_case {
    const char* name;
    void (*make)(const std::filesystem::path& root);
    const machine_facts& expected;
};

// The 13 facts an empty root must give, one per item.
const machine_facts nothing_facts {
    "Not available", "Not available", "Not available", "Not available", "Not available", "Not available",
    "Not available", "Not available", "Not available", "Not available", "Not available", "Not available",
    "Not available"};

const fixture_case cases[] = {
    {"laptop", make_laptop, laptop_facts},
    {"server", make_server, server_facts},
    {"nothing", [](const std::filesystem::path&) {}, nothing_facts},
};

TEST(machine_facts, fixture_trees_give_the_13_facts_in_table_order)
{
    for (const fixture_case& c : cases) {
        SCOPED_TRACE(c.name);
        temp_folder folder;
        const auto root = folder.path() / "root";
        // The root is made before make runs, so even the nothing case reads an existing but empty
        // folder.
        std::filesystem::create_directories(root);
        c.make(root);
        const machine_facts facts = read_machine_facts(root);
        // Compared item by item, so a failure names the index of the wrong fact.
        for (std::size_t k = 0; k < facts.size(); ++k)
            EXPECT_EQ(facts[k], c.expected[k]) << "item " << k;
    }
}

TEST(machine_facts, values_are_single_latin1_lines)
{
    temp_folder folder;
    const auto root = folder.path() / "root";
    put_file(root, "sys/class/dmi/id/board_vendor", "  ACME\x01 \xE2\x82\xAC\tBoards\xFF  \n");
    put_file(root, "proc/cpuinfo", "model name\t: Caf\xC3\xA9\r\n");
    const machine_facts facts = read_machine_facts(root);
    // Traced: the padding is trimmed, \x01 and the tab are dropped, the three-byte euro sign
    // becomes one '?' and the lone \xFF another.
    EXPECT_EQ(facts[motherboard_vendor], "ACME ?Boards?");
    // The two UTF-8 bytes of e acute become the single Latin-1 byte 0xE9, and the \r\n is dropped.
    EXPECT_EQ(facts[processor_name], "Caf\xE9");
}

TEST(machine_facts, os_release_pretty_name_is_unquoted)
{
    struct {
        const char* text;
        const char* expected;
    } const rows[] = {
        {"PRETTY_NAME=\"Debian GNU/Linux 12 (bookworm)\"\n", "Debian GNU/Linux 12 (bookworm)"},
        {"NAME=x\nPRETTY_NAME='Fedora Linux 39'", "Fedora Linux 39"},
        {"PRETTY_NAME=Arch\n", "Arch"},
        {"PRETTY_NAME=\"Say \\\"hi\\\"\"\n", "Say \"hi\""},
        {"MY_PRETTY_NAME=\"no\"\nNAME=x\n", ""},
    };
    // The last row's key only ends in PRETTY_NAME, so it does not match and the result is empty.
    for (const auto& row : rows)
        EXPECT_EQ(os_release_pretty_name(row.text), row.expected) << row.text;
}

} // namespace
