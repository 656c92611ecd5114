/*
 * Tests the file layer's openers, deletion, error causes, line reader and line writer on real
 * files, pipes and devices. Files are opened either by path (read_file, which follows links) or by
 * name inside a held_folder from open_folder (read_file_in, open_file_in, create_file_in), which
 * refuse links and anything but regular files. A file made in a held folder carries a
 * file_identity, which delete_own_file_in compares before removing the name. Each test names its
 * files relative to a fresh temp_folder whose data/ folder already exists. Tests that change the
 * process's session or mounts run in a forked child and report through its exit status.
 */
#include "platform/files.h"
#include "tests/support/hang_watchdog.h"
#include "tests/support/non_regular_files.h"
#include "tests/support/temp_folder.h"

#include <gtest/gtest.h>

#include <atomic>
#include <cerrno>
#include <csignal>
#include <fcntl.h>
#include <filesystem>
#include <fstream>
#include <pthread.h>
#include <sched.h>
#include <sys/mount.h>
#include <sys/stat.h>
#include <sys/syscall.h>
#include <sys/wait.h>
#include <thread>
#include <unistd.h>
#include <vector>

namespace fs = std::filesystem;

namespace {

// Keeps only the held folder and drops the error; a failed open gives a held_folder that tests
// false, which callers check with ASSERT_TRUE.
held_folder opened(const std::string& path)
{
    return open_folder(path).folder;
}

/// The lines a stream holds from where it stands.
std::vector<std::string> lines_of(file_stream& s)
{
    std::vector<std::string> lines;
    // Stops as soon as stream_eof says so, so a stream already at its end gives an empty vector.
    while (!stream_eof(s))
        lines.push_back(stream_read_line(s));
    return lines;
}

std::vector<std::string> read_all_lines(const std::string& path)
{
    auto s = read_file(path).file;
    // A file that cannot be opened gives no lines, so a test that needs the cause must look at
    // read_file's error instead.
    return s ? lines_of(*s) : std::vector<std::string> {};
}

} // namespace

TEST(open_modes, anything_but_a_regular_file_reads_as_no_file_at_once)
{
    // Opening a FIFO or a device can wait for a peer; the watchdog turns such a wait into a
    // failure instead of a stalled run.
    hang_watchdog watchdog("opening files that are no regular files");
    for (const non_regular_case& c : non_regular_cases) {
        SCOPED_TRACE(c.name);
        // A fresh folder per case, so that every kind can be made at the same name data/f.
        temp_folder folder;
        ASSERT_NO_FATAL_FAILURE(make_non_regular_file(c.kind, "data/f"));
        // A link at the name is followed only by a path's reader.
        const bool link = fs::is_symlink("data/f");
        // read_file follows a link and always reaches the non-regular target, while the in-folder
        // openers stop at the link itself and name it as the cause.
        const std::error_code in_folder = link ? file_errc::symbolic_link : file_errc::not_regular;
        EXPECT_EQ(read_file("data/f").error, file_errc::not_regular);
        const held_folder data = opened("data");
        ASSERT_TRUE(data);
        EXPECT_EQ(read_file_in(data, "f").error, in_folder);
        EXPECT_EQ(open_file_in(data, "f").error, in_folder);
        // create_file_in never takes over a name that exists, whatever kind of file is there.
        EXPECT_EQ(create_file_in(data, "f").error, std::errc::file_exists);
        EXPECT_FALSE(read_file_in(data, "f").file);
    }
}

TEST(open_modes, a_terminal_never_becomes_the_programs_own)
{
    // A session leader without a terminal would take the first one it opens
    // as its own, and with it the signals of that terminal's keyboard.
    const pid_t child = fork();
    // The check runs in a forked child because setsid changes the session of the whole process,
    // which must not reach the test runner.
    if (child == 0) {
        const int master = posix_openpt(O_RDWR | O_NOCTTY);
        // Status 2 marks a set-up that failed, distinct from 1 for a failed check; the parent
        // accepts only 0.
        if (master < 0 || grantpt(master) != 0 || unlockpt(master) != 0 || setsid() < 0)
            _exit(2);
        const fs::path terminal = ptsname(master);
        const held_folder terminals = opened(terminal.parent_path());
        const bool refused = !read_file(terminal).file && !open_file_in(terminals, terminal.filename()).file
                             && !read_file_in(terminals, terminal.filename()).file;
        // ENXIO on /dev/tty means the process still has no controlling terminal; had any of the
        // three openers taken the terminal, this open would succeed.
        const bool still_none = open("/dev/tty", O_RDONLY | O_NOCTTY) < 0 && errno == ENXIO;
        // _exit keeps the child from running the exit handlers and flushes it inherited from the
        // test runner.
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
    // Both links point out of data/, so a link that was followed would change outside.txt or make
    // missing.txt, which the checks below rule out.
    fs::create_symlink("../outside.txt", "data/link.txt");
    fs::create_symlink("../missing.txt", "data/dangling.txt");
    // A hard link is an ordinary regular file; it is refused only because the name exists.
    fs::create_hard_link("outside.txt", "data/hard.txt");
    const held_folder data = opened("data");
    ASSERT_TRUE(data);

    for (const char* name : {"link.txt", "dangling.txt", "hard.txt", "old.txt"}) {
        SCOPED_TRACE(name);
        const opened_stream created = create_file_in(data, name);
        EXPECT_FALSE(created.file);
        EXPECT_EQ(created.error, std::errc::file_exists);
    }
    // Both openers share one signature, so one loop holds them to the same rule.
    for (auto open : {read_file_in, open_file_in}) {
        const opened_stream through_link = open(data, "link.txt");
        EXPECT_FALSE(through_link.file);
        EXPECT_EQ(through_link.error, file_errc::symbolic_link);
        EXPECT_EQ(through_link.error.message(), "Is a symbolic link");
        // old.txt, a regular file, opens, so the refusal above comes from the link alone.
        EXPECT_TRUE(open(data, "old.txt").file);
    }
    EXPECT_EQ(folder.read("outside.txt"), "outside");
    EXPECT_EQ(folder.read("data/old.txt"), "kept");
    EXPECT_FALSE(fs::exists(folder.path() / "missing.txt"));
    // A link is still followed for reading by path: the file a user chose.
    EXPECT_TRUE(read_file("data/link.txt").file);

    auto s = create_file_in(data, "new.txt").file;
    ASSERT_TRUE(s);
    stream_write_line(*s, "x");
    // close_file returns an empty error code on success, hence EXPECT_FALSE.
    EXPECT_FALSE(close_file(std::move(s)));
    // stream_write_line ends each line with CR LF.
    EXPECT_EQ(folder.read("data/new.txt"), "x\r\n");
}

TEST(open_modes, a_held_folder_stays_the_folder_its_name_was)
{
    temp_folder folder;
    fs::create_directory("elsewhere");
    const held_folder data = opened("data");
    ASSERT_TRUE(data);
    fs::rename("data", "data.held");
    // From here the name data leads to elsewhere/, while the held folder stays on the renamed
    // data.held/.
    fs::create_directory_symlink("elsewhere", "data");

    auto s = create_file_in(data, "a.txt").file;
    ASSERT_TRUE(s);
    // The identity taken at creation lets delete_own_file_in remove the name only while it still
    // is this file.
    const file_identity own = s->identity;
    EXPECT_FALSE(close_file(std::move(s)));
    EXPECT_TRUE(read_file_in(data, "a.txt").file);
    EXPECT_TRUE(fs::exists("data.held/a.txt"));
    EXPECT_TRUE(fs::is_empty("elsewhere"));
    EXPECT_FALSE(delete_own_file_in(data, "a.txt", own));
    EXPECT_FALSE(fs::exists("data.held/a.txt"));
}

TEST(open_modes, a_folder_opens_through_a_link_at_its_name)
{
    // data/ on another disk, reached by a link, is a normal set-up: the held
    // folder is the link's target, and files made in it land there.
    temp_folder folder;
    fs::create_directory("real");
    fs::create_directory_symlink("real", "link");
    const held_folder linked = opened("link");
    ASSERT_TRUE(linked);
    auto s = create_file_in(linked, "made.txt").file;
    ASSERT_TRUE(s);
    stream_write_line(*s, "in real");
    EXPECT_FALSE(close_file(std::move(s)));
    EXPECT_EQ(folder.read("real/made.txt"), "in real\r\n");

    // A link to itself gives ELOOP, a link to a missing name gives ENOENT like the missing name
    // itself, and a plain file gives ENOTDIR.
    fs::create_directory_symlink("loop", "loop");
    fs::create_directory_symlink("missing", "dangling");
    folder.write("plain", "x");
    const std::pair<const char*, int> refused[] = {
        {"plain", ENOTDIR}, {"missing", ENOENT}, {"dangling", ENOENT}, {"loop", ELOOP}};
    for (const auto& [name, cause] : refused) {
        SCOPED_TRACE(name);
        const opened_folder f = open_folder(name);
        EXPECT_FALSE(f.folder);
        // The cause is the system's own errno in system_category, not one of the layer's file_errc
        // codes.
        EXPECT_EQ(f.error, std::error_code(cause, std::system_category()));
    }
}

TEST(open_modes, only_the_file_that_was_made_is_removed)
{
    // Whatever another program has put at the name instead stays there.
    struct case_t {
        const char* name;
        void (*replace)();
        std::error_code cause;
        fs::file_type left;
    };
    const case_t cases[] = {
        {"still the file made", [] {}, {}, fs::file_type::not_found},
        {"gone already", [] { fs::remove("data/f"); }, {}, fs::file_type::not_found},
        {"another file",
         [] {
             fs::remove("data/f");
             std::ofstream("data/f") << "another";
         },
         file_errc::replaced, fs::file_type::regular},
        {"a FIFO",
         [] {
             fs::remove("data/f");
             mkfifo("data/f", 0666);
         },
         file_errc::replaced, fs::file_type::fifo},
        {"a link to the file made",
         [] {
             // The file made lives on as data/g behind a link at data/f; the name is refused
             // because the link is not the file made.
             fs::rename("data/f", "data/g");
             fs::create_symlink("g", "data/f");
         },
         file_errc::replaced, fs::file_type::symlink},
    };
    for (const case_t& c : cases) {
        SCOPED_TRACE(c.name);
        temp_folder folder;
        const held_folder data = opened("data");
        auto s = create_file_in(data, "f").file;
        ASSERT_TRUE(s);
        c.replace();
        EXPECT_EQ(delete_own_file_in(data, "f", s->identity), c.cause);
        EXPECT_EQ(fs::symlink_status("data/f").type(), c.left);
    }
}

TEST(open_modes, a_file_made_is_read_back_through_its_own_descriptor)
{
    temp_folder folder;
    const held_folder data = opened("data");
    auto s = create_file_in(data, "f").file;
    ASSERT_TRUE(s);
    stream_write_line(*s, "mine");
    stream_write_line(*s, "too");
    // The lines must be in the file made before its name is replaced below.
    ASSERT_FALSE(flush_file(*s));
    // Another writer replaces the name between the write and the read.
    fs::remove("data/f");
    folder.write("data/f", "intruder\n");
    // rewind_file moves back on the same descriptor, so the read sees the file made, not the
    // intruder now at its name.
    ASSERT_FALSE(rewind_file(*s));
    EXPECT_EQ(lines_of(*s), (std::vector<std::string> {"mine", "too"}));
    EXPECT_FALSE(s->error);
}

TEST(file_causes, each_failure_keeps_the_systems_own_reason)
{
    temp_folder folder;
    // A read of a folder's descriptor fails with EISDIR.
    file_stream folder_read(open(".", O_RDONLY | O_DIRECTORY));
    EXPECT_TRUE(stream_eof(folder_read));
    EXPECT_EQ(folder_read.error, std::errc::is_a_directory);
    // A write to a descriptor opened only for reading fails with EBADF.
    folder.write("r.txt", "x\n");
    auto read_only = std::make_unique<file_stream>(open("r.txt", O_RDONLY));
    stream_write_line(*read_only, "y");
    // The failed write's cause comes back from close_file.
    EXPECT_EQ(close_file(std::move(read_only)), std::errc::bad_file_descriptor);
    // A missing file, a missing folder on the way, a folder in its place.
    EXPECT_EQ(read_file("missing.txt").error, std::errc::no_such_file_or_directory);
    EXPECT_EQ(read_file("r.txt/x").error, std::errc::not_a_directory);
    // A folder is refused with the layer's own not_regular code and message.
    EXPECT_EQ(read_file("data").error, file_errc::not_regular);
    EXPECT_EQ(read_file("data").error.message(), "Not a regular file");
}

namespace {

// Written by the signal handler and read by the interrupting thread, hence atomic.
std::atomic<int> interruptions {0};

void count_interruption(int)
{
    ++interruptions;
}

/// The state letter of a thread of this process: 'S' while it waits in a call.
char thread_state(pid_t thread)
{
    std::ifstream stat("/proc/self/task/" + std::to_string(thread) + "/stat");
    std::string text((std::istreambuf_iterator<char>(stat)), std::istreambuf_iterator<char>());
    const std::size_t after_name = text.rfind(')');
    // The thread's name in stat stands in parentheses and may hold ')' or spaces, so the state
    // letter is taken two bytes after the last ')'; '?' when the file gives no such text.
    return after_name == std::string::npos || after_name + 2 >= text.size() ? '?' : text[after_name + 2];
}

/// Interrupts thread by a signal whose handler does not restart calls, each
/// time it waits, times times over.
void interrupt_while_waiting(pthread_t thread, pid_t id, int times)
{
    for (int i = 0; i < times; ++i) {
        // Waiting for the sleep before each signal makes each one land on a blocked call; waiting
        // for the handler after it keeps two pending signals from merging into one.
        while (thread_state(id) != 'S')
            std::this_thread::yield();
        const int before = interruptions;
        pthread_kill(thread, SIGUSR1);
        while (interruptions == before)
            std::this_thread::yield();
    }
}

/// SIGUSR1 handled without SA_RESTART, so a waiting read or write returns
/// EINTR; the earlier action comes back at the end.
class interrupting_signal {
public:
    interrupting_signal()
    {
        // sa_flags stays zero: without SA_RESTART a blocked read or write returns EINTR instead of
        // being resumed, which the stream itself must then handle.
        struct sigaction action {};
        action.sa_handler = count_interruption;
        sigaction(SIGUSR1, &action, &saved_);
    }
    // Puts back the action that was in place before, so later tests see SIGUSR1 as they found it.
    ~interrupting_signal() { sigaction(SIGUSR1, &saved_, nullptr); }

private:
    struct sigaction saved_ {};
};

} // namespace

TEST(file_causes, an_interrupted_read_or_write_goes_on)
{
    interrupting_signal handler;
    const pthread_t self = pthread_self();
    // The kernel's thread id is what /proc lists under task/, which pthread_self does not give.
    const pid_t self_id = static_cast<pid_t>(syscall(SYS_gettid));

    // Reading: the stream waits on an empty pipe and is interrupted.
    int pipe_ends[2];
    ASSERT_EQ(pipe(pipe_ends), 0);
    // The writer sends three signals while the stream waits on the empty pipe, and only then
    // writes the line and closes.
    std::thread writer([&] {
        interrupt_while_waiting(self, self_id, 3);
        const std::string line = "after the signals\n";
        EXPECT_EQ(write(pipe_ends[1], line.data(), line.size()), static_cast<ssize_t>(line.size()));
        close(pipe_ends[1]);
    });
    // The read runs on the test thread, the one the signals are aimed at.
    file_stream in(pipe_ends[0]);
    EXPECT_EQ(lines_of(in), std::vector<std::string> {"after the signals"});
    EXPECT_FALSE(in.error);
    writer.join();

    // Writing: more than a pipe holds, so the stream waits and is interrupted.
    ASSERT_EQ(pipe(pipe_ends), 0);
    const std::string line(1000, 'w');
    // 1000 lines of 1000 bytes plus CR LF make 1,002,000 bytes, far more than a pipe's buffer, so
    // the stream's writes block.
    constexpr int lines = 1000;
    std::string received;
    std::thread reader([&] {
        interrupt_while_waiting(self, self_id, 3);
        char buffer[4096];
        // Reads until end of file, which comes when close_file closes the write end.
        for (ssize_t n; (n = read(pipe_ends[0], buffer, sizeof buffer)) > 0;)
            received.append(buffer, static_cast<std::size_t>(n));
        close(pipe_ends[0]);
    });
    auto out = std::make_unique<file_stream>(pipe_ends[1]);
    for (int i = 0; i < lines; ++i)
        stream_write_line(*out, line);
    EXPECT_FALSE(close_file(std::move(out)));
    reader.join();
    // 1000 lines of 1002 bytes each: nothing lost or doubled by the resumed writes.
    EXPECT_EQ(received.size(), lines * (line.size() + 2));
    // Three interruptions while reading and three while writing.
    EXPECT_GE(interruptions, 6);
}

TEST(file_causes, without_proc_only_a_reopen_by_path_fails_and_says_why)
{
    // In a child of its own mount namespace, with an empty folder over /proc.
    temp_folder folder;
    folder.write("data/chosen.txt", "chosen\n");
    const pid_t child = fork();
    if (child == 0) {
        // unshare gives the child mounts of its own; making / private keeps the tmpfs over /proc
        // from reaching the rest of the system; status 77 marks that this was not allowed.
        if (unshare(CLONE_NEWNS) != 0 || mount(nullptr, "/", nullptr, MS_REC | MS_PRIVATE, nullptr) != 0
            || mount("none", "/proc", "tmpfs", 0, nullptr) != 0)
            _exit(77);
        int failed = 0;
        const opened_stream chosen = read_file("data/chosen.txt");
        // Each check sets its own bit in the exit status, so the parent's message shows which ones
        // failed.
        failed |= chosen.file || chosen.error != file_errc::no_proc ? 1 : 0;
        failed |= chosen.error.message() != "/proc is not mounted or shows no /proc/self/fd" ? 2 : 0;
        // What is made in a held folder needs no /proc, its read-back neither.
        const held_folder data = opened("data");
        auto made = data ? create_file_in(data, "made.txt").file : nullptr;
        if (made) {
            stream_write_line(*made, "made");
            failed |= rewind_file(*made) || lines_of(*made) != std::vector<std::string> {"made"} ? 4 : 0;
            failed |= delete_own_file_in(data, "made.txt", made->identity) ? 8 : 0;
        } else {
            failed |= 16;
        }
        _exit(failed);
    }
    int status = 0;
    ASSERT_EQ(waitpid(child, &status, 0), child);
    ASSERT_TRUE(WIFEXITED(status)) << "status " << status;
    if (WEXITSTATUS(status) == 77)
        GTEST_SKIP() << "no mount namespace of our own here";
    EXPECT_EQ(WEXITSTATUS(status), 0) << "failed checks, as bits";
    // The child's delete removed the file from the folder the parent shares with it.
    EXPECT_FALSE(fs::exists("data/made.txt"));
}

TEST(line_reader, keeps_at_most_the_line_limit_and_goes_on_with_the_next_line)
{
    const std::string at_limit(line_length_limit, 'a');
    const std::string past_limit(line_length_limit + 1000, 'b');
    temp_folder folder;
    // The second line runs 1000 bytes past the bound: its first line_length_limit bytes are kept,
    // the rest skipped, and reading goes on with "next".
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
    // Lines of line_length_limit - 1 bytes plus LF are added while another could still fit, then
    // 'd' bytes pad the file to exactly file_read_limit bytes.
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
        auto s = read_file("f.txt").file;
        ASSERT_TRUE(s);
        std::vector<bool> cut;
        while (!stream_eof(*s)) {
            stream_read_line(*s);
            // line_cut tells of the line just read.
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
    // Each line takes 16 bytes, so only file_read_limit / 16 lines lie inside the bound, and the
    // last of them is whole.
    EXPECT_EQ(lines.size(), file_read_limit / line.size());
    EXPECT_EQ(lines.front(), "0123456789abcde");
    EXPECT_EQ(lines.back(), "0123456789abcde");

    // One endless line (a device) ends at the limit too.
    auto zero = std::make_unique<file_stream>(open("/dev/zero", O_RDONLY));
    ASSERT_FALSE(zero->error);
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
    // A 0 byte ends a line like LF; a CR vanishes wherever it stands, so three CRs alone make one
    // empty line; bytes above 0x7F pass unchanged.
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
    // opened(".") holds the temp folder itself.
    auto s = create_file_in(opened("."), "out.txt").file;
    ASSERT_TRUE(s);
    stream_write_line(*s, "one");
    stream_write_line(*s, "");
    stream_write_line(*s, "\xe9");
    EXPECT_FALSE(close_file(std::move(s)));
    EXPECT_EQ(folder.read("out.txt"), "one\r\n\r\n\xe9\r\n");
}

TEST(open_modes, refuse_what_cannot_be_opened_that_way)
{
    temp_folder folder;
    const held_folder here = opened(".");
    EXPECT_FALSE(read_file("missing.txt").file);
    EXPECT_FALSE(open_file_in(here, "missing.txt").file);
    EXPECT_FALSE(read_file("data").file) << "a folder holds no lines";
    EXPECT_FALSE(read_file("no-such-folder/x.txt").file);

    folder.write("ro.txt", "x\n");
    // With owner read only, reading works both by path and in the folder, while open_file_in is
    // refused.
    fs::permissions(folder.path() / "ro.txt", fs::perms::owner_read);
    EXPECT_TRUE(read_file("ro.txt").file);
    EXPECT_TRUE(read_file_in(here, "ro.txt").file);
    if (geteuid() != 0) { // root may write anything
        EXPECT_EQ(open_file_in(here, "ro.txt").error, std::errc::permission_denied);
    }
}

TEST(delete_file, reports_whether_the_name_is_gone)
{
    temp_folder folder;
    folder.write("a.txt", "x");
    // delete_file answers 1 when no file of that name is left and 0 when the name stays.
    EXPECT_EQ(delete_file("a.txt"), 1);
    EXPECT_FALSE(std::filesystem::exists(folder.path() / "a.txt"));
    EXPECT_EQ(delete_file("a.txt"), 1) << "a missing file is already gone";
    EXPECT_EQ(delete_file("data"), 0) << "a folder of that name stays";
    // The name is removed, never what a link there leads to.
    fs::create_symlink("data", "link");
    EXPECT_EQ(delete_file("link"), 1);
    EXPECT_TRUE(fs::is_directory("data"));
}

TEST(close_file, reports_a_failed_write)
{
    if (!std::filesystem::exists("/dev/full"))
        GTEST_SKIP() << "no /dev/full here";
    // /dev/full accepts the open but fails every write with ENOSPC.
    stream s(new file_stream(open("/dev/full", O_WRONLY)));
    ASSERT_FALSE(s->error);
    // Enough lines that buffered bytes reach the device; the failure still comes back from
    // close_file.
    for (int i = 0; i < 10000; ++i)
        stream_write_line(*s, "a line that fills the buffer until the write reaches the device");
    EXPECT_EQ(close_file(std::move(s)), std::errc::no_space_on_device);
}
