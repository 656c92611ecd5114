#pragma once
// Unhandled processor faults in the windowed programs: a segmentation fault,
// an illegal instruction, an arithmetic fault or a bus error, on any thread,
// is reported in a message box titled "Windows exception" whose text names
// the exception code ("EXCEPTION_ACCESS_VIOLATION",
// "EXCEPTION_ILLEGAL_INSTRUCTION", "EXCEPTION_INT_DIVIDE_BY_ZERO",
// "EXCEPTION_IN_PAGE_ERROR", the floating-point codes, "EXCEPTION_UNKNOWN"),
// and the program then ends with exit code 0. A stack overflow is reported
// only on the main thread, the one with an alternate stack to report it
// from; on a worker it ends the program unreported. One of these signals that
// a process sent (kill, sigqueue, raise) is no fault: it ends the program as
// that signal does by default, unreported.

/// Call first thing in main. When this process image was started to report a
/// fault, shows the message and ends with exit code 0; otherwise installs the
/// handlers and returns. The handlers do only async-signal-safe work: they
/// hand the code's name to a fresh image of the program, which shows it.
void install_fault_reporting(int argc, char** argv);
