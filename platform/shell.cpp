#include "platform/shell.h"

#include <cerrno>
#include <csignal>
#include <spawn.h>
#include <sys/types.h>
#include <sys/wait.h>
#include <system_error>
#include <thread>

extern char** environ;

namespace {

std::function<void(const std::string&)> open_hook;

bool has_web_scheme(const std::string& text)
{
    return text.starts_with("http://") || text.starts_with("https://");
}

bool is_plain_file_name(const std::string& text)
{
    return !text.empty() && text.find_first_of("/\\") == std::string::npos;
}

/// Starts program with one argument vector, no shell in between. A detached
/// thread waits for exactly this child, so that it leaves no zombie and no
/// other child of the process is reaped by mistake.
void start_unwaited(const std::string& program, char* const argv[], bool search_path)
{
    posix_spawnattr_t attributes;
    if (posix_spawnattr_init(&attributes) != 0)
        return;
    // The calling thread may block signals (a GUI library does); the started
    // program should not inherit that.
    sigset_t none;
    sigemptyset(&none);
    posix_spawnattr_setsigmask(&attributes, &none);
    posix_spawnattr_setflags(&attributes, POSIX_SPAWN_SETSIGMASK);

    pid_t child = 0;
    const int failed = search_path
        ? posix_spawnp(&child, program.c_str(), nullptr, &attributes, argv, environ)
        : posix_spawn(&child, program.c_str(), nullptr, &attributes, argv, environ);
    posix_spawnattr_destroy(&attributes);
    if (failed != 0)
        return;
    try {
        std::thread([child] {
            while (::waitpid(child, nullptr, 0) == -1 && errno == EINTR) {
            }
        }).detach();
    } catch (const std::system_error&) {
        // Without a thread the child is reaped by nobody; failures are ignored.
    }
}

} // namespace

void open_url(const std::string& text)
{
    if (open_hook) {
        open_hook(text);
        return;
    }
    if (has_web_scheme(text)) {
        std::string opener = "xdg-open";
        std::string address = text;
        char* argv[] = {opener.data(), address.data(), nullptr};
        start_unwaited(opener, argv, true);
    } else if (is_plain_file_name(text)) {
        std::string name = text;
        char* argv[] = {name.data(), nullptr};
        start_unwaited("./" + text, argv, false);
    }
}

void replace_open_url(std::function<void(const std::string&)> hook)
{
    open_hook = std::move(hook);
}
