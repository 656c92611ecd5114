#pragma once
// Sends a signal to this process the way another program's kill does, so
// that it arrives as sent by a process, not raised by this one.

#include <csignal>
#include <sys/wait.h>
#include <unistd.h>

/// Has a child of this process send the signal, and returns once it has
/// been sent.
inline void send_from_another_process(int signal_number)
{
    const pid_t sender = fork();
    if (sender == 0) {
        kill(getppid(), signal_number);
        _exit(0);
    }
    waitpid(sender, nullptr, 0);
}
