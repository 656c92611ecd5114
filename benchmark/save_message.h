#pragma once
// The message a Save shows when one of its file steps fails: which file, and
// why. It has the look of the "Invalid Profile" window and, like it, ends
// only by its "OK".

#include "profile/save_files.h"

/// Shows the message for error centred on the desktop and returns once its
/// "OK" has been pressed and the window freed: "Save Failed", or "Profile
/// Saved" when only the removal of the plaintext failed; below, each file
/// left at the Save's names, one a line.
void show_save_message(const profile_save_error& error);
