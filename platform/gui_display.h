#pragma once
// The X display, checked before the GUI library starts. When Qt cannot open
// its display it aborts with advice to reinstall the application; a program
// without a display ends here instead, with one line that names it.

#include <string>

/// When Qt would start on X and the X display cannot be opened, writes one
/// line naming the display to standard error and ends the process with exit
/// status 1. Any other platform (the tests' offscreen one) is left to Qt.
void require_x_display(const std::string& program);
