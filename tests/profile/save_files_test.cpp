#include "profile/save_files.h"

#include "profile/profile_name.h"
#include "platform/signals.h"
#include "profile/result_profile.h"
#include "tests/profile/enciphered_file.h"
#include "tests/support/fake_clock.h"
#include "tests/support/sample_profiles.h"
#include "tests/support/signal_sender.h"
#include "tests/support/temp_folder.h"

#include <gtest/gtest.h>

#include <atomic>
#include <cerrno>
#include <csignal>
#include <cstdio>
#include <cstring>
#include <fcntl.h>
#include <filesystem>
#include <fstream>
#include <linux/fs.h>
#include <sched.h>
#include <set>
#include <sys/ioctl.h>
#include <sys/mount.h>
#include <sys/resource.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <thread>
#include <unistd.h>

namespace fs = std::filesystem;

namespace {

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

/// The sample values with every fourth item empty, as a report may leave
/// them, and a run whose time has hundredths of its own.
std::vector<std::string> sample_lines(const std::string& user, const std::string& test)
{
    auto sysinfo = sample_sysinfo_values();
    for (std::size_t i = 0; i < sysinfo.size(); i += 4)
        sysinfo[i].clear();
    return build_profile_lines(sysinfo, 83456, 8, user, test, [] {});
}

/// The first words of an error's text for action.
const char* save_action_verb(save_action action)
{
    switch (action) {
    case save_action::create: return "Cannot create ";
    case save_action::write: return "Cannot write ";
    case save_action::open: return "Cannot open ";
    case save_action::read: return "Cannot read ";
    case save_action::remove: return "Cannot remove ";
    }
    return "";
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

// Files can be made in the folder but not removed, as when a plaintext
// cannot be removed; undone at its end. Not every file system has it.
class append_only_folder {
public:
    explicit append_only_folder(const std::string& path) : fd_(open(path.c_str(), O_RDONLY | O_DIRECTORY))
    {
        holds_ = fd_ >= 0 && ioctl(fd_, FS_IOC_GETFLAGS, &flags_) == 0 && set(flags_ | FS_APPEND_FL);
    }
    ~append_only_folder()
    {
        undo();
        if (fd_ >= 0)
            close(fd_);
    }
    bool holds() const { return holds_; }
    void undo()
    {
        if (holds_)
            set(flags_);
        holds_ = false;
    }

private:
    bool set(int flags) { return ioctl(fd_, FS_IOC_SETFLAGS, &flags) == 0; }

    int fd_;
    int flags_ = 0;
    bool holds_ = false;
};

// A working folder with an earlier profile in data/, which no Save, failed or
// not, may touch; and the clock at 5 February 2010, 14:07:09.
class profile_save : public ::testing::Test {
protected:
    void SetUp() override
    {
        folder.write(earlier_profile, earlier_bytes);
        clock.local = calendar_time(2010, 2, 5, 14, 7, 9);
        saved_name = profile_base_name("user1", "run1");
    }
    void TearDown() override { EXPECT_EQ(file_bytes(earlier_profile), earlier_bytes); }

    temp_folder folder;
    fake_clock clock;
    /// The base name of a Save of "user1" and "run1" at that time.
    std::string saved_name;
};

} // namespace

TEST_F(profile_save, writes_the_enciphered_profile_and_removes_the_plaintext)
{
    std::vector<std::string> lines = sample_lines("user1", "run1");
    EXPECT_EQ(outcome(save_profile_files(saved_name, lines)), "saved");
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
    const std::string base = profile_base_name("../../x", "..");
    EXPECT_EQ(outcome(save_profile_files(base, lines)), "saved");
    EXPECT_EQ(data_files(), (std::set<std::string> {earlier_profile, base + profile_extension}));
    std::set<std::string> top;
    for (const auto& entry : fs::directory_iterator("."))
        top.insert(entry.path().filename().string());
    EXPECT_EQ(top, std::set<std::string> {"data"});
    // The profile keeps the names as typed.
    EXPECT_EQ(read_profile(base + profile_extension).lines[profile_line::user_name], "../../x");
}

TEST_F(profile_save, two_saves_of_the_same_names_in_one_second_keep_the_first)
{
    // Two programs, or one Save after another, with the clock on the same
    // second: the second must not replace the first without a word.
    const std::vector<std::string> first = sample_lines("user1", "run1");
    ASSERT_EQ(outcome(save_profile_files(profile_base_name("user1", "run1"), first)), "saved");
    const std::string first_bytes = file_bytes(saved_name + ".css");

    auto error = save_profile_files(profile_base_name("user1", "run1"), sample_lines("user1", "run1 again"));
    ASSERT_TRUE(error);
    EXPECT_EQ(error->text(), "Cannot create " + saved_name + ".css: " + std::strerror(EEXIST));
    EXPECT_TRUE(error->left.empty());
    EXPECT_EQ(file_bytes(saved_name + ".css"), first_bytes);
    EXPECT_EQ(data_files(), (std::set<std::string> {earlier_profile, saved_name + ".css"})) << "no plaintext left";
}

TEST_F(profile_save, nothing_at_the_profiles_name_is_replaced_or_written_through)
{
    // Whatever stands at the name stays as it was: a profile, a symbolic or a
    // hard link to a file outside data/, a folder.
    struct case_t {
        const char* name;
        void (*plant)(const temp_folder&, const std::string& css);
        const char* reason;
    };
    const case_t cases[] = {
        {"an earlier profile", [](const temp_folder& f, const std::string& css) { f.write(css, "kept"); },
         std::strerror(EEXIST)},
        {"a symbolic link", [](const temp_folder&, const std::string& css) { fs::create_symlink("../outside", css); },
         std::strerror(EEXIST)},
        {"a hard link", [](const temp_folder&, const std::string& css) { fs::create_hard_link("outside", css); },
         std::strerror(EEXIST)},
        {"a folder", [](const temp_folder&, const std::string& css) { fs::create_directory(css); },
         std::strerror(EEXIST)},
    };
    for (const case_t& c : cases) {
        SCOPED_TRACE(c.name);
        temp_folder place;
        place.write("outside", "outside data/");
        const std::string css = saved_name + ".css";
        c.plant(place, css);
        const auto before = fs::symlink_status(css).type();
        auto error = save_profile_files(saved_name, sample_lines("user1", "run1"));
        ASSERT_TRUE(error);
        EXPECT_EQ(error->action, save_action::create);
        EXPECT_EQ(error->path, css);
        EXPECT_EQ(error->reason, c.reason);
        EXPECT_EQ(fs::symlink_status(css).type(), before);
        EXPECT_EQ(place.read("outside"), "outside data/");
        EXPECT_FALSE(fs::exists(saved_name + ".tmp"));
    }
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
    EXPECT_TRUE(error->left.empty()) << "the folder in the way is not this Save's plaintext";
    EXPECT_TRUE(fs::is_directory(saved_name + ".tmp"));
    EXPECT_EQ(file_bytes(saved_name + ".css"), "kept");
}

TEST_F(profile_save, a_message_names_the_file_in_the_letters_that_were_typed)
{
    // The file name is UTF-8; the message shows it as the Latin-1 text of the
    // names, not as the bytes of their UTF-8 forms.
    const std::string user = "caf\xE9";
    const std::string test = "\xFC" "ber";
    const std::string base = profile_base_name(user, test);
    const std::string tmp = base + profile_plain_extension;
    fs::create_directory(tmp);
    auto error = save_profile_files(base, sample_lines(user, test));
    ASSERT_TRUE(error);
    EXPECT_EQ(error->path, tmp);
    // This source file is UTF-8: "café" and "über" are the names' UTF-8 forms.
    std::string typed = tmp;
    typed.replace(typed.find("café"), std::string("café").size(), user);
    typed.replace(typed.find("über"), std::string("über").size(), test);
    EXPECT_EQ(error->text(), "Cannot create " + typed + ": " + std::strerror(EEXIST));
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
    EXPECT_TRUE(error->left.empty());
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

TEST_F(profile_save, every_ending_signal_during_the_file_steps_waits_for_their_end)
{
    // Each signal arrives while the Save is under way, sent by another
    // process as kill does: the plaintext will not go at first, and the
    // signal comes in the pause before the removal is tried again. The Save
    // completes and leaves no plaintext; then the signal ends the program.
    // The processor faults' signals count too, as sent ones.
    if (!append_only_folder("data").holds())
        GTEST_SKIP() << "no append-only folders on this file system";
    for (int signal_number : ending_signals()) {
        SCOPED_TRACE(strsignal(signal_number));
        static int sent;
        static append_only_folder* obstacle;
        sent = signal_number;
        const pid_t child = fork();
        if (child == 0) {
            struct signalling_clock : fake_clock {
                void delay_ms(int) override
                {
                    send_from_another_process(sent);
                    obstacle->undo();
                }
            } signalling;
            // A sanitizer takes the fault signals with handlers of its own.
            std::signal(sent, SIG_DFL);
            append_only_folder data("data");
            obstacle = &data;
            save_profile_files(saved_name, sample_lines("user1", "run1"));
            _exit(0);
        }
        int status = 0;
        ASSERT_EQ(waitpid(child, &status, 0), child);
        EXPECT_TRUE(WIFSIGNALED(status) && WTERMSIG(status) == signal_number) << "status " << status;
        EXPECT_TRUE(read_profile(saved_name + ".css").valid);
        EXPECT_EQ(data_files(), (std::set<std::string> {earlier_profile, saved_name + ".css"}));
        fs::remove(saved_name + ".css");
    }
}

TEST_F(profile_save, full_disk_on_the_profile_is_reported_and_leaves_no_cut_off_profile)
{
    profile_save_place place;
    ASSERT_EQ(outcome(open_save_place(saved_name, place)), "saved");
    ASSERT_EQ(outcome(write_profile_plaintext(place, std::vector<std::string>(10, std::string(100, 'a')))), "saved");
    std::optional<profile_save_error> error;
    {
        file_size_limit limit(500);
        error = encipher_profile_file(place);
    }
    ASSERT_TRUE(error);
    EXPECT_EQ(error->action, save_action::write);
    EXPECT_EQ(error->path, saved_name + ".css");
    EXPECT_EQ(error->reason, std::strerror(EFBIG));
    EXPECT_FALSE(fs::exists(saved_name + ".css"));
    EXPECT_EQ(file_bytes(saved_name + ".tmp").size(), 1020u);
}

TEST_F(profile_save, what_replaces_the_plaintext_is_never_enciphered_nor_removed)
{
    // Another writer in data/ puts its own file at the ".tmp" name between
    // the write and the read-back: the profile still holds what the Save
    // wrote, and the other file stays where it is, told as not the Save's.
    struct case_t {
        const char* name;
        void (*replace)(const std::string& tmp);
        fs::file_type left;
    };
    const case_t cases[] = {
        {"a file of other lines",
         [](const std::string& tmp) {
             fs::remove(tmp);
             std::ofstream(tmp) << "other\nlines\n";
         },
         fs::file_type::regular},
        {"a FIFO",
         [](const std::string& tmp) {
             fs::remove(tmp);
             mkfifo(tmp.c_str(), 0666);
         },
         fs::file_type::fifo},
        {"the plaintext moved away and a link to it put in its place",
         [](const std::string& tmp) {
             fs::rename(tmp, "data/moved");
             fs::create_symlink("moved", tmp);
         },
         fs::file_type::symlink},
    };
    const std::vector<std::string> lines = sample_lines("user1", "run1");
    const std::string tmp = saved_name + profile_plain_extension;
    for (const case_t& c : cases) {
        SCOPED_TRACE(c.name);
        profile_save_place place;
        ASSERT_EQ(outcome(open_save_place(saved_name, place)), "saved");
        ASSERT_EQ(outcome(write_profile_plaintext(place, lines)), "saved");
        c.replace(tmp);
        ASSERT_EQ(outcome(encipher_profile_file(place)), "saved");
        EXPECT_EQ(file_bytes(saved_name + ".css"), enciphered_file(lines));
        EXPECT_TRUE(read_profile(saved_name + ".css").valid);

        auto error = remove_profile_plaintext(place);
        ASSERT_TRUE(error);
        EXPECT_EQ(error->action, save_action::remove);
        ASSERT_EQ(error->left.size(), 1u);
        EXPECT_EQ(error->left[0].text(),
                  "Not this Save's file, left as it is: " + tmp + " (Another file has taken its name)");
        EXPECT_EQ(fs::symlink_status(tmp).type(), c.left);
        EXPECT_TRUE(clock.delays.empty()) << "another file is not tried again";
        fs::remove(tmp);
        fs::remove("data/moved");
        fs::remove(saved_name + ".css");
    }
}

TEST_F(profile_save, a_plaintext_replaced_while_saves_run_never_makes_an_invalid_profile)
{
    // Another thread keeps putting a file of its own at the name of the
    // running Save's ".tmp" whenever one is there: each Save still writes a
    // valid profile of its own lines, and says when the name was taken.
    // Saves go on until the other writer has come between the steps a few
    // times.
    constexpr int saves = 5000;
    constexpr int enough_replaced = 5;
    std::atomic<int> current {0};
    std::thread intruder([&] {
        for (int k; (k = current) < saves;) {
            const std::string tmp = "data/run" + std::to_string(k) + profile_plain_extension;
            if (!fs::exists(tmp))
                continue;
            std::ofstream("intruder") << "not\nthe\nSave's\n";
            std::error_code ignored;
            fs::rename("intruder", tmp, ignored);
        }
    });
    int replaced = 0;
    for (int k = 0; k < saves && replaced < enough_replaced; ++k) {
        current = k;
        const std::vector<std::string> lines = sample_lines("u", std::to_string(k));
        const std::string base = "data/run" + std::to_string(k);
        auto error = save_profile_files(base, lines);
        ASSERT_TRUE(!error || error->left.at(0).what == file_left::kind::other) << error->text();
        replaced += error ? 1 : 0;
        EXPECT_EQ(file_bytes(base + ".css"), enciphered_file(lines));
    }
    current = saves;
    intruder.join();
    EXPECT_GT(replaced, 0) << "the other writer never came between the steps";
}

TEST_F(profile_save, removal_is_retried_a_bounded_number_of_times_and_tells_what_is_left)
{
    profile_save_place place;
    ASSERT_EQ(outcome(open_save_place(saved_name, place)), "saved");
    std::optional<profile_save_error> error;
    {
        append_only_folder data("data");
        if (!data.holds())
            GTEST_SKIP() << "no append-only folders on this file system";
        ASSERT_EQ(outcome(write_profile_plaintext(place, sample_lines("user1", "run1"))), "saved");
        error = remove_profile_plaintext(place);
    }
    ASSERT_TRUE(error);
    EXPECT_EQ(error->action, save_action::remove);
    EXPECT_EQ(error->reason, std::strerror(EPERM));
    ASSERT_EQ(error->left.size(), 1u);
    EXPECT_EQ(error->left[0].text(),
              "The plain-text copy is left: " + saved_name + ".tmp (" + std::strerror(EPERM) + ")");
    EXPECT_EQ(clock.delays, std::vector<int>(tmp_remove_attempts - 1, tmp_remove_pause_ms));
    EXPECT_TRUE(fs::exists(saved_name + ".tmp"));
    fs::remove(saved_name + ".tmp");
}

TEST_F(profile_save, removal_of_a_removable_or_missing_plaintext_needs_no_retry)
{
    for (bool gone_already : {false, true}) {
        SCOPED_TRACE(gone_already ? "gone already" : "there");
        profile_save_place place;
        ASSERT_EQ(outcome(open_save_place(saved_name, place)), "saved");
        ASSERT_EQ(outcome(write_profile_plaintext(place, sample_lines("user1", "run1"))), "saved");
        if (gone_already)
            fs::remove(saved_name + ".tmp");
        EXPECT_EQ(outcome(remove_profile_plaintext(place)), "saved");
        EXPECT_FALSE(fs::exists(saved_name + ".tmp"));
        EXPECT_EQ(outcome(remove_profile_plaintext(place)), "saved") << "nothing of the Save's is left to remove";
    }
    EXPECT_TRUE(clock.delays.empty());
}

TEST_F(profile_save, a_failed_step_names_the_plaintext_it_could_not_remove)
{
    // The profile's name is taken, and the plaintext will not go: the error
    // tells both, and the plaintext is still there to be seen.
    folder.write(saved_name + ".css", "kept");
    std::optional<profile_save_error> error;
    {
        append_only_folder data("data");
        if (!data.holds())
            GTEST_SKIP() << "no append-only folders on this file system";
        error = save_profile_files(saved_name, sample_lines("user1", "run1"));
    }
    ASSERT_TRUE(error);
    EXPECT_EQ(error->text(), "Cannot create " + saved_name + ".css: " + std::strerror(EEXIST));
    ASSERT_EQ(error->left.size(), 1u);
    EXPECT_EQ(error->left[0].text(),
              "The plain-text copy is left: " + saved_name + ".tmp (" + std::strerror(EPERM) + ")");
    EXPECT_EQ(file_bytes(saved_name + ".css"), "kept");
    EXPECT_TRUE(fs::exists(saved_name + ".tmp"));
}

TEST_F(profile_save, data_replaced_by_a_link_between_the_steps_changes_nothing)
{
    // The Save holds data/ open: whatever the name comes to point at, every
    // step stays in the folder it opened, and nothing reaches the link's
    // target, not even a ".tmp" planted there.
    fs::create_directory("elsewhere");
    folder.write("elsewhere/" + fs::path(saved_name).filename().string() + ".tmp", "planted");
    const std::vector<std::string> lines = sample_lines("user1", "run1");
    profile_save_place place;
    ASSERT_EQ(outcome(open_save_place(saved_name, place)), "saved");
    ASSERT_EQ(outcome(write_profile_plaintext(place, lines)), "saved");
    fs::rename("data", "data.real");
    fs::create_directory_symlink("elsewhere", "data");
    ASSERT_EQ(outcome(encipher_profile_file(place)), "saved");
    ASSERT_EQ(outcome(remove_profile_plaintext(place)), "saved");

    const std::string real = "data.real/" + fs::path(saved_name).filename().string();
    EXPECT_EQ(file_bytes(real + ".css"), enciphered_file(lines));
    EXPECT_FALSE(fs::exists(real + ".tmp"));
    std::set<std::string> elsewhere;
    for (const auto& entry : fs::directory_iterator("elsewhere"))
        elsewhere.insert(entry.path().filename().string());
    EXPECT_EQ(elsewhere, std::set<std::string> {fs::path(saved_name).filename().string() + ".tmp"});
    EXPECT_EQ(folder.read("elsewhere/" + fs::path(saved_name).filename().string() + ".tmp"), "planted");
    fs::remove("data");
    fs::rename("data.real", "data");
}

TEST_F(profile_save, data_swapped_for_a_link_while_saves_run_keeps_each_save_in_one_folder)
{
    // Another thread keeps moving data/ away, putting a link to another
    // folder in its place and moving it back, while Saves run: each Save
    // works wholly in the folder data/ led to when it began, so every Save
    // that said so left one valid profile and no plaintext, in one folder.
    fs::create_directory("other");
    std::atomic<bool> running {true};
    std::thread swapper([&] {
        while (running) {
            fs::rename("data", "real");
            fs::create_directory_symlink("other", "data");
            fs::remove("data");
            fs::rename("real", "data");
        }
    });
    constexpr int saves = 300;
    std::vector<std::vector<std::string>> saved;
    for (int k = 0; k < saves; ++k) {
        std::vector<std::string> lines = sample_lines("u", std::to_string(k));
        if (!save_profile_files("data/run" + std::to_string(k), lines))
            saved.push_back(std::move(lines));
    }
    running = false;
    swapper.join();
    std::set<std::string> profiles;
    for (const char* place : {"data", "other"}) {
        for (const auto& entry : fs::directory_iterator(place)) {
            EXPECT_NE(entry.path().extension(), ".tmp") << entry.path();
            if (entry.path() != earlier_profile && entry.path().extension() == ".css") {
                EXPECT_TRUE(read_profile(entry.path()).valid) << entry.path();
                profiles.insert(entry.path().filename().string());
            }
        }
    }
    EXPECT_EQ(profiles.size(), saved.size()) << "one profile for every Save that said so, in one folder only";
    EXPECT_GT(saved.size(), 0u);
}

TEST(profile_save_folder, a_linked_data_folder_takes_the_profile)
{
    // data/ on another disk, reached by a link, is a normal set-up: the
    // profile lands in the link's target and reads back through the link.
    temp_folder folder;
    fs::remove("data");
    fs::create_directory("elsewhere");
    fs::create_directory_symlink("elsewhere", "data");
    const std::vector<std::string> lines = sample_lines("a", "b");
    EXPECT_EQ(outcome(save_profile_files("data/a_b", lines)), "saved");
    EXPECT_EQ(file_bytes("elsewhere/a_b.css"), enciphered_file(lines));
    EXPECT_FALSE(fs::exists("elsewhere/a_b.tmp"));
    EXPECT_TRUE(read_profile("data/a_b.css").valid);
    EXPECT_TRUE(fs::is_symlink("data"));
}

TEST(profile_save_folder, a_data_folder_that_cannot_be_opened_is_reported_and_kept)
{
    struct case_t {
        const char* name;
        void (*prepare)(const temp_folder&);
        int cause;
    };
    const case_t cases[] = {
        {"missing", [](const temp_folder&) { fs::remove("data"); }, ENOENT},
        {"a plain file",
         [](const temp_folder& f) {
             fs::remove("data");
             f.write("data", "not a folder");
         },
         ENOTDIR},
        {"a link to nothing",
         [](const temp_folder&) {
             fs::remove("data");
             fs::create_directory_symlink("elsewhere", "data");
         },
         ENOENT},
        {"a link to itself",
         [](const temp_folder&) {
             fs::remove("data");
             fs::create_directory_symlink("data", "data");
         },
         ELOOP},
    };
    for (const case_t& c : cases) {
        SCOPED_TRACE(c.name);
        temp_folder folder;
        c.prepare(folder);
        const auto before = fs::symlink_status("data").type();
        auto error = save_profile_files("data/a_b", sample_lines("a", "b"));
        ASSERT_TRUE(error);
        EXPECT_EQ(error->action, save_action::open);
        EXPECT_EQ(error->path, "data");
        EXPECT_EQ(error->reason, std::strerror(c.cause));
        EXPECT_EQ(fs::symlink_status("data").type(), before);
    }
}

TEST_F(profile_save, each_step_that_fails_tells_its_own_cause)
{
    // Each step's failure is made real where the step acts, and its message
    // carries the cause the system gave there.
    struct case_t {
        const char* step;
        /// Runs the steps up to the failing one and returns its error.
        std::optional<profile_save_error> (*fail)(profile_save_place& place, const std::vector<std::string>& lines);
        save_action action;
        const char* file;
        int cause;
    };
    const case_t cases[] = {
        {"the plaintext's write",
         [](profile_save_place& place, const std::vector<std::string>& lines) {
             file_size_limit limit(40);
             return write_profile_plaintext(place, lines);
         },
         save_action::write, ".tmp", EFBIG},
        {"the read-back",
         [](profile_save_place& place, const std::vector<std::string>& lines) {
             auto error = write_profile_plaintext(place, lines);
             // The plaintext held only for writing: its read fails as the
             // system says, not as some other failure.
             place.tmp = std::make_unique<file_stream>(
                 openat(place.dir.descriptor(), place.tmp_name.c_str(), O_WRONLY | O_CLOEXEC));
             return error ? error : encipher_profile_file(place);
         },
         save_action::read, ".tmp", EBADF},
        {"the profile's write",
         [](profile_save_place& place, const std::vector<std::string>& lines) {
             auto error = write_profile_plaintext(place, lines);
             file_size_limit limit(40);
             return error ? error : encipher_profile_file(place);
         },
         save_action::write, ".css", EFBIG},
    };
    for (const case_t& c : cases) {
        SCOPED_TRACE(c.step);
        profile_save_place place;
        ASSERT_EQ(outcome(open_save_place(saved_name, place)), "saved");
        auto error = c.fail(place, sample_lines("user1", "run1"));
        ASSERT_TRUE(error);
        EXPECT_EQ(error->text(), std::string(save_action_verb(c.action)) + saved_name + c.file + ": "
                                     + std::strerror(c.cause));
        remove_profile_plaintext(place);
        fs::remove(saved_name + ".tmp");
        EXPECT_FALSE(fs::exists(saved_name + ".css")) << "no cut-off profile";
    }
}

TEST(profile_save_folder, saves_where_proc_is_not_mounted)
{
    // The Save's files are all reached through the held folder: none of its
    // steps needs /proc. In a child of its own mount namespace, with an
    // empty folder over /proc.
    temp_folder folder;
    const std::vector<std::string> lines = sample_lines("a", "b");
    const pid_t child = fork();
    if (child == 0) {
        if (unshare(CLONE_NEWNS) != 0 || mount(nullptr, "/", nullptr, MS_REC | MS_PRIVATE, nullptr) != 0
            || mount("none", "/proc", "tmpfs", 0, nullptr) != 0)
            _exit(77);
        auto error = save_profile_files("data/a_b", lines);
        if (error)
            std::fprintf(stderr, "%s\n", error->text().c_str());
        _exit(error ? 1 : 0);
    }
    int status = 0;
    ASSERT_EQ(waitpid(child, &status, 0), child);
    ASSERT_TRUE(WIFEXITED(status)) << "status " << status;
    if (WEXITSTATUS(status) == 77)
        GTEST_SKIP() << "no mount namespace of our own here";
    EXPECT_EQ(WEXITSTATUS(status), 0);
    EXPECT_EQ(file_bytes("data/a_b.css"), enciphered_file(lines));
    EXPECT_FALSE(fs::exists("data/a_b.tmp"));
}
