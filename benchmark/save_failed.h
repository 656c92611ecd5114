#pragma once
// The message a Save shows when its files cannot be made: which file, and
// why. It has the look of the "Invalid Profile" window and, like it, ends
// only by its "OK".

#include "profile/profile_save.h"

/// Shows the "Save Failed" window centred on the desktop and returns once its
/// "OK" has been pressed and the window freed.
void show_save_failed(const profile_save_error& error);
