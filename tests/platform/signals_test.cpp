#include "platform/signals.h"
#include "tests/support/signal_sender.h"

#include <gtest/gtest.h>

#include <cerrno>
#include <chrono>
#include <csignal>
#include <pthread.h>
#include <cstdio>
#include <cstring>
#include <span>
#include <sys/mman.h>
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

/// A sanitizer takes the fault signals with handlers of its own; the default
/// action is the one these tests expect to end the child.
void take_default_action(int signal_number)
{
    std::signal(signal_number, SIG_DFL);
}

} // namespace

TEST(termination_deferred, every_ending_signal_waits_for_the_end_of_the_guard)
{
    // The table: every signal whose default ends a process and that can be
    // caught, the real-time ones and the processor faults (as sent) included.
    std::vector<int> expected {SIGHUP, SIGINT, SIGQUIT, SIGILL, SIGTRAP, SIGABRT, SIGBUS, SIGFPE, SIGUSR1, SIGSEGV,
                               SIGUSR2, SIGPIPE, SIGALRM, SIGTERM, SIGSTKFLT, SIGXCPU, SIGVTALRM, SIGPROF, SIGIO,
                               SIGPWR, SIGSYS};
    for (int s = SIGRTMIN; s <= SIGRTMAX; ++s)
        expected.push_back(s);
    const std::span<const int> held = ending_signals();
    EXPECT_EQ(std::vector<int>(held.begin(), held.end()), expected);

    for (int signal_number : held) {
        SCOPED_TRACE(strsignal(signal_number));
        // The signal arrives inside, sent by another process; the child then
        // writes its marker, and only the end of the guard ends it.
        static int sent;
        static int marker[2];
        sent = signal_number;
        ASSERT_EQ(pipe(marker), 0);
        const int outcome = child_outcome([] {
            take_default_action(sent);
            {
                termination_deferred deferred;
                send_from_another_process(sent);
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

namespace {

/// Faults of an instruction, each caught by the kernel as it runs.
struct instruction_fault {
    const char* name;
    int signal_number;
    void (*cause)();
};

void access_protected_page()
{
    void* page = mmap(nullptr, 4096, PROT_NONE, MAP_PRIVATE | MAP_ANONYMOUS, -1, 0);
    *static_cast<volatile int*>(page) = 1;
}

void read_past_end_of_file()
{
    // A mapping of an empty file: its first page has no bytes behind it.
    const int file = memfd_create("signals_test", 0);
    auto* page = static_cast<volatile char*>(mmap(nullptr, 4096, PROT_READ, MAP_SHARED, file, 0));
    static_cast<void>(page[0]);
}

// The sanitizers would report the division themselves instead of letting it
// fault.
[[gnu::no_sanitize("undefined")]] void divide_by_zero()
{
    volatile int zero = 0;
    volatile int n = 7;
    n = n / zero;
}

void illegal_instruction()
{
    __builtin_trap();
}

constexpr instruction_fault instruction_faults[] = {
    {"access", SIGSEGV, access_protected_page},
    {"bus", SIGBUS, read_past_end_of_file},
    {"divide", SIGFPE, divide_by_zero},
    {"illegal", SIGILL, illegal_instruction},
};

} // namespace

TEST(ending_signal_handlers, a_fault_of_an_instruction_is_not_held_and_ends_at_once)
{
    // Held, its instruction would fault again and again for ever. With a
    // step, the step runs before the fault ends the program.
    for (const instruction_fault& fault : instruction_faults) {
        SCOPED_TRACE(fault.name);
        static const instruction_fault* current;
        static int marker[2];
        current = &fault;
        EXPECT_EQ(child_outcome([] {
                      take_default_action(current->signal_number);
                      termination_deferred deferred;
                      current->cause();
                  }),
                  128 + fault.signal_number);

        ASSERT_EQ(pipe(marker), 0);
        EXPECT_EQ(child_outcome([] {
                      take_default_action(current->signal_number);
                      ending_signal_handlers handlers([] {
                          const char done = 's';
                          static_cast<void>(write(marker[1], &done, 1));
                      });
                      current->cause();
                  }),
                  128 + fault.signal_number);
        close(marker[1]);
        char seen = 0;
        EXPECT_EQ(read(marker[0], &seen, 1), 1);
        EXPECT_EQ(seen, 's') << "the step ran first";
        close(marker[0]);
    }
}

TEST(ending_signal_handlers, a_signal_with_a_step_runs_it_and_ends_the_program_at_once)
{
    for (int signal_number : {SIGTERM, SIGSEGV, SIGRTMAX}) {
        SCOPED_TRACE(strsignal(signal_number));
        static int sent;
        static int marker[2];
        sent = signal_number;
        ASSERT_EQ(pipe(marker), 0);
        EXPECT_EQ(child_outcome([] {
                      take_default_action(sent);
                      ending_signal_handlers handlers([] {
                          const char done = 's';
                          static_cast<void>(write(marker[1], &done, 1));
                      });
                      send_from_another_process(sent);
                      _exit(write_was_not_refused);
                  }),
                  128 + signal_number);
        close(marker[1]);
        char seen = 0;
        EXPECT_EQ(read(marker[0], &seen, 1), 1);
        EXPECT_EQ(seen, 's');
        close(marker[0]);
    }
}

TEST(ending_signal_handlers, a_second_taking_while_one_lives_ends_the_program_with_a_message)
{
    // Each would save the other's handler as the earlier action, and a
    // signal delivered with it would come back for ever.
    GTEST_FLAG_SET(death_test_style, "threadsafe");
    EXPECT_EXIT(
        {
            termination_deferred outer;
            termination_deferred inner;
        },
        testing::KilledBySignal(SIGABRT), "taken already");
    EXPECT_EXIT(
        {
            termination_deferred outer;
            ending_signal_handlers inner([] {});
        },
        testing::KilledBySignal(SIGABRT), "taken already");
}
