#include "stability/console_pause.h"

#include <array>
#include <cerrno>
#include <csignal>
#include <pthread.h>
#include <termios.h>
#include <unistd.h>

namespace {

/// The signals that end the program from the keyboard or from outside.
constexpr std::array<int, 4> ending_signals {SIGINT, SIGQUIT, SIGTERM, SIGHUP};

// Read by the signal handlers; set before the handlers are installed.
int paused_fd = -1;
termios saved_modes {};
termios key_modes {};
std::array<struct sigaction, ending_signals.size()> saved_actions {};
struct sigaction saved_stop_action {};
struct sigaction saved_continue_action {};
struct sigaction stop_action {};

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

/// A stop from the keyboard: the shell gets the terminal back as it was
/// before the program stops.
void restore_and_stop(int)
{
    const int interrupted_errno = errno;
    tcsetattr(paused_fd, TCSANOW, &saved_modes);
    struct sigaction default_action {};
    default_action.sa_handler = SIG_DFL;
    sigemptyset(&default_action.sa_mask);
    sigaction(SIGTSTP, &default_action, nullptr);
    // Delivered again, as a plain stop, once this handler returns.
    raise(SIGTSTP);
    errno = interrupted_errno;
}

/// Continued after a stop: the next stop is handled again, then key mode
/// returns. In that order, so no stop can leave the terminal in key mode.
void resume_key_mode(int)
{
    const int interrupted_errno = errno;
    sigaction(SIGTSTP, &stop_action, nullptr);
    // Continued in the background, this stops the program again (SIGTTOU)
    // until it is in the foreground, so a shell's terminal is not changed.
    tcsetattr(paused_fd, TCSANOW, &key_modes);
    errno = interrupted_errno;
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

    // SIGTTIN and SIGTTOU keep their plain stop: they come only while the
    // program is in the background, and they hold key mode back until it is
    // in the foreground again.
    stop_action.sa_handler = restore_and_stop;
    sigemptyset(&stop_action.sa_mask);
    struct sigaction continue_action = stop_action;
    continue_action.sa_handler = resume_key_mode;
    sigaction(SIGTSTP, nullptr, &saved_stop_action);
    sigaction(SIGCONT, nullptr, &saved_continue_action);
    if (saved_stop_action.sa_handler != SIG_IGN) {
        sigaction(SIGCONT, &continue_action, nullptr);
        sigaction(SIGTSTP, &stop_action, nullptr);
    }
}

/// Gives the terminal its modes back and removes the handlers. A stop or
/// continue that comes meanwhile waits until the end, so it cannot set key
/// mode again.
void restore_and_remove_handlers(int input_fd)
{
    sigset_t stop_and_continue {};
    sigemptyset(&stop_and_continue);
    sigaddset(&stop_and_continue, SIGTSTP);
    sigaddset(&stop_and_continue, SIGCONT);
    sigset_t earlier_mask {};
    pthread_sigmask(SIG_BLOCK, &stop_and_continue, &earlier_mask);
    // Flushing drops the rest of a key that sends several bytes (an arrow
    // key), so none of it reaches whatever reads the terminal next.
    tcsetattr(input_fd, TCSAFLUSH, &saved_modes);
    sigaction(SIGTSTP, &saved_stop_action, nullptr);
    sigaction(SIGCONT, &saved_continue_action, nullptr);
    for (std::size_t k = 0; k < ending_signals.size(); ++k)
        sigaction(ending_signals[k], &saved_actions[k], nullptr);
    pthread_sigmask(SIG_SETMASK, &earlier_mask, nullptr);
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
        key_modes = modes;
        key_modes.c_lflag &= ~static_cast<tcflag_t>(ICANON | ECHO);
        key_modes.c_cc[VMIN] = 1;
        key_modes.c_cc[VTIME] = 0;
        install_handlers();
        // A stop and continue, also one that held the change back in the
        // background, interrupts it; then it is made again.
        int set = 0;
        while ((set = tcsetattr(input_fd, TCSANOW, &key_modes)) != 0 && errno == EINTR) {
        }
        if (set == 0) {
            char key = 0;
            while (read(input_fd, &key, 1) < 0 && errno == EINTR) {
            }
        }
        restore_and_remove_handlers(input_fd);
    }
    std::fputc('\n', out);
    std::fflush(out);
}
