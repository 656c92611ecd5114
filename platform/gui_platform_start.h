#pragma once
// Making the application object, which starts Qt's platform. Qt tries the
// platforms it is asked for or defaults to, in its own order, and aborts
// when none starts, with advice to reinstall the application; a program
// ends here instead, with one line that names the cause and exit status 1.

#include <string>

/// Makes the process's QApplication on argc and argv, which it keeps. Where
/// no platform starts, writes one line to standard error and ends the
/// process with exit status 1, before anything of the half-made application
/// runs: "<program>: cannot open display \"<DISPLAY>\"" (or ": DISPLAY is not
/// set") when Qt's X platform could not connect, "<program>: cannot start the
/// GUI platform \"<QT_QPA_PLATFORM>\"" when that variable names none that
/// starts, otherwise "<program>: cannot start the GUI platform: " and Qt's
/// own reason. Qt's messages of a start that succeeds go on to the message
/// handler in place before.
void make_application(int& argc, char** argv, const std::string& program);
