#pragma once
// Milliseconds as text by a template of time tokens: the running time of a
// benchmark and the time line of a result profile.

#include <cstdint>
#include <functional>
#include <string>

/// The template with "$DD" "$HH" "$MM" "$SS" "$hh" replaced by two-digit
/// days, hours (mod 24), minutes, seconds and hundredths, then "$D" "$H" "$M"
/// "$S" "$h" by the plain numbers. Runs poll once first: the caller's poll
/// pair, which this code, free of the GUI, leaves to it.
std::string format_elapsed(std::int32_t ms, const std::string& time_template, const std::function<void()>& poll);
