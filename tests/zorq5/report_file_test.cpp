// Writing the report: all 26 lines, in place at once, within what the
// benchmark reads, nothing without data/.

#include "platform/files.h"
#include "tests/support/temp_folder.h"
#include "tests/zorq5/report_reading.h"
#include "tools/zorq5/report_file.h"

#include <gtest/gtest.h>

#include <sys/resource.h>
#include <sys/wait.h>
#include <unistd.h>

namespace {

// A distinct value per item, so a value written under the wrong label shows.
machine_facts numbered_facts()
{
    machine_facts facts;
    for (std::size_t k = 0; k < facts.size(); ++k)
        facts[k] = "value " + std::to_string(k);
    return facts;
}

// Counts every entry, files, folders and links alike, so a leftover temporary file raises the
// count.
std::size_t files_in(const std::filesystem::path& folder)
{
    std::size_t count = 0;
    for ([[maybe_unused]] const auto& entry : std::filesystem::directory_iterator(folder))
        ++count;
    return count;
}

TEST(report_file, writes_each_label_line_followed_by_its_value)
{
    temp_folder folder;
    // An older report is in place, and the new one must replace it wholly.
    folder.write("data/system.zorq", "an older report\n");
    ASSERT_TRUE(write_system_report("data", numbered_facts()));

    std::string expected;
    for (std::size_t k = 0; k < sysinfo_items.size(); ++k)
        expected += std::string(sysinfo_items[k].label) + "\nvalue " + std::to_string(k) + "\n";
    EXPECT_EQ(folder.read("data/system.zorq"), expected);
    // The temporary file was renamed into place, not left beside it.
    EXPECT_EQ(files_in(folder.path() / "data"), 1u);
}

TEST(report_file, values_are_cut_at_the_line_bound_and_all_13_are_read_back)
{
    // The longest values a report can carry, each three times the bound.
    machine_facts facts;
    for (std::size_t k = 0; k < facts.size(); ++k)
        facts[k] = std::string(3 * line_length_limit, static_cast<char>('a' + k));
    temp_folder folder;
    ASSERT_TRUE(write_system_report("data", facts));

    const sysinfo_found found = read_report_back("data/system.zorq");
    for (std::size_t k = 0; k < found.size(); ++k) {
        ASSERT_TRUE(found[k]) << "item " << k << " is missing from the report";
        // Compared whole, but only sizes printed: the values are 64 KB long.
        EXPECT_TRUE(*found[k] == std::string(line_length_limit, static_cast<char>('a' + k)))
            << "item " << k << ": " << found[k]->size() << " bytes";
    }
}

TEST(report_file, a_linked_data_folder_takes_the_report_and_a_link_at_its_name_is_replaced_not_followed)
{
    temp_folder folder;
    std::filesystem::remove(folder.path() / "data");
    std::filesystem::create_directory(folder.path() / "elsewhere");
    // data is a link to elsewhere, and the report's name inside it is a link to a file outside.
    std::filesystem::create_directory_symlink("elsewhere", folder.path() / "data");
    folder.write("outside.txt", "not to be written");
    std::filesystem::create_symlink("../outside.txt", folder.path() / "elsewhere/system.zorq");
    ASSERT_TRUE(write_system_report("data", numbered_facts()));
    // The outside file is untouched and the name is now a regular file: the link was replaced, not
    // written through.
    EXPECT_EQ(folder.read("outside.txt"), "not to be written");
    EXPECT_TRUE(std::filesystem::is_regular_file(std::filesystem::symlink_status(folder.path() / "elsewhere/system.zorq")));
    EXPECT_TRUE(read_report_back("data/system.zorq")[0]);
    // The report alone is in the linked folder, with no temporary file beside it.
    EXPECT_EQ(files_in(folder.path() / "elsewhere"), 1u);
}

TEST(report_file, without_the_data_folder_nothing_is_written)
{
    temp_folder folder;
    std::filesystem::remove(folder.path() / "data");
    EXPECT_FALSE(write_system_report("data", numbered_facts()));
    // After a failed write, not even data/ has been recreated.
    EXPECT_EQ(files_in(folder.path()), 0u);
}

} // namespace

TEST(report_file, a_size_limit_fails_the_write_and_leaves_no_temporary_file)
{
    temp_folder folder;
    // In a child: SIGXFSZ, left at its default, would end the process with
    // the temporary file in data/.
    const pid_t child = fork();
    if (child == 0) {
        rlimit limit {};
        getrlimit(RLIMIT_FSIZE, &limit);
        // 10 bytes is far below a report of 13 labels and values, so the write must fail partway.
        limit.rlim_cur = 10;
        setrlimit(RLIMIT_FSIZE, &limit);
        // The exit code is inverted: 0 means write_system_report reported the failure, and 1 means
        // it claimed success.
        _exit(write_system_report("data", numbered_facts()) ? 1 : 0);
    }
    int status = 0;
    ASSERT_EQ(waitpid(child, &status, 0), child);
    EXPECT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 0) << "status " << status;
    // The failed write must have removed its temporary file from data/.
    EXPECT_EQ(files_in(folder.path() / "data"), 0u);
}
