#pragma once
// The names under which a result profile is saved: the file name built from
// the names and the clock.

#include <string>

/// The folder every profile is saved in, relative to the program's folder.
inline constexpr const char* profile_folder = "data/";

/// profile_folder, the user name, "_", the test name, "__", the date
/// ("05 Feb 2010"), "_", hours, "_", minutes, "_", seconds, each of the four
/// clock pieces from a reading of its own. Characters that cannot stand in a
/// file name ("/", "\", control codes, < > : " | ? *) become "_" here only,
/// so no name can reach outside profile_folder.
std::string profile_base_name(const std::string& user_name, const std::string& test_name);
