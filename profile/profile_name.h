#pragma once
// The names under which a result profile is saved: which characters the name
// fields accept, and the file name built from the names and the clock.

#include <string>

/// The folder every profile is saved in, relative to the program's folder.
inline constexpr const char* profile_folder = "data/";

/// True for the codes a name field accepts: printable Latin-1, 32..126 and
/// 160..255, all of which a profile line carries and reads back unchanged.
bool is_profile_name_char(unsigned char c);

/// profile_folder, the user name, "_", the test name, "__", the date
/// ("05 Feb 2010"), "_", hours, "_", minutes, "_", seconds, each of the four
/// clock pieces from a reading of its own. Characters that cannot stand in a
/// file name ("/", "\", control codes, < > : " | ? *) become "_" here only,
/// so no name can reach outside profile_folder.
std::string profile_base_name(const std::string& user_name, const std::string& test_name);
