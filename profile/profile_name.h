#pragma once
// The names under which a result profile is saved: the file name built from
// the names and the clock.

#include <string>

/// The folder every profile is saved in, relative to the program's folder.
inline constexpr const char* profile_folder = "data/";

/// profile_folder, then the file name: the user name, "_", the test name,
/// "__", the date ("05 Feb 2010"), "_", hours, "_", minutes, "_", seconds,
/// each of the four clock pieces from a reading of its own. The names stand
/// as typed but for what a file name cannot hold or would hide: each "/",
/// and a "." that begins the file name, become "_", so no name can reach
/// outside profile_folder or hide its profile from the file dialog. The
/// file name is in UTF-8, the file system's encoding, so that the dialogs
/// list it; the names are Latin-1 text.
std::string profile_base_name(const std::string& user_name, const std::string& test_name);
