#include "stability/console_pause.h"

#include "platform/signals.h"

#include <cerrno>
#include <csignal>
#include <pthread.h>
#include <termios.h>
#include <unistd.h>

namespace {

// Read by the signal handlers; set before the handlers are installed.
int paused_fd = -1;
termios saved_modes {};
termios key_modes {};
struct sigaction saved_stop_action {};
struct sigaction stop_action {};
struct sigaction saved_continue_action {};
struct sigaction continue_action {};

// Whatever signal ends the program, the terminal is given back first.
void give_terminal_back()
{
    tcsetattr(paused_fd, TCSANOW, &saved_modes);
}

/// A stop from the keyboard: the shell gets the terminal back as it was, the
/// program stops, and once it goes on, key mode returns. The program goes on
/// at once where the stop is dropped: in a group without a parent in its
/// session (the session leader of a terminal window, or started by setsid),
/// which no shell could continue.
void stop_in_line_mode(int)
{
    const int interrupted_errno = errno;
    give_terminal_back();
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

/// Continued after any stop: also one that no handler sees (SIGSTOP) or that
/// keeps its plain stop (SIGTTIN, SIGTTOU), while whoever had the terminal
/// meanwhile may have set modes of its own. Key mode returns; from the
/// background, only once the program is in the foreground (SIGTTOU, as
/// above).
void key_mode_again(int)
{
    const int interrupted_errno = errno;
    tcsetattr(paused_fd, TCSANOW, &key_modes);
    errno = interrupted_errno;
}

void install_stop_handlers()
{
    // SIGTTIN and SIGTTOU keep their plain stop: they come while the program
    // is in the background, where it must not touch the shell's terminal.
    stop_action.sa_handler = stop_in_line_mode;
    sigemptyset(&stop_action.sa_mask);
    // A continue waits until the stop's handler has set itself up again.
    sigaddset(&stop_action.sa_mask, SIGCONT);
    sigaction(SIGTSTP, nullptr, &saved_stop_action);
    // A stop the program was started to ignore stays ignored.
    if (saved_stop_action.sa_handler != SIG_IGN)
        sigaction(SIGTSTP, &stop_action, nullptr);

    continue_action.sa_handler = key_mode_again;
    sigemptyset(&continue_action.sa_mask);
    continue_action.sa_flags = SA_RESTART;
    sigaction(SIGCONT, &continue_action, &saved_continue_action);
}

/// Gives the terminal its modes back and removes the stop handlers. A stop or
/// continue that comes meanwhile waits until the end, so it cannot set key
/// mode again.
void restore_and_remove_stop_handlers(int input_fd)
{
    sigset_t stop_signals {};
    sigemptyset(&stop_signals);
    sigaddset(&stop_signals, SIGTSTP);
    sigaddset(&stop_signals, SIGCONT);
    sigset_t earlier_mask {};
    pthread_sigmask(SIG_BLOCK, &stop_signals, &earlier_mask);
    // Flushing drops the rest of a key that sends several bytes (an arrow
    // key), so none of it reaches whatever reads the terminal next.
    tcsetattr(input_fd, TCSAFLUSH, &saved_modes);
    sigaction(SIGTSTP, &saved_stop_action, nullptr);
    sigaction(SIGCONT, &saved_continue_action, nullptr);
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
        const ending_signal_handlers ending(give_terminal_back);
        install_stop_handlers();
        // A stop handled meanwhile interrupts it; then it is made again.
        int set = 0;
        while ((set = tcsetattr(input_fd, TCSANOW, &key_modes)) != 0 && errno == EINTR) {
        }
        if (set == 0) {
            char key = 0;
            while (read(input_fd, &key, 1) < 0 && errno == EINTR) {
            }
        }
        restore_and_remove_stop_handlers(input_fd);
    }
    std::fputc('\n', out);
    std::fflush(out);
}
