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

} // namespace
