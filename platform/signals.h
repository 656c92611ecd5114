#pragma once
// Holds back the signals that would end a program while a few file steps
// must run to their end: a Save must not leave its plain-text twin behind,
// nor the reporter half a report.

#include <span>

/// Every signal whose default action ends the process and that a handler
/// can take, but for the processor faults (SIGSEGV, SIGBUS, SIGILL, SIGFPE):
/// a fault cannot wait, its instruction would only fault again.
std::span<const int> ending_signals();

/// While one lives, each of ending_signals() waits and is delivered with its
/// earlier action when it ends; one that arrives as it ends is delivered all
/// the same, never lost. A signal the program ignores stays ignored. SIGXFSZ
/// is ignored meanwhile, so a write past the file size limit fails like a
/// full disk instead of ending the program. One at a time; it is meant for a
/// few milliseconds.
class termination_deferred {
public:
    termination_deferred();
    ~termination_deferred();
    termination_deferred(const termination_deferred&) = delete;
    termination_deferred& operator=(const termination_deferred&) = delete;
};
