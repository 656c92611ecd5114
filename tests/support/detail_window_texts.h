#pragma once
// Reads what a profile detail window on the real widgets shows, for the
// tests of both windowed programs (compare with expected_detail_texts).

#include <cstddef>
#include <string>
#include <vector>

class QWidget;

/// A one-line text field holds at most this many characters, as many as a
/// name field takes; a longer line shows its beginning.
inline constexpr std::size_t text_field_capacity = 32767;

/// The texts of the window's 15 fields, then its time field, as Latin-1
/// bytes as the programs hold text; none when there is no window.
std::vector<std::string> detail_window_texts(const QWidget* window);
