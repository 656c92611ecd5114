#pragma once
// The score of a profile in a viewer slot and the value it gives the slot's
// bar: the run time without its hours, per core, so that a full bar is 1000.
// The toolkit's progress bar turns the value into a position.

#include <cstdint>
#include <string>

/// (total / 60) / (n + 1) in 32-bit arithmetic, truncating: total is the
/// time of elapsed_line ("HH:MM:SS:hh") in milliseconds without the hours,
/// n the number read from cores_line. 0 when n + 1 is 0.
std::int32_t slot_score_of(const std::string& elapsed_line, const std::string& cores_line);

/// The bar's value, score / 1000 in single precision (1.0 is a full bar).
float bar_value(std::int32_t score);
