#include "platform/files.h"
#include "tests/support/hang_watchdog.h"
#include "tests/support/non_regular_files.h"
#include "tests/support/temp_folder.h"

#include <gtest/gtest.h>

#include <filesystem>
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
        ASSERT_NO_FATAL_FAILURE(make_non_regular_file(c.kind, "f"));
        EXPECT_FALSE(read_file("f"));
        EXPECT_FALSE(open_file("f", true, true));
        EXPECT_FALSE(open_file("f", true, false));
        EXPECT_FALSE(write_file("f"));
        EXPECT_FALSE(create_file("f"));
    }
}

TEST(open_modes, writing_never_follows_a_link_at_the_name)
{
    temp_folder folder;
    folder.write("target.txt", "outside");
    std::filesystem::create_symlink("target.txt", "link.txt");
    std::filesystem::create_symlink("missing.txt", "dangling.txt");
    EXPECT_FALSE(write_file("link.txt"));
    EXPECT_FALSE(create_file("link.txt"));
    EXPECT_FALSE(create_file("dangling.txt"));
    EXPECT_FALSE(write_file("dangling.txt"));
    EXPECT_EQ(folder.read("target.txt"), "outside");
    EXPECT_FALSE(std::filesystem::exists(folder.path() / "missing.txt"));
    // A link is still followed for reading: only writes could be redirected.
    EXPECT_TRUE(read_file("link.txt"));
}

TEST(open_modes, create_makes_only_a_new_file)
{
    temp_folder folder;
    folder.write("old.txt", "kept");
    EXPECT_FALSE(create_file("old.txt"));
    EXPECT_EQ(folder.read("old.txt"), "kept");
    auto s = create_file("new.txt");
    ASSERT_TRUE(s);
    stream_write_line(*s, "x");
    EXPECT_TRUE(close_file(std::move(s)));
    EXPECT_EQ(folder.read("new.txt"), "x\r\n");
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
    auto s = write_file("out.txt");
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
    EXPECT_FALSE(write_file("no-such-folder/x.txt"));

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
