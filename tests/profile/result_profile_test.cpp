#include "profile/result_profile.h"

#include "tests/profile/enciphered_file.h"
#include "tests/support/temp_folder.h"

#include <gtest/gtest.h>

#include <array>
#include <filesystem>

namespace {

using sysinfo_t = std::array<std::string, profile_sysinfo_lines>;

std::vector<std::string> example_lines()
{
    return build_profile_lines(sysinfo_t {}, 1239, 8, "user1", "run1", [] {});
}

} // namespace

TEST(result_profile, builds_the_eighteen_lines_with_their_checksum)
{
    // 564 + 56 + 496 + 390 = 1506.
    std::vector<std::string> expected(13, "");
    expected.insert(expected.end(), {"00:00:01:23", "8", "user1", "run1", "1506"});
    EXPECT_EQ(example_lines(), expected);
}

TEST(result_profile, puts_system_information_time_and_cores_in_their_lines)
{
    sysinfo_t sysinfo;
    // Item i lands in line i: graphics_board takes the first and cache_l2_size the thirteenth.
    for (int i = 0; i < profile_sysinfo_lines; ++i)
        sysinfo[static_cast<std::size_t>(i)] = "item " + std::to_string(i);
    auto lines = build_profile_lines(sysinfo, 83456, 48, "u", "t", [] {});
    ASSERT_EQ(lines.size(), static_cast<std::size_t>(profile_line_count));
    EXPECT_EQ(lines[graphics_board], "item 0");
    EXPECT_EQ(lines[cache_l2_size], "item 12");
    EXPECT_EQ(lines[profile_line::elapsed_time], "00:01:23:45");
    EXPECT_EQ(lines[profile_line::test_cores], "48");
    // A run of 25 hours shows hours 01.
    EXPECT_EQ(build_profile_lines(sysinfo, 90'000'000, 1, "", "", [] {})[profile_line::elapsed_time], "01:00:00:00");
}

TEST(result_profile, reads_each_piece_of_the_time_line_where_it_is_written)
{
    struct {
        std::int32_t ms;
        /// Hours, minutes, seconds, hundredths.
        std::int32_t pieces[4];
    } const cases[] = {
        {0, {0, 0, 0, 0}},
        {83456, {0, 1, 23, 45}},
        {86'399'999, {23, 59, 59, 99}},
        {90'061'010, {1, 1, 1, 1}},
    };
    const time_piece order[] = {time_piece::hours, time_piece::minutes, time_piece::seconds, time_piece::hundredths};
    for (const auto& c : cases) {
        // Each time line is built by build_profile_lines and then read back, so writing and
        // reading must agree on where every piece sits.
        const std::string line = build_profile_lines(sysinfo_t {}, c.ms, 1, "", "", [] {})[profile_line::elapsed_time];
        for (std::size_t p = 0; p < std::size(order); ++p)
            EXPECT_EQ(profile_time_piece(line, order[p]), c.pieces[p]) << line << " piece " << p;
    }
}

TEST(result_profile, a_damaged_time_line_reads_as_its_characters_give)
{
    // Missing characters read as 0, and each piece looks only at its own two characters, so "999"
    // gives 99 for hundredths.
    EXPECT_EQ(profile_time_piece("00:01", time_piece::minutes), 1);
    EXPECT_EQ(profile_time_piece("00:01", time_piece::seconds), 0) << "past the end";
    EXPECT_EQ(profile_time_piece("", time_piece::hours), 0);
    // Each piece is only its two characters: a sign, "$" hex or letters.
    EXPECT_EQ(profile_time_piece("ab:-5:$F:999", time_piece::hours), 0);
    EXPECT_EQ(profile_time_piece("ab:-5:$F:999", time_piece::minutes), -5);
    EXPECT_EQ(profile_time_piece("ab:-5:$F:999", time_piece::seconds), 15);
    EXPECT_EQ(profile_time_piece("ab:-5:$F:999", time_piece::hundredths), 99);
}

TEST(result_profile, checksum_adds_bytes_unsigned_and_wraps_at_32_bits)
{
    // 0xFF and 0x80 count as 255 and 128, giving 383.
    EXPECT_EQ(profile_checksum_text(std::vector<std::string> {"\xff\x80"}), "383");
    // 8,421,505 x 255 = 2,147,483,775, past the largest signed value.
    std::vector<std::string> lines {std::string(8'421'505, '\xff')};
    // 2,147,483,775 minus 2^32 is -2,147,483,521: the sum wraps and prints as signed.
    EXPECT_EQ(profile_checksum_text(lines), "-2147483521");
    // Only lines 0..16 count.
    std::vector<std::string> eighteen(profile_line::profile_checksum, "");
    eighteen.push_back("a");
    // Seventeen empty lines and an "a" in the checksum line: the checksum line itself is not
    // summed.
    EXPECT_EQ(profile_checksum_text(eighteen), "0");
}

TEST(result_profile, reads_back_a_file_valid_with_missing_lines_empty)
{
    temp_folder folder;
    folder.write("data/p.css", enciphered_file(example_lines()));
    // The eighteen lines come back as written, and the rest of the 400 are empty.
    profile_read_result r = read_profile("data/p.css");
    EXPECT_TRUE(r.valid);
    ASSERT_EQ(r.lines.size(), static_cast<std::size_t>(profile_buffer_lines));
    std::vector<std::string> expected = example_lines();
    expected.resize(profile_buffer_lines);
    EXPECT_EQ(r.lines, expected);
}

TEST(result_profile, checksum_line_must_match_exactly)
{
    struct case_t {
        const char* checksum_line;
        bool valid;
    };
    // Only the exact decimal text matches: spaces, a leading zero or a plus sign fail even though
    // the value is the same.
    const case_t cases[] = {
        {"1506", true}, {" 1506", false}, {"01506", false}, {"+1506", false},
        {"1506 ", false}, {"1507", false}, {"", false},
    };
    temp_folder folder;
    for (const auto& c : cases) {
        std::vector<std::string> lines = example_lines();
        lines[profile_line::profile_checksum] = c.checksum_line;
        folder.write("data/p.css", enciphered_file(lines));
        EXPECT_EQ(read_profile("data/p.css").valid, c.valid) << '"' << c.checksum_line << '"';
    }
}

TEST(result_profile, short_empty_and_unopenable_files_are_invalid)
{
    temp_folder folder;
    std::vector<std::string> seventeen = example_lines();
    seventeen.pop_back();
    folder.write("data/short.css", enciphered_file(seventeen));
    folder.write("data/empty.css", "");
    // A folder named like a profile cannot be read as a file.
    std::filesystem::create_directory("data/folder.css");
    // None of these files has a checksum line: the short one stops just before it, and the others
    // yield no lines.
    for (const char* path : {"data/short.css", "data/empty.css", "data/missing.css", "data/folder.css"}) {
        profile_read_result r = read_profile(path);
        EXPECT_FALSE(r.valid) << path;
        ASSERT_EQ(r.lines.size(), static_cast<std::size_t>(profile_buffer_lines)) << path;
        EXPECT_EQ(r.lines[profile_line::profile_checksum], "") << path;
    }
    // A short file still keeps the lines it has.
    EXPECT_EQ(read_profile("data/short.css").lines[profile_line::test_name], "run1");
}

TEST(result_profile, keeps_the_first_400_lines_and_reads_past_them)
{
    std::vector<std::string> lines = example_lines();
    for (int i = profile_line_count; i < 450; ++i)
        lines.push_back("line " + std::to_string(i));
    temp_folder folder;
    folder.write("data/long.css", enciphered_file(lines));
    profile_read_result r = read_profile("data/long.css");
    EXPECT_TRUE(r.valid);
    ASSERT_EQ(r.lines.size(), static_cast<std::size_t>(profile_buffer_lines));
    EXPECT_EQ(r.lines[profile_line_count], "line 18");
    EXPECT_EQ(r.lines.back(), "line 399");
}
