#include "stability/console_pause.h"

#include "platform/signals.h"

#include <cerrno>
#include <csignal>
#include <pthread.h>
#include <termios.h>
#include <unistd.h>
#include <vector>

namespace {

// Read by the signal handlers; set before the handlers are installed.
int paused_fd = -1;
termios saved_modes {};
termios key_modes {};
// The earlier action of each of ending_signals(), in its order.
std::vector<struct sigaction> saved_actions;
struct sigaction saved_stop_action {};
struct sigaction stop_action {};

void restore_and_end(int signal_number)
{
    tcsetattr(paused_fd, TCSANOW, &saved_modes);
    const std::span<const int> ending = ending_signals();
    for (std::size_t k = 0; k < ending.size(); ++k) {
        if (ending[k] == signal_number)
            sigaction(signal_number, &saved_actions[k], nullptr);
    }
    // Delivered again with the earlier action once this handler returns.
    raise(signal_number);
}

/// A stop from the keyboard: the shell gets the terminal back as it was, the
/// program stops, and once it goes on, key mode returns. The program goes on
/// at once where the stop is dropped: in a group without a parent in its
/// session (the session leader of a terminal window, or started by setsid),
/// which no shell could continue.
void stop_in_line_mode(int)
{
    const int interrupted_errno = errno;
    tcsetattr(paused_fd, TCSANOW, &saved_modes);
    struct sigaction default_action {};
    default_action.sa_handler = SIG_DFL;
    sigemptyset(&default_action.sa_mask);
    sigaction(SIGTSTP, &default_action, nullptr);
    sigset_t stop_signal {};
    sigemptyset(&stop_signal);
    sigaddset(&stop_signal, SIGTSTP);
    // Held back while this handler runs, where it joins any stop that came
    // meanwhile; let through, the plain stop happens here, and this handler
    // goes on once the program is continued.
    raise(SIGTSTP);
    pthread_sigmask(SIG_UNBLOCK, &stop_signal, nullptr);
    // The next stop is handled before key mode returns, so no stop can leave
    // the terminal in key mode. Continued in the background, the change stops
    // the program again (SIGTTOU) until it is in the foreground, so a shell's
    // terminal is not changed.
    sigaction(SIGTSTP, &stop_action, nullptr);
    tcsetattr(paused_fd, TCSANOW, &key_modes);
    errno = interrupted_errno;
}

void install_handlers()
{
    struct sigaction action {};
    action.sa_handler = restore_and_end;
    sigemptyset(&action.sa_mask);
    // Whatever signal ends the program, the terminal is given back first.
    const std::span<const int> ending = ending_signals();
    saved_actions.resize(ending.size());
    for (std::size_t k = 0; k < ending.size(); ++k) {
        sigaction(ending[k], nullptr, &saved_actions[k]);
        // A signal the program was started to ignore stays ignored.
        if (saved_actions[k].sa_handler != SIG_IGN)
            sigaction(ending[k], &action, nullptr);
    }

    // SIGTTIN and SIGTTOU keep their plain stop: they come only while the
    // program is in the background, and they hold key mode back until it is
    // in the foreground again.
    stop_action.sa_handler = stop_in_line_mode;
    sigemptyset(&stop_action.sa_mask);
    sigaction(SIGTSTP, nullptr, &saved_stop_action);
    if (saved_stop_action.sa_handler != SIG_IGN)
        sigaction(SIGTSTP, &stop_action, nullptr);
}

/// Gives the terminal its modes back and removes the handlers. A stop that
/// comes meanwhile waits until the end, so it cannot set key mode again.
void restore_and_remove_handlers(int input_fd)
{
    sigset_t stop_signal {};
    sigemptyset(&stop_signal);
    sigaddset(&stop_signal, SIGTSTP);
    sigset_t earlier_mask {};
    pthread_sigmask(SIG_BLOCK, &stop_signal, &earlier_mask);
    // Flushing drops the rest of a key that sends several bytes (an arrow
    // key), so none of it reaches whatever reads the terminal next.
    tcsetattr(input_fd, TCSAFLUSH, &saved_modes);
    sigaction(SIGTSTP, &saved_stop_action, nullptr);
    const std::span<const int> ending = ending_signals();
    for (std::size_t k = 0; k < ending.size(); ++k)
        sigaction(ending[k], &saved_actions[k], nullptr);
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
        // A stop handled meanwhile interrupts it; then it is made again.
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
