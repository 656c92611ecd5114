#include "platform/files.h"
#include "tests/support/hang_watchdog.h"
#include "tests/support/non_regular_files.h"
#include "tests/support/temp_folder.h"

#include <gtest/gtest.h>

#include <cerrno>
#include <fcntl.h>
#include <filesystem>
#include <sys/wait.h>
#include <unistd.h>
#include <vector>

namespace {

std::vector<std::string> read_all_lines(const std::string& path)
{
    std::vector<std::string> lines;
    auto s = read_file(path);
    if (!s)
        return lines;
    while (!stream_eof(*s))
        lines.push_back(stream_read_line(*s));
    return lines;
}

} // namespace

TEST(open_modes, anything_but_a_regular_file_reads_as_no_file_at_once)
{
    hang_watchdog watchdog("opening files that are no regular files");
    for (const non_regular_case& c : non_regular_cases) {
        SCOPED_TRACE(c.name);
        temp_folder folder;
        ASSERT_NO_FATAL_FAILURE(make_non_regular_file(c.kind, "data/f"));
        EXPECT_FALSE(read_file("data/f"));
        EXPECT_FALSE(open_file("data/f", true, true));
        EXPECT_FALSE(open_file("data/f", true, false));
        const held_folder data = open_folder("data");
        ASSERT_TRUE(data);
        EXPECT_FALSE(read_file_in(data, "f"));
        EXPECT_FALSE(create_file_in(data, "f"));
    }
}

TEST(open_modes, a_terminal_never_becomes_the_programs_own)
{
    // A session leader without a terminal would take the first one it opens
    // as its own, and with it the signals of that terminal's keyboard.
    const pid_t child = fork();
    if (child == 0) {
        const int master = posix_openpt(O_RDWR | O_NOCTTY);
        if (master < 0 || grantpt(master) != 0 || unlockpt(master) != 0 || setsid() < 0)
            _exit(2);
        const std::string terminal = ptsname(master);
        const bool refused = !read_file(terminal) && !open_file(terminal, true, true);
        const bool still_none = open("/dev/tty", O_RDONLY | O_NOCTTY) < 0 && errno == ENXIO;
        _exit(refused && still_none ? 0 : 1);
    }
    int status = 0;
    ASSERT_EQ(waitpid(child, &status, 0), child);
    EXPECT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 0) << "status " << status;
}

TEST(open_modes, in_a_folder_no_link_is_followed_and_nothing_is_replaced)
{
    temp_folder folder;
    folder.write("outside.txt", "outside");
    folder.write("data/old.txt", "kept");
    std::filesystem::create_symlink("../outside.txt", "data/link.txt");
    std::filesystem::create_symlink("../missing.txt", "data/dangling.txt");
    std::filesystem::create_hard_link("outside.txt", "data/hard.txt");
    const held_folder data = open_folder("data");
    ASSERT_TRUE(data);

    for (const char* name : {"link.txt", "dangling.txt", "hard.txt", "old.txt"}) {
        SCOPED_TRACE(name);
        errno = 0;
        EXPECT_FALSE(create_file_in(data, name));
        EXPECT_EQ(errno, EEXIST);
    }
    errno = 0;
    EXPECT_FALSE(read_file_in(data, "link.txt"));
    EXPECT_EQ(errno, ELOOP);
    EXPECT_TRUE(read_file_in(data, "old.txt"));
    EXPECT_EQ(folder.read("outside.txt"), "outside");
    EXPECT_EQ(folder.read("data/old.txt"), "kept");
    EXPECT_FALSE(std::filesystem::exists(folder.path() / "missing.txt"));
    // A link is still followed for reading by path: only writes in a folder
    // could be redirected.
    EXPECT_TRUE(read_file("data/link.txt"));

    auto s = create_file_in(data, "new.txt");
    ASSERT_TRUE(s);
    stream_write_line(*s, "x");
    EXPECT_TRUE(close_file(std::move(s)));
    EXPECT_EQ(folder.read("data/new.txt"), "x\r\n");
}

TEST(open_modes, a_held_folder_stays_the_folder_its_name_was)
{
    temp_folder folder;
    std::filesystem::create_directory("elsewhere");
    const held_folder data = open_folder("data");
    ASSERT_TRUE(data);
    std::filesystem::rename("data", "data.held");
    std::filesystem::create_directory_symlink("elsewhere", "data");

    auto s = create_file_in(data, "a.txt");
    ASSERT_TRUE(s);
    EXPECT_TRUE(close_file(std::move(s)));
    EXPECT_TRUE(read_file_in(data, "a.txt"));
    EXPECT_TRUE(std::filesystem::exists("data.held/a.txt"));
    EXPECT_TRUE(std::filesystem::is_empty("elsewhere"));
    EXPECT_EQ(delete_file_in(data, "a.txt"), 1);
    EXPECT_FALSE(std::filesystem::exists("data.held/a.txt"));
}

TEST(open_modes, a_folder_opens_only_as_itself)
{
    temp_folder folder;
    std::filesystem::create_directory("real");
    std::filesystem::create_directory_symlink("real", "link");
    folder.write("plain", "x");
    const std::pair<const char*, int> refused[] = {{"link", ELOOP}, {"plain", ENOTDIR}, {"missing", ENOENT}};
    for (const auto& [name, cause] : refused) {
        SCOPED_TRACE(name);
        errno = 0;
        EXPECT_FALSE(open_folder(name));
        EXPECT_EQ(errno, cause);
    }
    EXPECT_TRUE(open_folder("real"));
}

TEST(line_reader, keeps_at_most_the_line_limit_and_goes_on_with_the_next_line)
{
    const std::string at_limit(line_length_limit, 'a');
    const std::string past_limit(line_length_limit + 1000, 'b');
    temp_folder folder;
    folder.write("f.txt", at_limit + "\r\n" + past_limit + "\r\nnext\r\n");
    const std::vector<std::string> lines = read_all_lines("f.txt");
    ASSERT_EQ(lines.size(), 3u);
    EXPECT_EQ(lines[0], at_limit);
    EXPECT_EQ(lines[1], std::string(line_length_limit, 'b'));
    EXPECT_EQ(lines[2], "next");
}

TEST(line_reader, tells_which_lines_a_bound_has_cut)
{
    const std::string at_limit(line_length_limit, 'a');
    const std::string past_limit(line_length_limit + 1, 'b');
    // Lines filling the file bound exactly, the last one without a line end.
    std::string filling;
    while (filling.size() + line_length_limit < file_read_limit)
        filling += std::string(line_length_limit - 1, 'c') + "\n";
    filling += std::string(file_read_limit - filling.size(), 'd');
    struct case_t {
        const char* name;
        std::string bytes;
        std::vector<bool> cut;
    };
    const case_t cases[] = {
        {"short lines", "a\r\nb", {false, false}},
        {"a line at the bound", at_limit + "\n" + "x", {false, false}},
        {"a line a byte past the bound", past_limit + "\n" + "x", {true, false}},
        {"a line past the bound at the end", "x\n" + past_limit, {false, true}},
        {"the file bound at the end of the file", filling, std::vector<bool>(16, false)},
        {"the file bound inside a line", filling + "more", [] {
             std::vector<bool> cut(16, false);
             cut.back() = true;
             return cut;
         }()},
    };
    temp_folder folder;
    for (const case_t& c : cases) {
        SCOPED_TRACE(c.name);
        folder.write("f.txt", c.bytes);
        auto s = read_file("f.txt");
        ASSERT_TRUE(s);
        std::vector<bool> cut;
        while (!stream_eof(*s)) {
            stream_read_line(*s);
            cut.push_back(s->line_cut);
        }
        EXPECT_EQ(cut, c.cut);
    }
}

TEST(line_reader, stops_at_the_file_limit)
{
    // Short lines up to the limit and past it: what lies beyond is not read.
    const std::string line = "0123456789abcde\n";
    std::string bytes;
    while (bytes.size() < file_read_limit + 10 * line.size())
        bytes += line;
    temp_folder folder;
    folder.write("f.txt", bytes);
    const std::vector<std::string> lines = read_all_lines("f.txt");
    EXPECT_EQ(lines.size(), file_read_limit / line.size());
    EXPECT_EQ(lines.front(), "0123456789abcde");
    EXPECT_EQ(lines.back(), "0123456789abcde");

    // One endless line (a device) ends at the limit too.
    auto zero = std::make_unique<file_stream>(std::fopen("/dev/zero", "rb"));
    ASSERT_TRUE(zero->handle());
    std::size_t read_lines = 0;
    while (!stream_eof(*zero)) {
        EXPECT_EQ(stream_read_line(*zero), "");
        ++read_lines;
    }
    EXPECT_EQ(read_lines, file_read_limit);
}

TEST(line_reader, ends_lines_at_lf_zero_or_end_and_drops_cr)
{
    struct case_t {
        std::string bytes;
        std::vector<std::string> lines;
    };
    const case_t cases[] = {
        {"", {}},
        {"abc", {"abc"}},
        {"abc\n", {"abc"}},
        {"abc\r\n", {"abc"}},
        {"a\r\nb\nc", {"a", "b", "c"}},
        {"a\n\nb\n", {"a", "", "b"}},
        {std::string("a\0b\n", 4), {"a", "b"}},
        {"x\ry\r\n", {"xy"}},
        {"\r\r\r", {""}},
        {"\xe9\xff\n", {"\xe9\xff"}},
    };
    temp_folder folder;
    for (const auto& c : cases) {
        folder.write("f.txt", c.bytes);
        EXPECT_EQ(read_all_lines("f.txt"), c.lines) << "bytes: " << c.bytes;
    }
}

TEST(line_writer, writes_low_bytes_and_cr_lf)
{
    temp_folder folder;
    auto s = create_file_in(open_folder("."), "out.txt");
    ASSERT_TRUE(s);
    stream_write_line(*s, "one");
    stream_write_line(*s, "");
    stream_write_line(*s, "\xe9");
    EXPECT_TRUE(close_file(std::move(s)));
    EXPECT_EQ(folder.read("out.txt"), "one\r\n\r\n\xe9\r\n");
}

TEST(open_modes, refuse_what_cannot_be_opened_that_way)
{
    temp_folder folder;
    EXPECT_FALSE(read_file("missing.txt"));
    EXPECT_FALSE(open_file("missing.txt", true, true));
    EXPECT_FALSE(read_file("data")) << "a folder holds no lines";
    EXPECT_FALSE(read_file("no-such-folder/x.txt"));

    folder.write("ro.txt", "x\n");
    std::filesystem::permissions(folder.path() / "ro.txt", std::filesystem::perms::owner_read);
    EXPECT_TRUE(read_file("ro.txt"));
    if (geteuid() != 0) { // root may write anything
        EXPECT_FALSE(open_file("ro.txt", true, true));
    }
}

TEST(delete_file, reports_whether_the_name_is_gone)
{
    temp_folder folder;
    folder.write("a.txt", "x");
    EXPECT_EQ(delete_file("a.txt"), 1);
    EXPECT_FALSE(std::filesystem::exists(folder.path() / "a.txt"));
    EXPECT_EQ(delete_file("a.txt"), 1) << "a missing file is already gone";
    EXPECT_EQ(delete_file("data"), 0) << "a folder of that name stays";
}

TEST(close_file, reports_a_failed_write)
{
    if (!std::filesystem::exists("/dev/full"))
        GTEST_SKIP() << "no /dev/full here";
    stream s(new file_stream(std::fopen("/dev/full", "wb")));
    ASSERT_TRUE(s->handle());
    for (int i = 0; i < 10000; ++i)
        stream_write_line(*s, "a line that fills the buffer until the write reaches the device");
    EXPECT_FALSE(close_file(std::move(s)));
}
