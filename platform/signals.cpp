#include "platform/signals.h"

#include <array>
#include <atomic>
#include <csignal>

namespace {

constexpr std::array<int, 4> ending_signals {SIGINT, SIGQUIT, SIGTERM, SIGHUP};

std::array<struct sigaction, ending_signals.size()> saved_ending {};
struct sigaction saved_size_limit {};
// The last ending signal that arrived meanwhile; 0 for none.
std::atomic<int> held_signal {0};

void hold(int signal_number)
{
    held_signal.store(signal_number, std::memory_order_relaxed);
}

} // namespace

termination_deferred::termination_deferred()
{
    held_signal.store(0, std::memory_order_relaxed);
    struct sigaction action {};
    action.sa_handler = hold;
    sigemptyset(&action.sa_mask);
    // Interrupted writes go on instead of failing.
    action.sa_flags = SA_RESTART;
    for (std::size_t k = 0; k < ending_signals.size(); ++k) {
        sigaction(ending_signals[k], nullptr, &saved_ending[k]);
        // A signal the program was started to ignore stays ignored.
        if (saved_ending[k].sa_handler != SIG_IGN)
            sigaction(ending_signals[k], &action, nullptr);
    }
    struct sigaction ignore {};
    ignore.sa_handler = SIG_IGN;
    sigemptyset(&ignore.sa_mask);
    sigaction(SIGXFSZ, &ignore, &saved_size_limit);
}

termination_deferred::~termination_deferred()
{
    sigaction(SIGXFSZ, &saved_size_limit, nullptr);
    for (std::size_t k = 0; k < ending_signals.size(); ++k)
        sigaction(ending_signals[k], &saved_ending[k], nullptr);
    if (const int held = held_signal.exchange(0, std::memory_order_relaxed))
        std::raise(held);
}
