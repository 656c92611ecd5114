#include "platform/signals.h"

#include <algorithm>
#include <array>
#include <atomic>
#include <cerrno>
#include <csignal>
#include <cstdint>
#include <unistd.h>
#include <vector>

namespace {

// The numbered signals end with the real-time ones at SIGRTMAX (64 here).
constexpr int highest_signal = 64;

constexpr std::array standard_ending_signals {
    SIGHUP, SIGINT, SIGQUIT, SIGTRAP, SIGABRT, SIGUSR1, SIGUSR2, SIGPIPE, SIGALRM,
    SIGTERM, SIGSTKFLT, SIGXCPU, SIGVTALRM, SIGPROF, SIGIO, SIGPWR, SIGSYS,
};

std::vector<int> list_ending_signals()
{
    std::vector<int> list(standard_ending_signals.begin(), standard_ending_signals.end());
    // Real-time signals end the process too unless handled; the C library
    // keeps the few below SIGRTMIN for itself.
    for (int s = SIGRTMIN; s <= std::min(SIGRTMAX, highest_signal); ++s)
        list.push_back(s);
    return list;
}

std::uint64_t bit(int signal_number)
{
    return std::uint64_t {1} << (signal_number - 1);
}

std::array<struct sigaction, highest_signal + 1> saved {};
struct sigaction saved_size_limit {};
std::atomic<bool> holding {false};
// The held signals that have arrived and are not yet delivered.
std::atomic<std::uint64_t> arrived {0};

/// Delivers each arrived signal with its earlier action. Called by the end
/// of the hold and by a handler that came after it; whichever takes a signal
/// from arrived delivers it, so each is delivered once.
void deliver_arrived()
{
    std::uint64_t due = arrived.exchange(0);
    for (int s = 1; due != 0; ++s) {
        if ((due & bit(s)) == 0)
            continue;
        due &= ~bit(s);
        sigaction(s, &saved[static_cast<std::size_t>(s)], nullptr);
        // Sent to the process, as it most likely came, so any thread that
        // does not block it takes it; inside its own handler it waits until
        // that returns.
        kill(getpid(), s);
    }
}

/// Any thread may take the signal, also while another ends the hold: the
/// signal is noted before the hold is looked at, and the end of the hold
/// clears the flag before it takes what was noted, so one of the two always
/// sees it.
void hold(int signal_number)
{
    const int interrupted_errno = errno;
    arrived.fetch_or(bit(signal_number));
    if (!holding.load())
        deliver_arrived();
    errno = interrupted_errno;
}

} // namespace

std::span<const int> ending_signals()
{
    static const std::vector<int> list = list_ending_signals();
    return list;
}

termination_deferred::termination_deferred()
{
    struct sigaction action {};
    action.sa_handler = hold;
    sigemptyset(&action.sa_mask);
    // Interrupted writes go on instead of failing.
    action.sa_flags = SA_RESTART;
    holding.store(true);
    for (int s : ending_signals()) {
        struct sigaction& earlier = saved[static_cast<std::size_t>(s)];
        sigaction(s, nullptr, &earlier);
        if (earlier.sa_handler != SIG_IGN)
            sigaction(s, &action, nullptr);
    }
    struct sigaction ignore {};
    ignore.sa_handler = SIG_IGN;
    sigemptyset(&ignore.sa_mask);
    sigaction(SIGXFSZ, &ignore, &saved_size_limit);
}

termination_deferred::~termination_deferred()
{
    sigaction(SIGXFSZ, &saved_size_limit, nullptr);
    holding.store(false);
    for (int s : ending_signals())
        sigaction(s, &saved[static_cast<std::size_t>(s)], nullptr);
    deliver_arrived();
}
