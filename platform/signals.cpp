#include "platform/signals.h"

#include <algorithm>
#include <array>
#include <atomic>
#include <cerrno>
#include <cstdint>
#include <cstdlib>
#include <unistd.h>
#include <vector>

namespace {

// The numbered signals end with the real-time ones at SIGRTMAX (64 here).
constexpr int highest_signal = 64;

constexpr std::array standard_ending_signals {
    SIGHUP, SIGINT, SIGQUIT, SIGILL, SIGTRAP, SIGABRT, SIGBUS, SIGFPE, SIGUSR1, SIGSEGV, SIGUSR2, SIGPIPE,
    SIGALRM, SIGTERM, SIGSTKFLT, SIGXCPU, SIGVTALRM, SIGPROF, SIGIO, SIGPWR, SIGSYS,
};

constexpr std::array fault_signals {SIGSEGV, SIGBUS, SIGILL, SIGFPE};

constexpr char second_taking_message[] = "The ending signals are taken already: a second taking would lose their "
                                        "earlier actions.\n";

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

bool is_fault_signal(int signal_number)
{
    return std::find(fault_signals.begin(), fault_signals.end(), signal_number) != fault_signals.end();
}

std::atomic<bool> taken {false};
std::array<struct sigaction, highest_signal + 1> saved {};
// Set before the handlers are installed; null while holding.
std::atomic<ending_signal_handlers::step> before_ending {nullptr};
std::atomic<bool> holding {false};
// The held signals that have arrived and are not yet delivered.
std::atomic<std::uint64_t> arrived {0};

void put_back(int signal_number)
{
    sigaction(signal_number, &saved[static_cast<std::size_t>(signal_number)], nullptr);
}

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
        put_back(s);
        // Sent to the process, as it most likely came, so any thread that
        // does not block it takes it; inside its own handler it waits until
        // that returns. Sent again, a fault signal still reads as sent.
        kill(getpid(), s);
    }
}

/// Any thread may take the signal, also while another ends the hold: the
/// signal is noted before the hold is looked at, and the end of the hold
/// clears the flag before it takes what was noted, so one of the two always
/// sees it.
void take(int signal_number, siginfo_t* info, void*)
{
    const int interrupted_errno = errno;
    const ending_signal_handlers::step step = before_ending.load();
    if (is_fault_signal(signal_number) && !sent_by_a_process(*info)) {
        if (step)
            step();
        // Returning runs the faulting instruction again, now with the
        // earlier action.
        put_back(signal_number);
    } else if (step) {
        step();
        put_back(signal_number);
        // Blocked inside this handler: delivered as soon as it returns.
        raise(signal_number);
    } else {
        arrived.fetch_or(bit(signal_number));
        if (!holding.load())
            deliver_arrived();
    }
    errno = interrupted_errno;
}

void install(ending_signal_handlers::step step)
{
    // Two at once would each save the other's handler as the earlier action,
    // and a signal delivered with it would come back for ever.
    if (taken.exchange(true)) {
        static_cast<void>(write(STDERR_FILENO, second_taking_message, sizeof second_taking_message - 1));
        std::abort();
    }
    before_ending.store(step);
    holding.store(step == nullptr);
    struct sigaction action {};
    action.sa_sigaction = take;
    sigemptyset(&action.sa_mask);
    // Interrupted writes go on instead of failing; a fault from an overflowed
    // stack is taken on the thread's alternate stack, where it has one.
    action.sa_flags = SA_SIGINFO | SA_RESTART | SA_ONSTACK;
    for (int s : ending_signals()) {
        struct sigaction& earlier = saved[static_cast<std::size_t>(s)];
        sigaction(s, nullptr, &earlier);
        // A signal the program was started to ignore stays ignored.
        if (earlier.sa_handler != SIG_IGN)
            sigaction(s, &action, nullptr);
    }
}

} // namespace

std::span<const int> ending_signals()
{
    static const std::vector<int> list = list_ending_signals();
    return list;
}

bool sent_by_a_process(const siginfo_t& info)
{
    // SI_USER, SI_QUEUE, SI_TKILL and the other codes of a process are not
    // above zero; the kernel's own are.
    return info.si_code <= 0;
}

ending_signal_handlers::ending_signal_handlers()
{
    install(nullptr);
}

ending_signal_handlers::ending_signal_handlers(step before_ending)
{
    install(before_ending);
}

ending_signal_handlers::~ending_signal_handlers()
{
    holding.store(false);
    for (int s : ending_signals())
        put_back(s);
    deliver_arrived();
    taken.store(false);
}

termination_deferred::termination_deferred()
{
    struct sigaction ignore {};
    ignore.sa_handler = SIG_IGN;
    sigemptyset(&ignore.sa_mask);
    sigaction(SIGXFSZ, &ignore, &saved_size_limit_);
}

termination_deferred::~termination_deferred()
{
    sigaction(SIGXFSZ, &saved_size_limit_, nullptr);
}
