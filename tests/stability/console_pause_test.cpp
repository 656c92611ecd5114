#include "stability/console_pause.h"
#include "tests/stability/stream_capture.h"

#include <gtest/gtest.h>

#include <chrono>
#include <csignal>
#include <cstdlib>
#include <cstring>
#include <fcntl.h>
#include <poll.h>
#include <sys/ioctl.h>
#include <string>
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

TEST_F(console_pause_on_terminal, a_signal_during_the_pause_restores_the_terminal_before_ending)
{
    const pid_t child = fork();
    ASSERT_GE(child, 0);
    if (child == 0) {
        std::FILE* nowhere = std::fopen("/dev/null", "w");
        pause_for_key(slave, nowhere);
        _exit(0);
    }
    const bool key_mode = wait_for_key_mode();
    kill(child, SIGTERM);
    int status = 0;
    ASSERT_EQ(waitpid(child, &status, 0), child);
    ASSERT_TRUE(key_mode);
    EXPECT_TRUE(WIFSIGNALED(status));
    EXPECT_EQ(WTERMSIG(status), SIGTERM);
    expect_modes_restored();
}

TEST_F(console_pause_on_terminal, a_stop_gives_the_terminal_back_and_a_continue_takes_one_key_again)
{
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

        kill(child, SIGTSTP);
        ASSERT_TRUE(wait_for_change(child, WUNTRACED, status));
        ASSERT_TRUE(WIFSTOPPED(status));
        expect_modes_restored();

        kill(child, SIGCONT);
        ASSERT_TRUE(wait_for_change(child, WCONTINUED, status));
        ASSERT_TRUE(WIFCONTINUED(status));
    }
    ASSERT_TRUE(wait_for_key_mode());
    // One key without Enter ends the pause only in key mode.
    ASSERT_EQ(write(master, "k", 1), 1);
    ASSERT_TRUE(wait_for_change(child, 0, status));
    reaper.child = -1;
    EXPECT_TRUE(WIFEXITED(status));
    EXPECT_EQ(WEXITSTATUS(status), 0);
    expect_modes_restored();
}

} // namespace
