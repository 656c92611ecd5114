#pragma once
// Turning what the machine tells (UTF-8, possibly with line ends or stray
// bytes) into one line of Latin-1, one byte per character, as the report's
// reader keeps text.

#include <string>
#include <string_view>

/// Control characters are removed; characters beyond Latin-1 and bytes that
/// are not valid UTF-8 become "?"; leading and trailing blanks are trimmed.
std::string to_latin1_line(std::string_view utf8);
