// The real zorq5.exe, started as the benchmark starts it: without arguments,
// from a folder of its own.

#include "sysinfo/sysinfo_items.h"
#include "tests/support/temp_folder.h"
#include "tests/zorq5/report_reading.h"

#include <gtest/gtest.h>

#include <spawn.h>
#include <sys/wait.h>

extern char** environ;

namespace {

/// Copies the built program into folder and runs it there to its end, from
/// another working directory; its exit code, or -1 when it could not run.
int run_reporter_in(const std::filesystem::path& folder)
{
    const auto program = folder / "zorq5.exe";
    std::filesystem::copy_file(ZORQ5_PROGRAM, program);
    std::string path = program.string();
    char* argv[] = {path.data(), nullptr};
    pid_t child = 0;
    if (posix_spawn(&child, path.c_str(), nullptr, nullptr, argv, environ) != 0)
        return -1;
    int status = 0;
    if (waitpid(child, &status, 0) != child || !WIFEXITED(status))
        return -1;
    return WEXITSTATUS(status);
}

TEST(zorq5_program, writes_a_report_the_benchmark_reads_completely)
{
    temp_folder folder;
    const auto tool_folder = folder.path() / "bin";
    std::filesystem::create_directories(tool_folder / "data");
    ASSERT_EQ(run_reporter_in(tool_folder), 0);

    const sysinfo_found found = read_report_back((tool_folder / "data/system.zorq").string());
    for (int k = 0; k < sysinfo_item_count; ++k) {
        const auto& value = found[static_cast<std::size_t>(k)];
        ASSERT_TRUE(value) << "item " << k;
        EXPECT_FALSE(value->empty()) << "item " << k;
    }
}

TEST(zorq5_program, without_a_data_folder_writes_nothing_and_fails)
{
    temp_folder folder;
    const auto tool_folder = folder.path() / "bin";
    std::filesystem::create_directories(tool_folder);
    const int exit_code = run_reporter_in(tool_folder);
    EXPECT_NE(exit_code, 0);
    EXPECT_NE(exit_code, -1);
    EXPECT_EQ(std::distance(std::filesystem::directory_iterator(tool_folder), {}), 1); // the program alone
    EXPECT_FALSE(std::filesystem::exists(folder.path() / "data/system.zorq"));
}

} // namespace
