// open_url on real processes: programs of the working folder and web
// addresses are started without a shell, and nothing else is started.

#include "platform/shell.h"
#include "tests/support/temp_folder.h"

#include <gtest/gtest.h>

#include <cerrno>
#include <chrono>
#include <cstdlib>
#include <fstream>
#include <sys/wait.h>
#include <thread>
#include <vector>

namespace {

using namespace std::chrono_literals;

constexpr auto patience = 10s;

/// Writes an executable shell script.
void put_script(const std::filesystem::path& path, const std::string& body)
{
    std::filesystem::create_directories(path.parent_path());
    {
        std::ofstream out(path);
        out << "#!/bin/sh\n" << body << "\n";
    }
    std::filesystem::permissions(path, std::filesystem::perms::owner_all);
}

bool wait_for_file(const std::filesystem::path& path)
{
    const auto give_up = std::chrono::steady_clock::now() + patience;
    while (!std::filesystem::exists(path)) {
        if (std::chrono::steady_clock::now() > give_up)
            return false;
        std::this_thread::sleep_for(10ms);
    }
    return true;
}

/// True once no child of this process is left unreaped; the check itself
/// reaps nothing.
bool no_child_left()
{
    const auto give_up = std::chrono::steady_clock::now() + patience;
    for (;;) {
        siginfo_t info {};
        if (::waitid(P_ALL, 0, &info, WEXITED | WNOHANG | WNOWAIT) == -1 && errno == ECHILD)
            return true;
        if (std::chrono::steady_clock::now() > give_up)
            return false;
        std::this_thread::sleep_for(10ms);
    }
}

/// Puts a folder in front of PATH for the test's duration.
class path_prefix {
public:
    explicit path_prefix(const std::filesystem::path& folder)
    {
        const char* old = std::getenv("PATH");
        old_ = old ? old : "";
        setenv("PATH", (folder.string() + ":" + old_).c_str(), 1);
    }
    ~path_prefix() { setenv("PATH", old_.c_str(), 1); }

private:
    std::string old_;
};

TEST(open_url, starts_a_program_of_the_working_folder_without_a_shell)
{
    temp_folder folder;
    const std::string names[] = {"tool", "report;touch injected", "$(touch injected)", "a `touch injected` b"};
    for (std::size_t i = 0; i < std::size(names); ++i) {
        const std::string n = std::to_string(i);
        put_script(folder.path() / names[i], "echo \"$0\" > tmp_" + n + " && mv tmp_" + n + " ran_" + n);
    }

    for (std::size_t i = 0; i < std::size(names); ++i) {
        SCOPED_TRACE(names[i]);
        open_url(names[i]);
        ASSERT_TRUE(wait_for_file(folder.path() / ("ran_" + std::to_string(i))));
        // The kernel hands the script the path it was started by.
        EXPECT_EQ(folder.read("ran_" + std::to_string(i)), "./" + names[i] + "\n");
    }
    EXPECT_FALSE(std::filesystem::exists(folder.path() / "injected"));
    EXPECT_TRUE(no_child_left());
}

TEST(open_url, ignores_paths_and_names_not_in_the_working_folder)
{
    temp_folder folder;
    put_script(folder.path() / "sub/tool", "touch ran_sub");
    put_script(folder.path() / "back\\slash", "touch ran_backslash");
    put_script(folder.path() / "elsewhere/only_on_path", "touch ran_path");
    put_script(folder.path() / "last", "touch ran_last");
    path_prefix on_path(folder.path() / "elsewhere");

    for (const char* text : {"sub/tool", "back\\slash", "only_on_path", ""})
        open_url(text);
    // Started after the others: once it has run, they would have too.
    open_url("last");
    ASSERT_TRUE(wait_for_file(folder.path() / "ran_last"));
    std::this_thread::sleep_for(200ms);

    EXPECT_FALSE(std::filesystem::exists(folder.path() / "ran_sub"));
    EXPECT_FALSE(std::filesystem::exists(folder.path() / "ran_backslash"));
    EXPECT_FALSE(std::filesystem::exists(folder.path() / "ran_path"));
    EXPECT_TRUE(no_child_left());
}

TEST(open_url, hands_a_web_address_to_the_desktop_opener_as_one_argument)
{
    temp_folder folder;
    // A stand-in opener on PATH notes what it was given.
    put_script(folder.path() / "bin/xdg-open", "printf '%s\\n' \"$#\" \"$1\" > opening && mv opening opened");
    path_prefix on_path(folder.path() / "bin");

    const std::string address = "https://example.invalid/zd_online.html?a=1&b=$(touch injected) c;d";
    open_url(address);
    ASSERT_TRUE(wait_for_file(folder.path() / "opened"));
    EXPECT_EQ(folder.read("opened"), "1\n" + address + "\n");
    EXPECT_FALSE(std::filesystem::exists(folder.path() / "injected"));
    EXPECT_TRUE(no_child_left());
}

TEST(open_url, a_replacement_receives_every_text_and_starts_nothing)
{
    temp_folder folder;
    put_script(folder.path() / "tool", "touch ran");
    std::vector<std::string> seen;
    replace_open_url([&](const std::string& text) { seen.push_back(text); });
    open_url("tool");
    open_url("http://example.invalid/");
    replace_open_url(nullptr);
    EXPECT_EQ(seen, (std::vector<std::string> {"tool", "http://example.invalid/"}));

    // With the real one back, the program runs; it did not run before.
    EXPECT_FALSE(std::filesystem::exists(folder.path() / "ran"));
    open_url("tool");
    EXPECT_TRUE(wait_for_file(folder.path() / "ran"));
}

} // namespace
