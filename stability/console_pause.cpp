#include "stability/console_pause.h"

#include <array>
#include <cerrno>
#include <csignal>
#include <termios.h>
#include <unistd.h>

namespace {

/// The signals that end the program from the keyboard or from outside.
constexpr std::array<int, 4> ending_signals {SIGINT, SIGQUIT, SIGTERM, SIGHUP};

// Read by the signal handler; set before the handlers are installed.
int paused_fd = -1;
termios saved_modes {};
std::array<struct sigaction, ending_signals.size()> saved_actions {};

void restore_and_end(int signal_number)
{
    tcsetattr(paused_fd, TCSANOW, &saved_modes);
    for (std::size_t k = 0; k < ending_signals.size(); ++k) {
        if (ending_signals[k] == signal_number)
            sigaction(signal_number, &saved_actions[k], nullptr);
    }
    // Delivered again with the earlier action once this handler returns.
    raise(signal_number);
}

void install_handlers()
{
    struct sigaction action {};
    action.sa_handler = restore_and_end;
    sigemptyset(&action.sa_mask);
    for (std::size_t k = 0; k < ending_signals.size(); ++k) {
        sigaction(ending_signals[k], nullptr, &saved_actions[k]);
        // A signal the program was started to ignore stays ignored.
        if (saved_actions[k].sa_handler != SIG_IGN)
            sigaction(ending_signals[k], &action, nullptr);
    }
}

void remove_handlers()
{
    for (std::size_t k = 0; k < ending_signals.size(); ++k)
        sigaction(ending_signals[k], &saved_actions[k], nullptr);
}

} // namespace

void pause_for_key(int input_fd, std::FILE* out)
{
    std::fputs("Press any key to continue . . . ", out);
    std::fflush(out);
    termios modes {};
    if (isatty(input_fd) && tcgetattr(input_fd, &modes) == 0) {
        paused_fd = input_fd;
        saved_modes = modes;
        install_handlers();
        modes.c_lflag &= ~static_cast<tcflag_t>(ICANON | ECHO);
        modes.c_cc[VMIN] = 1;
        modes.c_cc[VTIME] = 0;
        if (tcsetattr(input_fd, TCSANOW, &modes) == 0) {
            char key = 0;
            while (read(input_fd, &key, 1) < 0 && errno == EINTR) {
            }
        }
        // Flushing drops the rest of a key that sends several bytes (an arrow
        // key), so none of it reaches whatever reads the terminal next.
        tcsetattr(input_fd, TCSAFLUSH, &saved_modes);
        remove_handlers();
    }
    std::fputc('\n', out);
    std::fflush(out);
}
