// Fault reporting end to end: a helper program faults as it is told, and the
// test reads the message box that its fresh image showed and accepted, and
// its exit code.

#include "tests/support/child_process.h"

#include <gtest/gtest.h>

#include <chrono>
#include <csignal>
#include <ostream>
#include <string>
#include <utility>
#include <vector>

namespace {

// Far above a helper's run, which ends at its first message box.
constexpr auto helper_deadline = std::chrono::seconds(30);

/// Runs the helper on the offscreen platform; extra_environment is added to
/// this process's environment.
child_result run_helper(const std::string& kind, const std::string& thread, const std::string& extra_environment = {})
{
    std::vector<std::string> environment = inherited_environment({"QT_QPA_PLATFORM=", "SUITE_FAULT_CODE="});
    environment.emplace_back("QT_QPA_PLATFORM=offscreen");
    if (!extra_environment.empty())
        environment.push_back(extra_environment);
    return run_child({FAULT_HELPER_PATH, kind, thread}, std::move(environment), helper_deadline);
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
    const child_result result = run_helper(c.kind, c.thread);
    EXPECT_FALSE(result.timed_out);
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
                      fault_case{"float_overflow", "main", "EXCEPTION_FLT_OVERFLOW"},
                      fault_case{"float_underflow", "worker", "EXCEPTION_FLT_UNDERFLOW"},
                      fault_case{"float_inexact", "main", "EXCEPTION_FLT_INEXACT_RESULT"},
                      fault_case{"float_invalid", "worker", "EXCEPTION_FLT_INVALID_OPERATION"},
                      // While the ending signals are held, a fault is not.
                      fault_case{"segv_in_hold", "main", "EXCEPTION_ACCESS_VIOLATION"},
                      fault_case{"segv_in_hold", "worker", "EXCEPTION_ACCESS_VIOLATION"}),
    [](const ::testing::TestParamInfo<fault_case>& info) {
        return std::string(info.param.kind) + "_on_" + info.param.thread;
    });

struct sent_case {
    const char* kind;
    const char* thread;
    int signal_number;
};

void PrintTo(const sent_case& c, std::ostream* out)
{
    *out << c.kind << " on " << c.thread;
}

class sent_fault_signal : public ::testing::TestWithParam<sent_case> {};

TEST_P(sent_fault_signal, ends_the_program_as_the_signal_does_without_a_box)
{
    // No instruction faulted: the signal asks the program to end. Held, it
    // is sent again at the hold's end and still reads as sent.
    const sent_case c = GetParam();
    const child_result result = run_helper(c.kind, c.thread);
    EXPECT_FALSE(result.timed_out);
    EXPECT_EQ(result.signal, c.signal_number);
    EXPECT_EQ(result.output, "");
}

INSTANTIATE_TEST_SUITE_P(
    sent, sent_fault_signal,
    ::testing::Values(sent_case{"sent_segv", "main", SIGSEGV}, sent_case{"sent_ill", "worker", SIGILL},
                      sent_case{"sent_fpe", "main", SIGFPE}, sent_case{"sent_bus", "worker", SIGBUS},
                      sent_case{"raise_fpe", "main", SIGFPE}, sent_case{"held_segv", "worker", SIGSEGV},
                      sent_case{"held_ill", "main", SIGILL}, sent_case{"held_fpe", "worker", SIGFPE},
                      sent_case{"held_bus", "main", SIGBUS}),
    [](const ::testing::TestParamInfo<sent_case>& info) {
        return std::string(info.param.kind) + "_on_" + info.param.thread;
    });

TEST(fault_reporting_start, program_without_a_fault_shows_nothing_and_runs_on)
{
    const child_result result = run_helper("none", "main");
    EXPECT_EQ(result.exit_code, 0);
    EXPECT_EQ(result.output, "");
}

TEST(fault_reporting_start, only_known_code_names_are_shown)
{
    // The helper's own body would exit without a box; the report ends first.
    const child_result result = run_helper("none", "main", "SUITE_FAULT_CODE=<b>rm -rf</b>");
    EXPECT_EQ(result.exit_code, 0);
    EXPECT_EQ(result.output, message("EXCEPTION_UNKNOWN"));
}

} // namespace
