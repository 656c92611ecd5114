// Bad outside input to the profile reader and a data/ folder that Save
// cannot write: each gives a clear outcome. Damaged, binary and oversized
// files read as invalid profiles of at most 400 lines, each line and the
// whole read within the file layer's bounds; names at the line bound come
// back whole, longer ones are cut; a read-only data/ is reported, also for
// root.

#include "platform/files.h"
#include "profile/result_profile.h"
#include "profile/save_files.h"
#include "tests/profile/enciphered_file.h"
#include "tests/support/random_bytes.h"
#include "tests/support/temp_folder.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <array>
#include <cerrno>
#include <cstring>
#include <filesystem>
#include <iterator>
#include <linux/capability.h>
#include <optional>
#include <random>
#include <sys/syscall.h>
#include <unistd.h>

namespace fs = std::filesystem;

namespace {

constexpr std::size_t ten_mb = 10 * 1024 * 1024;
constexpr std::size_t long_line = 100000;

std::vector<std::string> profile_lines(const std::string& user, const std::string& test)
{
    return build_profile_lines(std::array<std::string, profile_sysinfo_lines> {}, 1239, 8, user, test, [] {});
}

/// Lines of width characters up to about size bytes.
std::string many_lines(std::size_t size, std::size_t width)
{
    const std::string line = std::string(width, 'q') + "\r\n";
    std::string bytes;
    bytes.reserve(size + line.size());
    while (bytes.size() < size)
        bytes += line;
    return bytes;
}

std::size_t kept_bytes(const profile_read_result& r)
{
    std::size_t n = 0;
    for (const std::string& line : r.lines)
        n += line.size();
    return n;
}

/// The bytes of the first 400 lines of a file (a line ends at LF or NUL),
/// without CRs: what a reader that drops the rest keeps.
std::size_t first_lines_bytes(const std::string& bytes)
{
    std::size_t lines = 0;
    std::size_t kept = 0;
    for (std::size_t i = 0; i < bytes.size() && lines < profile_buffer_lines; ++i) {
        if (bytes[i] == '\n' || bytes[i] == '\0')
            ++lines;
        else if (bytes[i] != '\r')
            ++kept;
    }
    return kept;
}

struct damaged_case {
    const char* name;
    std::string bytes;
    /// Exactly this many bytes of lines kept: all of the first 400 lines and
    /// nothing past them, instead of the whole file.
    std::size_t kept;
};

std::vector<damaged_case> damaged_cases()
{
    // 64 KB of random bytes hold about 512 line ends, so the 400-line rule
    // cuts them short.
    const std::string binary = random_bytes(64 * 1024, 7);
    return {
        {"empty", "", 0},
        {"binary", binary, first_lines_bytes(binary)},
        {"all CRs", std::string(1024 * 1024, '\r'), 0},
        {"10 MB of short lines", many_lines(ten_mb, 60), profile_buffer_lines * 60},
        {"10 MB without a line end", std::string(ten_mb, 'z'), line_length_limit},
        // The read stops inside the 11th line; each line keeps its first bytes.
        {"lines of 100,000 characters", many_lines(40 * long_line, long_line),
         file_read_limit / (long_line + 2) * line_length_limit
             + std::min<std::size_t>(file_read_limit % (long_line + 2), line_length_limit)},
    };
}

TEST(profile_bad_input, damaged_files_read_as_invalid_within_400_lines)
{
    temp_folder folder;
    for (const damaged_case& c : damaged_cases()) {
        SCOPED_TRACE(c.name);
        folder.write("data/bad.css", c.bytes);
        const profile_read_result r = read_profile("data/bad.css");
        EXPECT_FALSE(r.valid);
        ASSERT_EQ(r.lines.size(), static_cast<std::size_t>(profile_buffer_lines));
        EXPECT_EQ(kept_bytes(r), c.kept);
        for (const std::string& line : r.lines)
            EXPECT_EQ(line.find_first_of(std::string("\n\r\0", 3)), std::string::npos);
    }
}

TEST(profile_bad_input, names_at_the_line_bound_come_back_whole_and_longer_ones_are_cut)
{
    temp_folder folder;
    for (const std::size_t length : {line_length_limit, line_length_limit + 1, long_line}) {
        SCOPED_TRACE(length);
        const std::string user(length, 'u');
        const std::string test(length, 't');
        folder.write("data/long.css", enciphered_file(profile_lines(user, test)));
        const profile_read_result r = read_profile("data/long.css");
        // A cut name no longer adds up to the checksum.
        EXPECT_EQ(r.valid, length <= line_length_limit);
        EXPECT_EQ(r.lines[profile_line::user_name], user.substr(0, line_length_limit));
        EXPECT_EQ(r.lines[profile_line::test_name], test.substr(0, line_length_limit));
    }
}

TEST(profile_bad_input, a_line_past_the_bound_makes_the_profile_invalid_even_when_its_checksum_matches)
{
    // A crafted file: one line a byte longer than the bound, and a checksum
    // that adds up the piece the reader keeps of it. Only lines 0..17 count.
    struct case_t {
        int line;
        bool valid;
    };
    const case_t cases[] = {{0, false}, {profile_line::user_name, false}, {profile_line::test_name, false},
                            {profile_line_count, true}};
    temp_folder folder;
    for (const case_t& c : cases) {
        SCOPED_TRACE(c.line);
        const std::string kept(line_length_limit, 'k');
        std::vector<std::string> lines = profile_lines("user1", "run1");
        lines.resize(std::max<std::size_t>(lines.size(), static_cast<std::size_t>(c.line) + 1));
        lines[static_cast<std::size_t>(c.line)] = kept;
        lines[profile_line::profile_checksum] = profile_checksum_text(lines);
        lines[static_cast<std::size_t>(c.line)] += 'x';
        folder.write("data/crafted.css", enciphered_file(lines));
        const profile_read_result r = read_profile("data/crafted.css");
        EXPECT_EQ(r.lines[static_cast<std::size_t>(c.line)], kept);
        EXPECT_EQ(r.valid, c.valid);
    }
}

TEST(profile_bad_input, sound_profile_followed_by_10_mb_stays_valid)
{
    temp_folder folder;
    const std::vector<std::string> lines = profile_lines("user1", "run1");
    folder.write("data/padded.css", enciphered_file(lines) + many_lines(ten_mb, 60));
    const profile_read_result r = read_profile("data/padded.css");
    EXPECT_TRUE(r.valid);
    for (std::size_t i = 0; i < lines.size(); ++i)
        EXPECT_EQ(r.lines[i], lines[i]) << i;
    EXPECT_LE(kept_bytes(r), profile_buffer_lines * 60);
}

/// Takes from the calling thread, for its lifetime, root's power to write
/// where the permissions forbid it, so that a read-only folder holds for
/// root as for any user. Does nothing for other users.
class permissions_hold_for_root {
public:
    permissions_hold_for_root()
    {
        if (geteuid() != 0 || capget(saved_) != 0)
            return;
        __user_cap_data_struct reduced[2];
        std::memcpy(reduced, saved_, sizeof reduced);
        for (int capability : {CAP_DAC_OVERRIDE, CAP_DAC_READ_SEARCH, CAP_FOWNER})
            reduced[0].effective &= ~(1u << capability);
        dropped_ = capset(reduced) == 0;
    }
    ~permissions_hold_for_root()
    {
        if (dropped_)
            capset(saved_);
    }
    permissions_hold_for_root(const permissions_hold_for_root&) = delete;
    permissions_hold_for_root& operator=(const permissions_hold_for_root&) = delete;

    /// False when root kept its power (the capabilities could not be changed).
    bool holds() const { return geteuid() != 0 || dropped_; }

private:
    static int capget(__user_cap_data_struct* data)
    {
        __user_cap_header_struct header {_LINUX_CAPABILITY_VERSION_3, 0};
        return static_cast<int>(syscall(SYS_capget, &header, data));
    }
    static int capset(__user_cap_data_struct* data)
    {
        __user_cap_header_struct header {_LINUX_CAPABILITY_VERSION_3, 0};
        return static_cast<int>(syscall(SYS_capset, &header, data));
    }

    __user_cap_data_struct saved_[2] {};
    bool dropped_ = false;
};

TEST(profile_bad_input, read_only_data_folder_is_reported_for_every_user)
{
    temp_folder folder;
    folder.write("data/earlier.css", "kept");
    fs::permissions("data", fs::perms::owner_read | fs::perms::owner_exec);
    std::optional<profile_save_error> error;
    {
        permissions_hold_for_root permissions;
        if (!permissions.holds())
            GTEST_SKIP() << "root's override of file permissions cannot be dropped here";
        error = save_profile_files("data/a_b", profile_lines("a", "b"));
    }
    ASSERT_TRUE(error);
    EXPECT_EQ(error->action, save_action::create);
    EXPECT_EQ(error->path, "data/a_b.tmp");
    EXPECT_EQ(error->reason, std::strerror(EACCES));
    EXPECT_EQ(folder.read("data/earlier.css"), "kept");
    EXPECT_EQ(std::distance(fs::directory_iterator("data"), fs::directory_iterator {}), 1);
}

} // namespace
