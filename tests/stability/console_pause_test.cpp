#include "stability/console_pause.h"

#include "platform/signals.h"
#include "tests/stability/stream_capture.h"

#include <gtest/gtest.h>

#include <chrono>
#include <csignal>
#include <cstdlib>
#include <cstring>
#include <fcntl.h>
#include <fstream>
#include <poll.h>
#include <sys/ioctl.h>
#include <string>
#include <string_view>
#include <sys/wait.h>
#include <termios.h>
#include <thread>
#include <unistd.h>

namespace {

const std::string prompt_line = "Press any key to continue . . . \n";

/// How long a forked pause may take to stop, continue or end.
constexpr auto child_watchdog = std::chrono::seconds(10);

/// Waits for the child's next change that waitpid reports with these options
/// (a stop with WUNTRACED, a continue with WCONTINUED, or its end); false
/// when child_watchdog passes first.
bool wait_for_change(pid_t child, int options, int& status)
{
    const auto end_by = std::chrono::steady_clock::now() + child_watchdog;
    while (std::chrono::steady_clock::now() < end_by) {
        if (waitpid(child, &status, options | WNOHANG) == child)
            return true;
        std::this_thread::sleep_for(std::chrono::milliseconds(10));
    }
    return false;
}

/// How a process stands, as its /proc/<pid>/status tells.
struct process_status {
    char state = '?';                // S: asleep, waiting for something; T: stopped
    unsigned long long sleeps = 0;   // times it has gone to sleep of its own
    bool stop_pending = false;       // a SIGTSTP sent to it or raised by it, not yet taken
};

bool read_process_status(pid_t pid, process_status& status)
{
    std::ifstream file("/proc/" + std::to_string(pid) + "/status");
    const unsigned long long stop_bit = 1ULL << (SIGTSTP - 1);
    bool has_state = false;
    bool has_sleeps = false;
    status.stop_pending = false;
    std::string line;
    while (std::getline(file, line)) {
        const std::string_view text = line;
        const std::string value(text.substr(text.find(':') + 1));
        if (text.starts_with("State:")) {
            status.state = value.at(value.find_first_not_of(" \t"));
            has_state = true;
        } else if (text.starts_with("voluntary_ctxt_switches:")) {
            status.sleeps = std::stoull(value);
            has_sleeps = true;
        } else if (text.starts_with("SigPnd:") || text.starts_with("ShdPnd:")) {
            status.stop_pending = status.stop_pending || (std::stoull(value, nullptr, 16) & stop_bit);
        }
    }
    return has_state && has_sleeps;
}

/// Waits until the process sleeps with no stop pending, having gone to sleep
/// more than `after` times: a pause that has been woken by a stop, has taken
/// it and waits for its key again. False when child_watchdog passes first.
bool wait_until_asleep(pid_t pid, unsigned long long after, process_status& status)
{
    const auto end_by = std::chrono::steady_clock::now() + child_watchdog;
    while (std::chrono::steady_clock::now() < end_by) {
        if (!read_process_status(pid, status))
            return false;
        if (status.state == 'S' && !status.stop_pending && status.sleeps > after)
            return true;
        std::this_thread::sleep_for(std::chrono::milliseconds(10));
    }
    return false;
}

/// Kills and reaps a forked child that a failed check left stopped or
/// waiting, so that no test leaves a process behind.
struct child_reaper {
    pid_t child;
    ~child_reaper()
    {
        if (child > 0) {
            kill(child, SIGKILL);
            waitpid(child, nullptr, 0);
        }
    }
};

/// A pseudo-terminal: the test types on the master side, the pause reads the slave.
class console_pause_on_terminal : public testing::Test {
protected:
    void SetUp() override
    {
        master = posix_openpt(O_RDWR | O_NOCTTY);
        ASSERT_GE(master, 0);
        ASSERT_EQ(grantpt(master), 0);
        ASSERT_EQ(unlockpt(master), 0);
        slave = open(ptsname(master), O_RDWR | O_NOCTTY);
        ASSERT_GE(slave, 0);
        ASSERT_EQ(tcgetattr(slave, &original), 0);
        ASSERT_TRUE(original.c_lflag & ICANON);
        ASSERT_TRUE(original.c_lflag & ECHO);
    }

    void TearDown() override
    {
        if (slave >= 0)
            close(slave);
        if (master >= 0)
            close(master);
    }

    /// Waits until the pause has switched the terminal to reading single keys.
    bool wait_for_key_mode()
    {
        for (int attempt = 0; attempt < 1000; ++attempt) {
            termios now {};
            if (tcgetattr(slave, &now) == 0 && !(now.c_lflag & ICANON))
                return true;
            std::this_thread::sleep_for(std::chrono::milliseconds(10));
        }
        return false;
    }

    void expect_modes_restored()
    {
        termios now {};
        ASSERT_EQ(tcgetattr(slave, &now), 0);
        EXPECT_EQ(now.c_lflag, original.c_lflag);
        EXPECT_EQ(now.c_cc[VMIN], original.c_cc[VMIN]);
        EXPECT_EQ(now.c_cc[VTIME], original.c_cc[VTIME]);
    }

    int master = -1;
    int slave = -1;
    termios original {};
};

TEST(console_pause, returns_at_once_when_input_is_not_a_terminal)
{
    // An open pipe with nothing in it: reading it would block for ever.
    int pipe_ends[2];
    ASSERT_EQ(pipe(pipe_ends), 0);
    stream_capture out;
    pause_for_key(pipe_ends[0], out.stream());
    EXPECT_EQ(out.text(), prompt_line);
    close(pipe_ends[0]);
    close(pipe_ends[1]);
}

TEST_F(console_pause_on_terminal, one_key_without_echo_ends_the_pause_and_restores_the_terminal)
{
    stream_capture out;
    std::thread pause([&] { pause_for_key(slave, out.stream()); });
    const bool key_mode = wait_for_key_mode();
    termios during {};
    tcgetattr(slave, &during);
    // An arrow key sends three bytes. Without key mode only a whole line
    // would end the wait.
    const char* typed = key_mode ? "\x1b[A" : "k\n";
    EXPECT_GT(write(master, typed, std::strlen(typed)), 0);
    pause.join();

    ASSERT_TRUE(key_mode);
    EXPECT_FALSE(during.c_lflag & ECHO);
    EXPECT_EQ(out.text(), prompt_line);
    expect_modes_restored();
    int left = -1;
    ASSERT_EQ(ioctl(slave, FIONREAD, &left), 0);
    EXPECT_EQ(left, 0) << "part of the key is left for the next reader";
    pollfd echoed {master, POLLIN, 0};
    EXPECT_EQ(poll(&echoed, 1, 100), 0) << "the key was echoed";
}

TEST_F(console_pause_on_terminal, every_ending_signal_during_the_pause_restores_the_terminal_before_ending)
{
    for (int signal_number : ending_signals()) {
        SCOPED_TRACE(strsignal(signal_number));
        const pid_t child = fork();
        ASSERT_GE(child, 0);
        if (child == 0) {
            // A sanitizer takes the fault signals with handlers of its own.
            std::signal(signal_number, SIG_DFL);
            std::FILE* nowhere = std::fopen("/dev/null", "w");
            pause_for_key(slave, nowhere);
            _exit(0);
        }
        const bool key_mode = wait_for_key_mode();
        // Sent, the processor faults' signals end the program like the rest.
        kill(child, signal_number);
        int status = 0;
        ASSERT_EQ(waitpid(child, &status, 0), child);
        ASSERT_TRUE(key_mode);
        EXPECT_TRUE(WIFSIGNALED(status));
        EXPECT_EQ(WTERMSIG(status), signal_number);
        expect_modes_restored();
        ASSERT_EQ(tcsetattr(slave, TCSANOW, &original), 0);
    }
}

/// The stops that can reach the pause: from the keyboard (SIGTSTP), the one
/// no handler sees (SIGSTOP), and those of a background job (SIGTTIN,
/// SIGTTOU), each sent here by another process.
class console_pause_stopped : public console_pause_on_terminal, public testing::WithParamInterface<int> {};

TEST_P(console_pause_stopped, continued_it_takes_one_key_again_without_echo)
{
    const int stop = GetParam();
    const pid_t child = fork();
    ASSERT_GE(child, 0);
    if (child == 0) {
        // A group of its own, whose parent is in another group of the
        // session: a stop sent to an orphaned group would be dropped.
        setpgid(0, 0);
        std::FILE* nowhere = std::fopen("/dev/null", "w");
        pause_for_key(slave, nowhere);
        _exit(0);
    }
    child_reaper reaper {child};
    int status = 0;
    // Twice: the first stop and continue must leave the next stop handled.
    for (int round = 0; round < 2; ++round) {
        SCOPED_TRACE(round);
        ASSERT_TRUE(wait_for_key_mode());
        termios during {};
        ASSERT_EQ(tcgetattr(slave, &during), 0);
        EXPECT_FALSE(during.c_lflag & ECHO);

        kill(child, stop);
        ASSERT_TRUE(wait_for_change(child, WUNTRACED, status));
        ASSERT_TRUE(WIFSTOPPED(status));
        EXPECT_EQ(WSTOPSIG(status), stop);
        // Only a stop from the keyboard can give the terminal back first.
        if (stop == SIGTSTP)
            expect_modes_restored();
        // As a shell does when it takes the terminal while the job is stopped.
        ASSERT_EQ(tcsetattr(slave, TCSANOW, &original), 0);

        kill(child, SIGCONT);
        ASSERT_TRUE(wait_for_change(child, WCONTINUED, status));
        ASSERT_TRUE(WIFCONTINUED(status));
    }
    ASSERT_TRUE(wait_for_key_mode()) << "waits for a whole line after the continue";
    termios after {};
    ASSERT_EQ(tcgetattr(slave, &after), 0);
    EXPECT_FALSE(after.c_lflag & ECHO);
    // One key without Enter ends the pause only in key mode.
    ASSERT_EQ(write(master, "k", 1), 1);
    ASSERT_TRUE(wait_for_change(child, 0, status));
    reaper.child = -1;
    EXPECT_TRUE(WIFEXITED(status));
    EXPECT_EQ(WEXITSTATUS(status), 0);
    expect_modes_restored();
    pollfd echoed {master, POLLIN, 0};
    EXPECT_EQ(poll(&echoed, 1, 100), 0) << "the key was echoed";
}

INSTANTIATE_TEST_SUITE_P(stops, console_pause_stopped, testing::Values(SIGTSTP, SIGSTOP, SIGTTIN, SIGTTOU),
                         [](const testing::TestParamInfo<int>& info) {
                             return std::string(sigabbrev_np(info.param));
                         });

/// A shell's part in a session of its own on the terminal: it starts the
/// pause in a group of its own in the foreground, takes the terminal back
/// whenever the pause stops, and continues it in the foreground or the
/// background on the test's word. Tells the test the pause's pid and then
/// each of its stops and its end, as waitpid gives them.
class job_control_session {
public:
    enum class resume : char { in_foreground = 'f', in_background = 'b' };

    explicit job_control_session(int slave)
    {
        int to_test[2];
        int to_shell[2];
        if (pipe(to_test) != 0 || pipe(to_shell) != 0)
            return;
        shell_ = fork();
        if (shell_ == 0) {
            close(to_test[0]);
            close(to_shell[1]);
            run_shell(slave, to_test[1], to_shell[0]);
        }
        close(to_test[1]);
        close(to_shell[0]);
        reports_ = to_test[0];
        orders_ = to_shell[1];
        if (shell_ < 0 || !read_report(&job_, sizeof job_))
            job_ = -1;
    }

    ~job_control_session()
    {
        if (job_ > 0)
            kill(job_, SIGKILL);
        if (shell_ > 0) {
            kill(shell_, SIGKILL);
            waitpid(shell_, nullptr, 0);
        }
        close(reports_);
        close(orders_);
    }

    job_control_session(const job_control_session&) = delete;
    job_control_session& operator=(const job_control_session&) = delete;

    bool started() const { return job_ > 0; }

    /// The pause's next stop or its end; false when none comes in time.
    bool next_change(int& status) { return read_report(&status, sizeof status); }

    void continue_job(resume where)
    {
        const char order = static_cast<char>(where);
        EXPECT_EQ(write(orders_, &order, 1), 1);
    }

private:
    [[noreturn]] static void run_shell(int slave, int reports, int orders)
    {
        if (setsid() < 0 || ioctl(slave, TIOCSCTTY, 0) != 0)
            _exit(1);
        int go[2];
        if (pipe(go) != 0)
            _exit(1);
        const pid_t job = fork();
        if (job == 0) {
            setpgid(0, 0);
            // Paused only once its group has the terminal.
            char ready = 0;
            if (read(go[0], &ready, 1) != 1)
                _exit(1);
            std::FILE* nowhere = std::fopen("/dev/null", "w");
            pause_for_key(slave, nowhere);
            _exit(0);
        }
        setpgid(job, job);
        tcsetpgrp(slave, job);
        // As a shell does, so that it can take the terminal back from the
        // background; set after the fork, so the pause keeps its SIGTTOU.
        signal(SIGTTOU, SIG_IGN);
        if (write(reports, &job, sizeof job) != sizeof job || write(go[1], "g", 1) != 1)
            _exit(1);
        for (;;) {
            int status = 0;
            if (waitpid(job, &status, WUNTRACED) != job)
                _exit(1);
            if (write(reports, &status, sizeof status) != sizeof status || !WIFSTOPPED(status))
                _exit(0);
            tcsetpgrp(slave, getpgrp());
            char order = 0;
            if (read(orders, &order, 1) != 1)
                _exit(1);
            if (order == static_cast<char>(resume::in_foreground))
                tcsetpgrp(slave, job);
            kill(-job, SIGCONT);
        }
    }

    bool read_report(void* report, std::size_t size)
    {
        pollfd readable {reports_, POLLIN, 0};
        const int limit_ms = static_cast<int>(std::chrono::milliseconds(child_watchdog).count());
        return poll(&readable, 1, limit_ms) == 1
            && read(reports_, report, size) == static_cast<ssize_t>(size);
    }

    pid_t shell_ = -1;
    pid_t job_ = -1;
    int reports_ = -1;
    int orders_ = -1;
};

TEST_F(console_pause_on_terminal, continued_in_the_background_it_leaves_the_terminal_alone_until_in_the_foreground)
{
    job_control_session session(slave);
    ASSERT_TRUE(session.started());
    ASSERT_TRUE(wait_for_key_mode());
    int status = 0;

    // Ctrl+Z typed at the terminal stops the foreground group.
    ASSERT_EQ(write(master, &original.c_cc[VSUSP], 1), 1);
    ASSERT_TRUE(session.next_change(status));
    ASSERT_TRUE(WIFSTOPPED(status));
    EXPECT_EQ(WSTOPSIG(status), SIGTSTP);
    expect_modes_restored();

    session.continue_job(job_control_session::resume::in_background);
    ASSERT_TRUE(session.next_change(status));
    ASSERT_TRUE(WIFSTOPPED(status));
    EXPECT_EQ(WSTOPSIG(status), SIGTTOU) << "key mode was set from the background";
    expect_modes_restored();

    session.continue_job(job_control_session::resume::in_foreground);
    ASSERT_TRUE(wait_for_key_mode());
    ASSERT_EQ(write(master, "k", 1), 1);
    ASSERT_TRUE(session.next_change(status));
    EXPECT_TRUE(WIFEXITED(status));
    EXPECT_EQ(WEXITSTATUS(status), 0);
    expect_modes_restored();
}

/// How the stop reaches the pause.
enum class stop_way { sent_by_kill, typed_ctrl_z };

/// The pause as the leader of the terminal's session, as in a terminal
/// window started with the program or under setsid: its group has no parent
/// in its session, so the kernel drops its stops, and no continue follows.
class console_pause_as_session_leader : public console_pause_on_terminal,
                                        public testing::WithParamInterface<stop_way> {
};

TEST_P(console_pause_as_session_leader, a_dropped_stop_gives_key_mode_back_at_once)
{
    const pid_t child = fork();
    ASSERT_GE(child, 0);
    if (child == 0) {
        if (setsid() < 0 || ioctl(slave, TIOCSCTTY, 0) != 0)
            _exit(1);
        std::FILE* nowhere = std::fopen("/dev/null", "w");
        pause_for_key(slave, nowhere);
        _exit(0);
    }
    child_reaper reaper {child};
    int status = 0;
    // Twice: key mode returns after every dropped stop, not only the first.
    for (int round = 0; round < 2; ++round) {
        SCOPED_TRACE(round);
        ASSERT_TRUE(wait_for_key_mode());
        process_status waiting;
        ASSERT_TRUE(wait_until_asleep(child, 0, waiting));

        if (GetParam() == stop_way::sent_by_kill)
            kill(child, SIGTSTP);
        else
            ASSERT_EQ(write(master, &original.c_cc[VSUSP], 1), 1);
        process_status again;
        ASSERT_TRUE(wait_until_asleep(child, waiting.sleeps, again)) << "the stop was not taken";

        EXPECT_EQ(waitpid(child, &status, WUNTRACED | WNOHANG), 0) << "stopped, with nobody to continue it";
        termios now {};
        ASSERT_EQ(tcgetattr(slave, &now), 0);
        ASSERT_FALSE(now.c_lflag & ICANON) << "waits for a whole line after the stop";
        EXPECT_FALSE(now.c_lflag & ECHO);
    }
    ASSERT_EQ(write(master, "k", 1), 1);
    ASSERT_TRUE(wait_for_change(child, 0, status));
    reaper.child = -1;
    EXPECT_TRUE(WIFEXITED(status));
    EXPECT_EQ(WEXITSTATUS(status), 0);
    expect_modes_restored();
    pollfd echoed {master, POLLIN, 0};
    EXPECT_EQ(poll(&echoed, 1, 100), 0) << "the key was echoed";
}

INSTANTIATE_TEST_SUITE_P(stops, console_pause_as_session_leader,
                         testing::Values(stop_way::sent_by_kill, stop_way::typed_ctrl_z),
                         [](const testing::TestParamInfo<stop_way>& info) {
                             return info.param == stop_way::sent_by_kill ? "sent_by_kill" : "typed_ctrl_z";
                         });

} // namespace
