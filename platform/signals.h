#pragma once
// Takes the signals that would end a program for a span of its life: a Save
// must not leave its plain-text twin behind, nor the reporter half a report,
// and a console pause must give the terminal back before the program ends.

#include <csignal>
#include <span>

/// Every signal whose default action ends the process and that a handler
/// can take. The processor faults (SIGSEGV, SIGBUS, SIGILL, SIGFPE) are among
/// them only as a process sent them (sent_by_a_process); one that an
/// instruction raised cannot wait, its instruction would only fault again.
std::span<const int> ending_signals();

/// Whether a process sent the signal (kill, sigqueue, raise), rather than
/// the kernel for an instruction that faulted.
bool sent_by_a_process(const siginfo_t& info);

/// While one lives, a handler of its own takes each of ending_signals() that
/// the program does not ignore; its end puts the earlier actions back. Built
/// without a step, it holds: each signal waits and is delivered with its
/// earlier action at the end, and one that arrives as it ends is delivered
/// all the same, never lost. Built with a step, the step runs (it must be
/// async-signal-safe) and the signal is delivered at once with its earlier
/// action. A processor fault that an instruction raised gets its earlier
/// action back (after the step, if any) and faults again at once.
///
/// One at a time in the process: a second one while one lives is a fault of
/// the program, which then ends with a message (SIGABRT).
class ending_signal_handlers {
public:
    using step = void (*)();

    ending_signal_handlers();
    explicit ending_signal_handlers(step before_ending);
    ~ending_signal_handlers();
    ending_signal_handlers(const ending_signal_handlers&) = delete;
    ending_signal_handlers& operator=(const ending_signal_handlers&) = delete;
};

/// Holds the ending signals for a few file steps (ending_signal_handlers
/// without a step). SIGXFSZ is ignored meanwhile, so a write past the file
/// size limit fails like a full disk instead of ending the program. It is
/// meant for a few milliseconds.
class termination_deferred {
public:
    termination_deferred();
    ~termination_deferred();
    termination_deferred(const termination_deferred&) = delete;
    termination_deferred& operator=(const termination_deferred&) = delete;

private:
    ending_signal_handlers held_;
    struct sigaction saved_size_limit_ {};
};
