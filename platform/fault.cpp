// Fault reporting. A fault handler may not show a window: the faulting
// process is in an unknown state and only async-signal-safe calls are
// allowed. So the handler starts this program's image afresh with the code's
// name in one environment variable, and the fresh image shows the message.

#include "platform/fault.h"
#include "platform/gui.h"
#include "platform/program.h"
#include "platform/signals.h"

#include <QMessageBox>
#include <QString>

#include <algorithm>
#include <csignal>
#include <cstdlib>
#include <cstring>
#include <fcntl.h>
#include <string>
#include <string_view>
#include <unistd.h>
#include <vector>

extern char** environ;

namespace {

constexpr const char* report_variable = "SUITE_FAULT_CODE";
constexpr const char* message_title = "Windows exception";

enum fault_code {
    access_violation,
    illegal_instruction,
    int_divide_by_zero,
    int_overflow,
    flt_divide_by_zero,
    flt_overflow,
    flt_underflow,
    flt_inexact_result,
    flt_invalid_operation,
    in_page_error,
    unknown,
    fault_code_count
};

// Indexed by fault_code.
constexpr const char* code_names[fault_code_count] = {
    "EXCEPTION_ACCESS_VIOLATION",
    "EXCEPTION_ILLEGAL_INSTRUCTION",
    "EXCEPTION_INT_DIVIDE_BY_ZERO",
    "EXCEPTION_INT_OVERFLOW",
    "EXCEPTION_FLT_DIVIDE_BY_ZERO",
    "EXCEPTION_FLT_OVERFLOW",
    "EXCEPTION_FLT_UNDERFLOW",
    "EXCEPTION_FLT_INEXACT_RESULT",
    "EXCEPTION_FLT_INVALID_OPERATION",
    "EXCEPTION_IN_PAGE_ERROR",
    "EXCEPTION_UNKNOWN",
};

constexpr int fault_signals[] = {SIGSEGV, SIGILL, SIGFPE, SIGBUS};

// Where the handler runs when the main thread's stack has overflowed; the
// handler itself needs little more than the exec call.
constexpr std::size_t alternate_stack_size = 64 * 1024;

fault_code arithmetic_code(int code)
{
    switch (code) {
    case FPE_INTDIV: return int_divide_by_zero;
    case FPE_INTOVF: return int_overflow;
    case FPE_FLTDIV: return flt_divide_by_zero;
    case FPE_FLTOVF: return flt_overflow;
    case FPE_FLTUND: return flt_underflow;
    case FPE_FLTRES: return flt_inexact_result;
    case FPE_FLTINV: return flt_invalid_operation;
    default: return unknown;   // FPE_FLTSUB
    }
}

fault_code code_of(int signal, int code)
{
    switch (signal) {
    case SIGSEGV: return access_violation;
    case SIGILL: return illegal_instruction;
    case SIGFPE: return arithmetic_code(code);
    case SIGBUS: return in_page_error;
    default: return unknown;
    }
}

// Everything the handler needs, made before any fault: the program's image,
// its arguments, one environment per code and the main thread's alternate
// stack. Never freed, because a fault can come at any time until the process
// has ended.
struct exec_plan {
    int image = -1;
    std::vector<char> alternate_stack;
    std::vector<std::string> strings;
    std::vector<char*> argv;
    std::vector<char*> envp[fault_code_count];
};
exec_plan* plan = nullptr;

bool is_report_entry(std::string_view entry)
{
    const std::string_view name = report_variable;
    return entry.size() > name.size() && entry.substr(0, name.size()) == name && entry[name.size()] == '=';
}

void prepare_plan(int argc, char** argv)
{
    plan = new exec_plan;
    plan->image = open("/proc/self/exe", O_RDONLY | O_CLOEXEC);
    std::vector<std::string>& strings = plan->strings;
    for (int i = 0; i < argc; ++i)
        strings.emplace_back(argv[i]);
    std::size_t environment_size = 0;
    for (char** entry = environ; *entry; ++entry) {
        if (!is_report_entry(*entry)) {
            strings.emplace_back(*entry);
            ++environment_size;
        }
    }
    for (const char* name : code_names)
        strings.push_back(std::string(report_variable) + "=" + name);

    // The strings are complete: pointers into them stay valid from here on.
    for (int i = 0; i < argc; ++i)
        plan->argv.push_back(strings[i].data());
    plan->argv.push_back(nullptr);
    const std::size_t environment_start = static_cast<std::size_t>(argc);
    const std::size_t names_start = environment_start + environment_size;
    for (int code = 0; code < fault_code_count; ++code) {
        std::vector<char*>& envp = plan->envp[code];
        for (std::size_t i = environment_start; i < names_start; ++i)
            envp.push_back(strings[i].data());
        envp.push_back(strings[names_start + code].data());
        envp.push_back(nullptr);
    }
}

/// Ends the process as the signal does by default. The signal is blocked in
/// its handler, so it is taken with that action as soon as the handler
/// returns.
void end_by_default(int signal)
{
    struct sigaction default_action {};
    default_action.sa_handler = SIG_DFL;
    sigaction(signal, &default_action, nullptr);
    raise(signal);
}

void on_fault(int signal, siginfo_t* info, void*)
{
    // A fault signal that a process sent asks the program to end; no
    // instruction faulted, so there is nothing to report.
    if (sent_by_a_process(*info)) {
        end_by_default(signal);
        return;
    }
    const fault_code code = code_of(signal, info->si_code);
    fexecve(plan->image, plan->argv.data(), plan->envp[code].data());
    // The report could not be started: end as the fault would have, not as
    // if it had been reported.
    end_by_default(signal);
}

void install_handlers()
{
    plan->alternate_stack.resize(std::max<std::size_t>(alternate_stack_size, SIGSTKSZ));
    stack_t alternate {};
    alternate.ss_sp = plan->alternate_stack.data();
    alternate.ss_size = plan->alternate_stack.size();
    sigaltstack(&alternate, nullptr);

    struct sigaction action {};
    action.sa_sigaction = on_fault;
    action.sa_flags = SA_SIGINFO | SA_ONSTACK;
    sigemptyset(&action.sa_mask);
    for (int signal : fault_signals)
        sigaddset(&action.sa_mask, signal);
    for (int signal : fault_signals)
        sigaction(signal, &action, nullptr);
}

/// Only the names of this file are shown, whatever else the variable holds.
const char* known_name(const char* reported)
{
    for (const char* name : code_names) {
        if (std::strcmp(reported, name) == 0)
            return name;
    }
    return code_names[unknown];
}

[[noreturn]] void report_fault(const char* name)
{
    // The image was started from a handler, which had the fault signals
    // blocked; this image must take them normally.
    sigset_t blocked;
    sigemptyset(&blocked);
    for (int signal : fault_signals)
        sigaddset(&blocked, signal);
    sigprocmask(SIG_UNBLOCK, &blocked, nullptr);
    // The GUI starts as the program's own did: on its platform, or with its
    // one line where none starts.
    start_gui();
    {
        QMessageBox box(QMessageBox::Critical, QString::fromLatin1(message_title), QString::fromLatin1(name),
                        QMessageBox::Ok);
        box.exec();
    }
    end_program();
}

} // namespace

void install_fault_reporting(int argc, char** argv)
{
    if (const char* reported = std::getenv(report_variable)) {
        const char* name = known_name(reported);
        unsetenv(report_variable);
        report_fault(name);
    }
    prepare_plan(argc, argv);
    // Without the image no report can be shown; the faults then keep their
    // default action.
    if (plan->image >= 0)
        install_handlers();
}
