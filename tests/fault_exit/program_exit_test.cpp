// The built windowed programs end with exit code 0 by their own ways: an
// unhandled fault on the GUI thread or on a run's worker thread is reported
// in the "Windows exception" box naming its code, and the program ends once
// the box is accepted; Stop during a run ends the program. A preloaded test
// library (program_driver) plays the user and the fault after start-up.
// Each program runs from a copy in its own folder, so that the reports and
// data of parallel tests do not meet.

#include "tests/support/temp_folder.h"

#include <gtest/gtest.h>

#include <cerrno>
#include <chrono>
#include <csignal>
#include <cstdlib>
#include <fcntl.h>
#include <filesystem>
#include <ostream>
#include <poll.h>
#include <spawn.h>
#include <string>
#include <string_view>
#include <sys/wait.h>
#include <thread>
#include <unistd.h>
#include <vector>

extern char** environ;

namespace fs = std::filesystem;

namespace {

// Start-up of zendaric alone waits 7.5 s for the system report.
constexpr auto program_deadline = std::chrono::seconds(90);
constexpr int poll_interval_ms = 100;

const std::string zendaric_title = "Zendaric V3.1.0";
const std::string quorvane_title = "Zendaric Quorvane V0.5.0 ";
// The run button of two cores, so that a second worker runs beside the faulting one.
const std::string two_core_button = "110.789.370";

std::string fault_message(const std::string& code)
{
    return "title: Windows exception\ntext: " + code + "\n";
}

struct program_result {
    bool timed_out = false;
    int exit_code = -1;    // -1 unless the program exited normally
    int signal = 0;        // the signal that ended it, if any
    std::string output;    // what the driver printed
};

std::vector<std::string> driver_environment(const std::string& action, const std::string& title)
{
    std::vector<std::string> environment;
    std::string asan_options = "verify_asan_link_order=0";
    for (char** entry = environ; *entry; ++entry) {
        const std::string_view text = *entry;
        if (text.starts_with("ASAN_OPTIONS="))
            asan_options = std::string(text.substr(13)) + ":" + asan_options;
        else if (!text.starts_with("QT_QPA_PLATFORM=") && !text.starts_with("LD_PRELOAD="))
            environment.emplace_back(text);
    }
    environment.emplace_back("QT_QPA_PLATFORM=offscreen");
    environment.emplace_back(std::string("LD_PRELOAD=") + DRIVER_PATH);
    // In a sanitizer build the driver is loaded before the sanitizer's
    // runtime, which that runtime refuses unless told otherwise.
    environment.push_back("ASAN_OPTIONS=" + asan_options);
    environment.push_back("DRIVER_ACTION=" + action);
    environment.push_back("DRIVER_TITLE=" + title);
    environment.push_back("DRIVER_BUTTON=" + two_core_button);
    return environment;
}

/// Runs program with the driver until it ends or the deadline passes (then
/// it is killed), collecting its standard output.
program_result run_driven(const fs::path& program, const std::string& action, const std::string& title)
{
    std::vector<std::string> environment = driver_environment(action, title);
    std::vector<char*> envp;
    for (std::string& entry : environment)
        envp.push_back(entry.data());
    envp.push_back(nullptr);
    std::string path = program.string();
    char* argv[] = {path.data(), nullptr};

    program_result result;
    int out[2];
    if (pipe2(out, O_CLOEXEC) != 0) {
        ADD_FAILURE() << "no pipe";
        return result;
    }
    posix_spawn_file_actions_t actions;
    posix_spawn_file_actions_init(&actions);
    posix_spawn_file_actions_adddup2(&actions, out[1], STDOUT_FILENO);
    pid_t child = -1;
    const int spawned = posix_spawn(&child, path.c_str(), &actions, nullptr, argv, envp.data());
    posix_spawn_file_actions_destroy(&actions);
    close(out[1]);
    if (spawned != 0) {
        ADD_FAILURE() << "cannot start " << path;
        close(out[0]);
        return result;
    }

    // The reporter the program starts inherits the output too, so the end
    // of the output is not the end of the program: the program is waited for.
    fcntl(out[0], F_SETFL, O_NONBLOCK);
    const auto deadline = std::chrono::steady_clock::now() + program_deadline;
    int status = 0;
    bool ended = false;
    for (;;) {
        pollfd readable {out[0], POLLIN, 0};
        poll(&readable, 1, poll_interval_ms);
        char buffer[256];
        ssize_t got;
        while ((got = read(out[0], buffer, sizeof buffer)) > 0)
            result.output.append(buffer, static_cast<std::size_t>(got));
        if (ended)
            break;
        ended = waitpid(child, &status, WNOHANG) == child;
        if (!ended && std::chrono::steady_clock::now() > deadline) {
            result.timed_out = true;
            kill(child, SIGKILL);
            waitpid(child, &status, 0);
            break;
        }
    }
    close(out[0]);
    if (WIFEXITED(status) && !result.timed_out)
        result.exit_code = WEXITSTATUS(status);
    if (WIFSIGNALED(status))
        result.signal = WTERMSIG(status);
    return result;
}

/// The names in a folder, one per line.
std::string file_names(const fs::path& folder)
{
    std::string names;
    for (const auto& entry : fs::directory_iterator(folder))
        names += entry.path().filename().string() + "\n";
    return names;
}

struct program_case {
    const char* name;
    const char* program;       // built program, copied into the test's folder
    const char* action;        // what the driver does
    const std::string* title;  // the window that marks the end of start-up
    std::string output;        // what the driver prints, the box's text included
};

void PrintTo(const program_case& c, std::ostream* out)
{
    *out << c.name;
}

class program_exit : public ::testing::TestWithParam<program_case> {
protected:
    /// Copies the program and the reporter beside an empty data/ folder.
    fs::path install(const char* program)
    {
        const fs::path copy = folder.path() / fs::path(program).filename();
        fs::copy_file(program, copy);
        fs::copy_file(ZORQ5_PATH, folder.path() / fs::path(ZORQ5_PATH).filename());
        return copy;
    }

    temp_folder folder;
};

TEST_P(program_exit, ends_with_exit_code_zero)
{
    const program_case& c = GetParam();
    const program_result result = run_driven(install(c.program), c.action, *c.title);
    EXPECT_FALSE(result.timed_out);
    EXPECT_EQ(result.signal, 0);
    EXPECT_EQ(result.exit_code, 0);
    EXPECT_EQ(result.output, c.output);
    // Nothing is saved at exit.
    EXPECT_EQ(file_names(folder.path() / "data"), "");
}

INSTANTIATE_TEST_SUITE_P(
    programs, program_exit,
    ::testing::Values(
        program_case {"zendaric_fault_on_the_gui_thread", ZENDARIC_PATH, "fault_gui", &zendaric_title,
                      "fault on the GUI thread\n" + fault_message("EXCEPTION_ACCESS_VIOLATION")},
        program_case {"zendaric_fault_on_a_worker_thread", ZENDARIC_PATH, "fault_worker", &zendaric_title,
                      "run started, its first worker faults\n" + fault_message("EXCEPTION_ACCESS_VIOLATION")},
        program_case {"quorvane_fault_on_the_gui_thread", QUORVANE_PATH, "fault_gui", &quorvane_title,
                      "fault on the GUI thread\n" + fault_message("EXCEPTION_ACCESS_VIOLATION")},
        program_case {"zendaric_stop_during_a_run", ZENDARIC_PATH, "stop", &zendaric_title,
                      "run started\nstop pressed\n"}),
    [](const ::testing::TestParamInfo<program_case>& info) { return std::string(info.param.name); });

} // namespace
