#pragma once
// Milliseconds as text by a template of time tokens: the running time of a
// benchmark and the time line of a result profile.

#include <cstdint>
#include <string>

/// The template with "$DD" "$HH" "$MM" "$SS" "$hh" replaced by two-digit
/// days, hours (mod 24), minutes, seconds and hundredths, then "$D" "$H" "$M"
/// "$S" "$h" by the plain numbers. Runs the installed poll first.
std::string format_elapsed(std::int32_t ms, const std::string& time_template);

/// Installs the poll pair that every format_elapsed call runs (nullptr: none).
/// A hook, because the poll pair is a window-system operation and this code
/// must stay free of the GUI so that both programs and the tests can use it.
void set_format_elapsed_poll(void (*poll)());
