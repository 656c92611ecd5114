#pragma once
// Runs a program as a child of the test, with an environment of the test's
// making, and collects what it writes to standard output and standard error:
// for tests that watch a whole process start, act and end.

#include <gtest/gtest.h>

#include <chrono>
#include <csignal>
#include <fcntl.h>
#include <initializer_list>
#include <poll.h>
#include <spawn.h>
#include <string>
#include <string_view>
#include <sys/wait.h>
#include <unistd.h>
#include <vector>

extern char** environ;

struct child_result {
    bool timed_out = false;
    int exit_code = -1;    // -1 unless the child exited normally in time
    int signal = 0;        // the signal that ended it, if any
    std::string output;    // its standard output
    std::string errors;    // its standard error
};

/// This process's environment without the entries that start with one of
/// dropped ("NAME=").
inline std::vector<std::string> inherited_environment(std::initializer_list<std::string_view> dropped)
{
    std::vector<std::string> environment;
    for (char** entry = environ; *entry; ++entry) {
        const std::string_view text = *entry;
        bool keep = true;
        for (std::string_view prefix : dropped)
            keep = keep && !text.starts_with(prefix);
        if (keep)
            environment.emplace_back(text);
    }
    return environment;
}

/// Runs arguments[0] with these arguments and environment until it ends, or
/// kills it once deadline has passed. A process the child starts may inherit
/// its output and outlive it, so the end of the output is not taken for the
/// end of the child: the child itself is waited for.
inline child_result run_child(std::vector<std::string> arguments, std::vector<std::string> environment,
                              std::chrono::milliseconds deadline)
{
    constexpr int poll_interval_ms = 100;
    std::vector<char*> argv;
    for (std::string& argument : arguments)
        argv.push_back(argument.data());
    argv.push_back(nullptr);
    std::vector<char*> envp;
    for (std::string& entry : environment)
        envp.push_back(entry.data());
    envp.push_back(nullptr);

    child_result result;
    int out[2];
    int err[2];
    if (pipe2(out, O_CLOEXEC) != 0) {
        ADD_FAILURE() << "no pipe";
        return result;
    }
    if (pipe2(err, O_CLOEXEC) != 0) {
        ADD_FAILURE() << "no pipe";
        close(out[0]);
        close(out[1]);
        return result;
    }
    posix_spawn_file_actions_t actions;
    posix_spawn_file_actions_init(&actions);
    posix_spawn_file_actions_adddup2(&actions, out[1], STDOUT_FILENO);
    posix_spawn_file_actions_adddup2(&actions, err[1], STDERR_FILENO);
    pid_t child = -1;
    const int spawned = posix_spawn(&child, argv[0], &actions, nullptr, argv.data(), envp.data());
    posix_spawn_file_actions_destroy(&actions);
    close(out[1]);
    close(err[1]);
    if (spawned != 0) {
        ADD_FAILURE() << "cannot start " << arguments[0];
        close(out[0]);
        close(err[0]);
        return result;
    }

    fcntl(out[0], F_SETFL, O_NONBLOCK);
    fcntl(err[0], F_SETFL, O_NONBLOCK);
    const auto end_by = std::chrono::steady_clock::now() + deadline;
    int status = 0;
    bool ended = false;
    const auto take = [](int fd, std::string& text) {
        char buffer[256];
        ssize_t got;
        while ((got = read(fd, buffer, sizeof buffer)) > 0)
            text.append(buffer, static_cast<std::size_t>(got));
    };
    for (;;) {
        pollfd readable[] = {{out[0], POLLIN, 0}, {err[0], POLLIN, 0}};
        poll(readable, 2, poll_interval_ms);
        take(out[0], result.output);
        take(err[0], result.errors);
        if (ended)
            break;
        ended = waitpid(child, &status, WNOHANG) == child;
        if (!ended && std::chrono::steady_clock::now() > end_by) {
            result.timed_out = true;
            kill(child, SIGKILL);
            waitpid(child, &status, 0);
            break;
        }
    }
    close(out[0]);
    close(err[0]);
    if (WIFEXITED(status) && !result.timed_out)
        result.exit_code = WEXITSTATUS(status);
    if (WIFSIGNALED(status))
        result.signal = WTERMSIG(status);
    return result;
}
