#include "platform/fault.h"

#include <gtest/gtest.h>

#include <csignal>
#include <ostream>
#include <spawn.h>
#include <string>
#include <string_view>
#include <sys/wait.h>
#include <unistd.h>
#include <vector>

extern char** environ;

namespace {

struct helper_result {
    int exit_code = -1;     // -1 unless the helper exited normally
    std::string output;     // what the accepted message box said
};

/// Runs the helper on the offscreen platform; extra_environment is added to
/// this process's environment.
helper_result run_helper(const std::string& kind, const std::string& thread,
                         const std::string& extra_environment = {})
{
    std::vector<std::string> environment;
    for (char** entry = environ; *entry; ++entry) {
        const std::string_view text = *entry;
        if (!text.starts_with("QT_QPA_PLATFORM=") && !text.starts_with("SUITE_FAULT_CODE="))
            environment.emplace_back(text);
    }
    environment.emplace_back("QT_QPA_PLATFORM=offscreen");
    if (!extra_environment.empty())
        environment.push_back(extra_environment);
    std::vector<char*> envp;
    for (std::string& entry : environment)
        envp.push_back(entry.data());
    envp.push_back(nullptr);

    std::string path = FAULT_HELPER_PATH;
    std::vector<std::string> arguments{path, kind, thread};
    std::vector<char*> argv;
    for (std::string& argument : arguments)
        argv.push_back(argument.data());
    argv.push_back(nullptr);

    int out[2];
    EXPECT_EQ(pipe(out), 0);
    posix_spawn_file_actions_t actions;
    posix_spawn_file_actions_init(&actions);
    posix_spawn_file_actions_adddup2(&actions, out[1], STDOUT_FILENO);
    posix_spawn_file_actions_addclose(&actions, out[0]);
    posix_spawn_file_actions_addclose(&actions, out[1]);
    pid_t child = -1;
    const int spawned = posix_spawn(&child, path.c_str(), &actions, nullptr, argv.data(), envp.data());
    posix_spawn_file_actions_destroy(&actions);
    close(out[1]);
    helper_result result;
    EXPECT_EQ(spawned, 0);
    if (spawned == 0) {
        char buffer[256];
        ssize_t got;
        while ((got = read(out[0], buffer, sizeof buffer)) > 0)
            result.output.append(buffer, static_cast<std::size_t>(got));
        int status = 0;
        waitpid(child, &status, 0);
        if (WIFEXITED(status))
            result.exit_code = WEXITSTATUS(status);
    }
    close(out[0]);
    return result;
}

std::string message(const std::string& code)
{
    return "title: Windows exception\ntext: " + code + "\n";
}

struct fault_case {
    const char* kind;
    const char* thread;
    const char* code;
};

void PrintTo(const fault_case& c, std::ostream* out)
{
    *out << c.kind << " on " << c.thread;
}

class fault_reporting : public ::testing::TestWithParam<fault_case> {};

TEST_P(fault_reporting, reports_the_code_in_a_box_and_ends_with_zero)
{
    const fault_case c = GetParam();
    const helper_result result = run_helper(c.kind, c.thread);
    EXPECT_EQ(result.exit_code, 0);
    EXPECT_EQ(result.output, message(c.code));
}

INSTANTIATE_TEST_SUITE_P(
    faults, fault_reporting,
    ::testing::Values(fault_case{"segv", "main", "EXCEPTION_ACCESS_VIOLATION"},
                      fault_case{"segv", "worker", "EXCEPTION_ACCESS_VIOLATION"},
                      fault_case{"ill", "main", "EXCEPTION_ILLEGAL_INSTRUCTION"},
                      fault_case{"ill", "worker", "EXCEPTION_ILLEGAL_INSTRUCTION"},
                      fault_case{"fpe", "main", "EXCEPTION_INT_DIVIDE_BY_ZERO"},
                      fault_case{"fpe", "worker", "EXCEPTION_INT_DIVIDE_BY_ZERO"},
                      fault_case{"bus", "main", "EXCEPTION_IN_PAGE_ERROR"},
                      fault_case{"bus", "worker", "EXCEPTION_IN_PAGE_ERROR"},
                      // Handled on the alternate stack.
                      fault_case{"stack", "main", "EXCEPTION_ACCESS_VIOLATION"},
                      fault_case{"float_div", "worker", "EXCEPTION_FLT_DIVIDE_BY_ZERO"},
                      // Sent, not caused by an instruction: no code to name.
                      fault_case{"raise_fpe", "main", "EXCEPTION_UNKNOWN"}),
    [](const ::testing::TestParamInfo<fault_case>& info) {
        return std::string(info.param.kind) + "_on_" + info.param.thread;
    });

TEST(fault_reporting_start, program_without_a_fault_shows_nothing_and_runs_on)
{
    const helper_result result = run_helper("none", "main");
    EXPECT_EQ(result.exit_code, 0);
    EXPECT_EQ(result.output, "");
}

TEST(fault_reporting_start, only_known_code_names_are_shown)
{
    // The helper's own body would exit without a box; the report ends first.
    const helper_result result = run_helper("none", "main", "SUITE_FAULT_CODE=<b>rm -rf</b>");
    EXPECT_EQ(result.exit_code, 0);
    EXPECT_EQ(result.output, message("EXCEPTION_UNKNOWN"));
}

struct code_case {
    int signal;
    int code;
    const char* name;
};

TEST(fault_code_name, names_every_code_with_a_name_and_no_other)
{
    const code_case cases[] = {
        {SIGSEGV, SEGV_MAPERR, "EXCEPTION_ACCESS_VIOLATION"},
        {SIGSEGV, SEGV_ACCERR, "EXCEPTION_ACCESS_VIOLATION"},
        {SIGILL, ILL_ILLOPN, "EXCEPTION_ILLEGAL_INSTRUCTION"},
        {SIGILL, ILL_PRVOPC, "EXCEPTION_ILLEGAL_INSTRUCTION"},
        {SIGFPE, FPE_INTDIV, "EXCEPTION_INT_DIVIDE_BY_ZERO"},
        {SIGFPE, FPE_INTOVF, "EXCEPTION_INT_OVERFLOW"},
        {SIGFPE, FPE_FLTDIV, "EXCEPTION_FLT_DIVIDE_BY_ZERO"},
        {SIGFPE, FPE_FLTOVF, "EXCEPTION_FLT_OVERFLOW"},
        {SIGFPE, FPE_FLTUND, "EXCEPTION_FLT_UNDERFLOW"},
        {SIGFPE, FPE_FLTRES, "EXCEPTION_FLT_INEXACT_RESULT"},
        {SIGFPE, FPE_FLTINV, "EXCEPTION_FLT_INVALID_OPERATION"},
        {SIGFPE, FPE_FLTSUB, "EXCEPTION_UNKNOWN"},
        {SIGFPE, SI_USER, "EXCEPTION_UNKNOWN"},
        {SIGBUS, BUS_ADRERR, "EXCEPTION_IN_PAGE_ERROR"},
        {SIGABRT, SI_USER, "EXCEPTION_UNKNOWN"},
    };
    for (const code_case& c : cases)
        EXPECT_STREQ(fault_code_name(c.signal, c.code), c.name) << c.signal << "/" << c.code;
}

} // namespace
