#pragma once
// The file-open dialog in which both windowed programs choose a result profile.

#include <string>

/// Asks for a profile: title "Profile Load", the choices "DB file" (*.css) and
/// "All Files", starting in the data folder. The chosen path, or "" when the
/// user cancelled.
std::string profile_open_dialog();
