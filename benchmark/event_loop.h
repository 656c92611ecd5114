#pragma once
// The program's one event loop: window closes, the 50 Hz timer's ticks (the
// quit test on every tick, the run monitor on every second one) and the
// actions of the sixteen buttons, Stop and the info area.

/// quit_request once Stop has been pressed; the next tick ends the program.
constexpr int quit_requested = 100;

/// Waits for and handles events until the program ends; never returns.
[[noreturn]] void run_event_loop();

/// Ends the program with exit code 0; never returns.
[[noreturn]] void quit_app();
