#include "profile/save_files.h"

#include "profile/profile_name.h"
#include "profile/result_profile.h"
#include "tests/profile/enciphered_file.h"
#include "tests/support/fake_clock.h"
#include "tests/support/temp_folder.h"

#include <gtest/gtest.h>

#include <array>
#include <cerrno>
#include <csignal>
#include <cstring>
#include <filesystem>
#include <set>
#include <sys/resource.h>
#include <sys/wait.h>
#include <unistd.h>

namespace fs = std::filesystem;

namespace {

using sysinfo_t = std::array<std::string, profile_sysinfo_lines>;

const std::string saved_name = "data/user1_run1__05 Feb 2010_14_07_09";
const std::string earlier_profile = "data/earlier.css";
const std::string earlier_bytes = "an earlier profile";

std::set<std::string> data_files()
{
    std::set<std::string> names;
    for (const auto& entry : fs::directory_iterator("data"))
        names.insert("data/" + entry.path().filename().string());
    return names;
}

std::string file_bytes(const std::string& path)
{
    std::string bytes;
    if (std::FILE* f = std::fopen(path.c_str(), "rb")) {
        for (int c = std::getc(f); c != EOF; c = std::getc(f))
            bytes.push_back(static_cast<char>(c));
        std::fclose(f);
    }
    return bytes;
}

std::vector<std::string> sample_lines(const std::string& user, const std::string& test)
{
    sysinfo_t sysinfo;
    for (int i = 0; i < profile_sysinfo_lines; ++i)
        sysinfo[static_cast<std::size_t>(i)] = i % 4 == 0 ? "" : "value " + std::to_string(i);
    return build_profile_lines(sysinfo, 83456, 8, user, test);
}

std::string outcome(const std::optional<profile_save_error>& error)
{
    return error ? error->text() : "saved";
}

// Writes beyond the limit fail with EFBIG, as on a full disk.
class file_size_limit {
public:
    explicit file_size_limit(rlim_t bytes)
    {
        getrlimit(RLIMIT_FSIZE, &saved_);
        previous_handler_ = std::signal(SIGXFSZ, SIG_IGN);
        rlimit limit = saved_;
        limit.rlim_cur = bytes;
        setrlimit(RLIMIT_FSIZE, &limit);
    }
    ~file_size_limit()
    {
        setrlimit(RLIMIT_FSIZE, &saved_);
        std::signal(SIGXFSZ, previous_handler_);
    }

private:
    rlimit saved_ {};
    void (*previous_handler_)(int) = nullptr;
};

// A working folder with an earlier profile in data/, which no Save, failed or
// not, may touch; and the clock at 5 February 2010, 14:07:09.
class profile_save : public ::testing::Test {
protected:
    void SetUp() override
    {
        folder.write(earlier_profile, earlier_bytes);
        clock.local = calendar_time(2010, 2, 5, 14, 7, 9);
    }
    void TearDown() override { EXPECT_EQ(file_bytes(earlier_profile), earlier_bytes); }

    temp_folder folder;
    fake_clock clock;
};

} // namespace

TEST_F(profile_save, writes_the_enciphered_profile_and_removes_the_plaintext)
{
    std::vector<std::string> lines = sample_lines("user1", "run1");
    std::string base = profile_base_name("user1", "run1");
    ASSERT_EQ(base, saved_name);
    EXPECT_EQ(outcome(save_profile_files(base, lines)), "saved");
    EXPECT_EQ(data_files(), (std::set<std::string> {earlier_profile, saved_name + ".css"}));

    std::string bytes = file_bytes(saved_name + ".css");
    std::size_t length = 0;
    for (const std::string& line : lines)
        length += line.size();
    EXPECT_EQ(bytes.size(), length + 36);
    EXPECT_EQ(bytes, enciphered_file(lines));

    profile_read_result r = read_profile(saved_name + ".css");
    EXPECT_TRUE(r.valid);
    EXPECT_TRUE(std::equal(lines.begin(), lines.end(), r.lines.begin()));
}

TEST_F(profile_save, names_of_every_carried_code_read_back_exactly)
{
    // Three Saves, so that each file name stays within the system's limit
    // (a code above 127 takes two bytes of it).
    std::string low, high;
    for (int code = 1; code < 256; ++code)
        if (code != 10 && code != 13)
            (code < 128 ? low : high).push_back(static_cast<char>(code));
    const std::size_t half = high.size() / 2;
    const std::pair<std::string, std::string> names[] = {
        {low, "t"}, {"u", high.substr(0, half)}, {"u", high.substr(half)}};
    for (const auto& [user, test] : names) {
        std::vector<std::string> lines = sample_lines(user, test);
        std::string base = profile_base_name(user, test);
        EXPECT_EQ(outcome(save_profile_files(base, lines)), "saved");
        profile_read_result r = read_profile(base + ".css");
        EXPECT_TRUE(r.valid);
        EXPECT_EQ(r.lines[profile_line::user_name], user);
        EXPECT_EQ(r.lines[profile_line::test_name], test);
        EXPECT_TRUE(std::equal(lines.begin(), lines.end(), r.lines.begin()));
    }
    EXPECT_EQ(data_files().size(), 4u);
}

TEST_F(profile_save, a_name_too_long_for_a_file_name_is_reported)
{
    std::string base = profile_base_name(std::string(300, 'a'), "t");
    auto error = save_profile_files(base, sample_lines(std::string(300, 'a'), "t"));
    ASSERT_TRUE(error);
    EXPECT_EQ(error->action, save_action::create);
    EXPECT_EQ(error->reason, std::strerror(ENAMETOOLONG));
    EXPECT_EQ(data_files(), std::set<std::string> {earlier_profile});
}

TEST_F(profile_save, a_name_that_climbs_out_still_saves_inside_data)
{
    std::vector<std::string> lines = sample_lines("../../x", "..");
    EXPECT_EQ(outcome(save_profile_files(profile_base_name("../../x", ".."), lines)), "saved");
    EXPECT_EQ(data_files(),
              (std::set<std::string> {earlier_profile, "data/_._.._x_..__05 Feb 2010_14_07_09.css"}));
    std::set<std::string> top;
    for (const auto& entry : fs::directory_iterator("."))
        top.insert(entry.path().filename().string());
    EXPECT_EQ(top, std::set<std::string> {"data"});
    // The profile keeps the names as typed.
    EXPECT_EQ(read_profile("data/_._.._x_..__05 Feb 2010_14_07_09.css").lines[profile_line::user_name], "../../x");
}

TEST_F(profile_save, overwrites_a_profile_of_the_same_name)
{
    folder.write(saved_name + ".css", std::string(5000, 'z'));
    EXPECT_EQ(outcome(save_profile_files(saved_name, sample_lines("user1", "run1"))), "saved");
    EXPECT_TRUE(read_profile(saved_name + ".css").valid);
}

TEST_F(profile_save, plaintext_that_cannot_be_created_touches_nothing)
{
    // A folder where the ".tmp" would go; the profile of that name stays.
    fs::create_directory(saved_name + ".tmp");
    folder.write(saved_name + ".css", "kept");
    auto error = save_profile_files(saved_name, sample_lines("user1", "run1"));
    ASSERT_TRUE(error);
    EXPECT_EQ(error->action, save_action::create);
    EXPECT_EQ(error->path, saved_name + ".tmp");
    EXPECT_EQ(error->reason, std::strerror(EEXIST));
    EXPECT_EQ(error->text(), "Cannot create " + saved_name + ".tmp: " + std::strerror(EEXIST));
    EXPECT_TRUE(fs::is_directory(saved_name + ".tmp"));
    EXPECT_EQ(file_bytes(saved_name + ".css"), "kept");
}

TEST_F(profile_save, a_message_names_the_file_in_the_letters_that_were_typed)
{
    // The file name is UTF-8; the message shows it as the Latin-1 text of the
    // names, not as the bytes of their UTF-8 forms.
    const std::string base = profile_base_name("caf\xE9", "\xFC" "ber");
    fs::create_directory(base + ".tmp");
    auto error = save_profile_files(base, sample_lines("caf\xE9", "\xFC" "ber"));
    ASSERT_TRUE(error);
    EXPECT_EQ(error->path, "data/café_über__05 Feb 2010_14_07_09.tmp");
    EXPECT_EQ(error->text(), "Cannot create data/caf\xE9_\xFC" "ber__05 Feb 2010_14_07_09.tmp: " + std::string(std::strerror(EEXIST)));
}

TEST_F(profile_save, profile_that_cannot_be_created_leaves_no_plaintext)
{
    fs::create_directory(saved_name + ".css");
    auto error = save_profile_files(saved_name, sample_lines("user1", "run1"));
    ASSERT_TRUE(error);
    EXPECT_EQ(error->action, save_action::create);
    EXPECT_EQ(error->path, saved_name + ".css");
    EXPECT_EQ(error->reason, std::strerror(EISDIR));
    EXPECT_TRUE(fs::is_directory(saved_name + ".css"));
    EXPECT_FALSE(fs::exists(saved_name + ".tmp"));
}

TEST_F(profile_save, full_disk_on_the_plaintext_is_reported_and_cleaned_up)
{
    folder.write(saved_name + ".css", "kept");
    std::optional<profile_save_error> error;
    {
        file_size_limit limit(40);
        error = save_profile_files(saved_name, sample_lines("user1", "run1"));
    }
    ASSERT_TRUE(error);
    EXPECT_EQ(error->action, save_action::write);
    EXPECT_EQ(error->path, saved_name + ".tmp");
    EXPECT_EQ(error->reason, std::strerror(EFBIG));
    EXPECT_FALSE(fs::exists(saved_name + ".tmp"));
    EXPECT_EQ(file_bytes(saved_name + ".css"), "kept");
}

TEST_F(profile_save, a_size_limit_fails_the_write_instead_of_ending_the_program)
{
    // The program has not asked to ignore SIGXFSZ, whose default would end it
    // in the middle of the plaintext; the Save is run in a child for that.
    const pid_t child = fork();
    if (child == 0) {
        rlimit limit {};
        getrlimit(RLIMIT_FSIZE, &limit);
        limit.rlim_cur = 40;
        setrlimit(RLIMIT_FSIZE, &limit);
        auto error = save_profile_files(saved_name, sample_lines("user1", "run1"));
        _exit(error && error->reason == std::strerror(EFBIG) ? 0 : 1);
    }
    int status = 0;
    ASSERT_EQ(waitpid(child, &status, 0), child);
    EXPECT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 0) << "status " << status;
    EXPECT_EQ(data_files(), std::set<std::string> {earlier_profile}) << "no plaintext left";
}

TEST_F(profile_save, full_disk_on_the_profile_is_reported_and_leaves_no_cut_off_profile)
{
    const std::string tmp = saved_name + ".tmp";
    const std::string css = saved_name + ".css";
    ASSERT_EQ(outcome(write_profile_plaintext(tmp, std::vector<std::string>(10, std::string(100, 'a')))), "saved");
    std::optional<profile_save_error> error;
    {
        file_size_limit limit(500);
        error = encipher_profile_file(tmp, css);
    }
    ASSERT_TRUE(error);
    EXPECT_EQ(error->action, save_action::write);
    EXPECT_EQ(error->path, css);
    EXPECT_EQ(error->reason, std::strerror(EFBIG));
    EXPECT_FALSE(fs::exists(css));
    EXPECT_EQ(file_bytes(tmp).size(), 1020u);
}

TEST_F(profile_save, plaintext_that_vanished_cannot_be_reopened)
{
    auto error = encipher_profile_file(saved_name + ".tmp", saved_name + ".css");
    ASSERT_TRUE(error);
    EXPECT_EQ(error->action, save_action::open);
    EXPECT_EQ(error->path, saved_name + ".tmp");
    EXPECT_EQ(error->reason, std::strerror(ENOENT));
    EXPECT_FALSE(fs::exists(saved_name + ".css"));
}

TEST_F(profile_save, removal_is_retried_a_bounded_number_of_times)
{
    // unlink refuses a folder, even for root.
    fs::create_directory(saved_name + ".tmp");
    auto error = remove_profile_plaintext(saved_name + ".tmp");
    ASSERT_TRUE(error);
    EXPECT_EQ(error->action, save_action::remove);
    EXPECT_EQ(error->reason, std::strerror(EISDIR));
    EXPECT_EQ(clock.delays, std::vector<int>(tmp_remove_attempts - 1, tmp_remove_pause_ms));
}

TEST_F(profile_save, removal_of_a_removable_or_missing_file_needs_no_retry)
{
    folder.write(saved_name + ".tmp", "x");
    EXPECT_EQ(outcome(remove_profile_plaintext(saved_name + ".tmp")), "saved");
    EXPECT_FALSE(fs::exists(saved_name + ".tmp"));
    EXPECT_EQ(outcome(remove_profile_plaintext(saved_name + ".tmp")), "saved");
    EXPECT_TRUE(clock.delays.empty());
}

TEST(profile_save_folder, missing_data_folder_is_reported)
{
    temp_folder folder;
    fs::remove("data");
    auto error = save_profile_files("data/a_b", sample_lines("a", "b"));
    ASSERT_TRUE(error);
    EXPECT_EQ(error->action, save_action::create);
    EXPECT_EQ(error->path, "data/a_b.tmp");
    EXPECT_EQ(error->reason, std::strerror(ENOENT));
    EXPECT_FALSE(fs::exists("data"));
}

TEST(profile_save_folder, data_that_is_a_plain_file_is_reported_and_kept)
{
    // Fails for root too, unlike a read-only folder.
    temp_folder folder;
    fs::remove("data");
    folder.write("data", "not a folder");
    auto error = save_profile_files("data/a_b", sample_lines("a", "b"));
    ASSERT_TRUE(error);
    EXPECT_EQ(error->action, save_action::create);
    EXPECT_EQ(error->reason, std::strerror(ENOTDIR));
    EXPECT_EQ(file_bytes("data"), "not a folder");
}
