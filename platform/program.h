#pragma once
// Ending the process and finding the program's own folder. Tests replace the
// ending so that a close box or Stop can be observed without leaving the test.

#include <functional>

/// Ends the process with exit code 0.
[[noreturn]] void end_program();

/// Installs a replacement for ending the process; it must not return (a test
/// throws). An empty function restores the real ending.
void replace_end_program(std::function<void()> hook);

/// Makes the folder of the running executable the working directory, so that
/// "data/" and the helper tool are found beside the program.
void enter_program_folder();
