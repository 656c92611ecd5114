#pragma once
// The benchmark program's main body: the start-up that builds every
// long-lived window, control, font and the timer in a fixed order, with the
// two fade-ins of the main window, and then the event loop.

/// Runs the start-up and the event loop; the program ends inside it.
[[noreturn]] void run_benchmark_app();
