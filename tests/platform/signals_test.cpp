#include "platform/signals.h"

#include <gtest/gtest.h>

#include <cerrno>
#include <chrono>
#include <csignal>
#include <pthread.h>
#include <cstdio>
#include <cstring>
#include <span>
#include <sys/resource.h>
#include <sys/wait.h>
#include <thread>
#include <unistd.h>
#include <vector>

namespace {

constexpr int deadline_ms = 20000;
constexpr int poll_ms = 10;
// Exit codes of the child: what it saw.
constexpr int reached_the_end = 0;
constexpr int write_was_not_refused = 3;

/// How the child ended: its exit code, or 128 + the signal that ended it;
/// -1 when it had to be killed.
int child_end(pid_t child)
{
    int status = 0;
    const auto end_by = std::chrono::steady_clock::now() + std::chrono::milliseconds(deadline_ms);
    while (waitpid(child, &status, WNOHANG) != child) {
        if (std::chrono::steady_clock::now() > end_by) {
            kill(child, SIGKILL);
            waitpid(child, &status, 0);
            return -1;
        }
        std::this_thread::sleep_for(std::chrono::milliseconds(poll_ms));
    }
    return WIFSIGNALED(status) ? 128 + WTERMSIG(status) : WEXITSTATUS(status);
}

/// How a forked child that runs body ended (child_end).
int child_outcome(void (*body)())
{
    const pid_t child = fork();
    if (child == 0) {
        body();
        _exit(reached_the_end);
    }
    return child_end(child);
}

} // namespace

TEST(termination_deferred, every_ending_signal_waits_for_the_end_of_the_guard)
{
    // The table: every signal whose default ends a process and that can be
    // caught, the real-time ones included; the processor faults are not held.
    std::vector<int> expected {SIGHUP, SIGINT, SIGQUIT, SIGTRAP, SIGABRT, SIGUSR1, SIGUSR2, SIGPIPE, SIGALRM,
                               SIGTERM, SIGSTKFLT, SIGXCPU, SIGVTALRM, SIGPROF, SIGIO, SIGPWR, SIGSYS};
    for (int s = SIGRTMIN; s <= SIGRTMAX; ++s)
        expected.push_back(s);
    const std::span<const int> held = ending_signals();
    EXPECT_EQ(std::vector<int>(held.begin(), held.end()), expected);

    for (int signal_number : held) {
        SCOPED_TRACE(strsignal(signal_number));
        // The signal arrives inside; the child then writes its marker, and
        // only the end of the guard ends it.
        static int sent;
        static int marker[2];
        sent = signal_number;
        ASSERT_EQ(pipe(marker), 0);
        const int outcome = child_outcome([] {
            {
                termination_deferred deferred;
                kill(getpid(), sent);
                const char done = 'd';
                if (write(marker[1], &done, 1) != 1)
                    _exit(write_was_not_refused);
            }
            _exit(reached_the_end);
        });
        close(marker[1]);
        char seen = 0;
        EXPECT_EQ(read(marker[0], &seen, 1), 1);
        close(marker[0]);
        EXPECT_EQ(seen, 'd') << "the steps in the guard ran to their end";
        EXPECT_EQ(outcome, 128 + signal_number) << "then the signal ended the program";
    }
}

TEST(termination_deferred, a_signal_that_another_thread_takes_is_never_lost)
{
    // Any thread that does not block a signal may take it. Here the thread
    // of the guards blocks it, so another one always does, at whatever moment
    // of a guard's life; the program must end all the same.
    constexpr int tries = 50;
    constexpr int spread_us = 500;
    for (int attempt = 0; attempt < tries; ++attempt) {
        int ready[2];
        ASSERT_EQ(pipe(ready), 0);
        const pid_t child = fork();
        if (child == 0) {
            std::thread([] {
                for (;;)
                    pause();
            }).detach();
            sigset_t term {};
            sigemptyset(&term);
            sigaddset(&term, SIGTERM);
            pthread_sigmask(SIG_BLOCK, &term, nullptr);
            const char go = 'g';
            if (write(ready[1], &go, 1) != 1)
                _exit(write_was_not_refused);
            for (;;) {
                termination_deferred deferred;
            }
        }
        close(ready[1]);
        char go = 0;
        ASSERT_EQ(read(ready[0], &go, 1), 1);
        close(ready[0]);
        std::this_thread::sleep_for(std::chrono::microseconds(attempt * spread_us / tries));
        kill(child, SIGTERM);
        ASSERT_EQ(child_end(child), 128 + SIGTERM) << "try " << attempt << ": -1 means the signal was lost";
    }
}

TEST(termination_deferred, nothing_waits_when_no_signal_came_and_actions_come_back)
{
    EXPECT_EQ(child_outcome([] {
                  { termination_deferred deferred; }
                  // The earlier action is back: the default ends the program.
                  raise(SIGTERM);
              }),
              128 + SIGTERM);
    EXPECT_EQ(child_outcome([] {
                  signal(SIGTERM, SIG_IGN);
                  {
                      termination_deferred deferred;
                      raise(SIGTERM);
                  }
                  raise(SIGTERM);
              }),
              reached_the_end)
        << "an ignored signal stays ignored";
}

TEST(termination_deferred, a_write_past_the_size_limit_fails_instead_of_ending_the_program)
{
    EXPECT_EQ(child_outcome([] {
                  char name[] = "/tmp/size_limit_XXXXXX";
                  const int fd = mkstemp(name);
                  unlink(name);
                  rlimit limit {};
                  getrlimit(RLIMIT_FSIZE, &limit);
                  limit.rlim_cur = 10;
                  setrlimit(RLIMIT_FSIZE, &limit);
                  termination_deferred deferred;
                  const char bytes[20] = {};
                  if (write(fd, bytes, sizeof bytes) == 10 && write(fd, bytes, sizeof bytes) < 0 && errno == EFBIG)
                      _exit(reached_the_end);
                  _exit(write_was_not_refused);
              }),
              reached_the_end);
}
