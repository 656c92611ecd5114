#include "platform/files.h"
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
