// Test helper, not a product program: installs fault reporting and then
// causes the fault named by argv[1] on the thread named by argv[2] ("main" or
// "worker"), or has another process send a fault's signal. In the fresh image that reports the fault, a start-up hook
// accepts the message box as soon as it waits for the user and prints its
// title and text, so the test can read them.

#include "platform/fault.h"
#include "platform/signals.h"
#include "tests/support/signal_sender.h"

#include <QAbstractButton>
#include <QApplication>
#include <QCoreApplication>
#include <QMessageBox>
#include <QTimer>

#include <cfenv>
#include <cfloat>
#include <csignal>
#include <cstdio>
#include <cstring>
#include <sys/mman.h>
#include <sys/wait.h>
#include <thread>
#include <unistd.h>

namespace {

// How often the hook looks for the message box.
constexpr int look_interval_ms = 10;

void accept_message_box()
{
    auto* timer = new QTimer(QCoreApplication::instance());
    QObject::connect(timer, &QTimer::timeout, [] {
        auto* box = qobject_cast<QMessageBox*>(QApplication::activeModalWidget());
        if (!box)
            return;
        std::printf("title: %s\ntext: %s\n", box->windowTitle().toStdString().c_str(),
                    box->text().toStdString().c_str());
        std::fflush(stdout);
        box->button(QMessageBox::Ok)->click();
    });
    timer->start(look_interval_ms);
}
Q_COREAPP_STARTUP_FUNCTION(accept_message_box)

void access_protected_page()
{
    void* page = mmap(nullptr, 4096, PROT_NONE, MAP_PRIVATE | MAP_ANONYMOUS, -1, 0);
    *static_cast<volatile int*>(page) = 1;
}

void illegal_instruction()
{
    __builtin_trap();
}

// The sanitizers would report the division themselves instead of letting it
// fault.
[[gnu::no_sanitize("undefined")]] void divide_by_zero()
{
    volatile int zero = 0;
    volatile int n = 7;
    n = n / zero;
}

void read_past_end_of_file()
{
    // A mapping of an empty file: its first page has no bytes behind it.
    const int file = memfd_create("fault_helper", 0);
    auto* page = static_cast<volatile char*>(mmap(nullptr, 4096, PROT_READ, MAP_SHARED, file, 0));
    static_cast<void>(page[0]);
}

volatile bool keep_recursing = true;

[[gnu::noinline]] int overflow_stack(int depth)
{
    volatile char frame[4096];
    frame[0] = static_cast<char>(depth);
    if (!keep_recursing)
        return frame[0];
    return overflow_stack(depth + 1) + frame[0];
}

void stack_overflow()
{
    overflow_stack(0);
}

void raise_arithmetic_signal()
{
    raise(SIGFPE);
}

template <int signal_number>
void sent_by_another_process()
{
    send_from_another_process(signal_number);
}

/// Sent while the ending signals are held, the signal waits for the hold's
/// end, which sends it again.
template <int signal_number>
void sent_during_a_hold()
{
    termination_deferred deferred;
    send_from_another_process(signal_number);
}

void access_protected_page_during_a_hold()
{
    termination_deferred deferred;
    access_protected_page();
}

/// Divides with the trap for one exception enabled, on this thread only, as
/// the fault happens here.
void trapped_division(int exception, double dividend, double divisor)
{
    feenableexcept(exception);
    volatile double x = dividend;
    volatile double y = divisor;
    x = x / y;
}

void float_divide_by_zero()
{
    trapped_division(FE_DIVBYZERO, 1.0, 0.0);
}

void float_overflow()
{
    trapped_division(FE_OVERFLOW, DBL_MAX, 0.5);
}

void float_underflow()
{
    trapped_division(FE_UNDERFLOW, DBL_MIN, 1e10);
}

void float_inexact()
{
    trapped_division(FE_INEXACT, 1.0, 3.0);
}

void float_invalid()
{
    trapped_division(FE_INVALID, 0.0, 0.0);
}

void no_fault() {}

struct fault_kind {
    const char* name;
    void (*cause)();
};

constexpr fault_kind kinds[] = {
    {"segv", access_protected_page},
    {"ill", illegal_instruction},
    {"fpe", divide_by_zero},
    {"bus", read_past_end_of_file},
    {"stack", stack_overflow},
    {"raise_fpe", raise_arithmetic_signal},
    {"sent_segv", sent_by_another_process<SIGSEGV>},
    {"sent_ill", sent_by_another_process<SIGILL>},
    {"sent_fpe", sent_by_another_process<SIGFPE>},
    {"sent_bus", sent_by_another_process<SIGBUS>},
    {"held_segv", sent_during_a_hold<SIGSEGV>},
    {"held_ill", sent_during_a_hold<SIGILL>},
    {"held_fpe", sent_during_a_hold<SIGFPE>},
    {"held_bus", sent_during_a_hold<SIGBUS>},
    {"segv_in_hold", access_protected_page_during_a_hold},
    {"float_div", float_divide_by_zero},
    {"float_overflow", float_overflow},
    {"float_underflow", float_underflow},
    {"float_inexact", float_inexact},
    {"float_invalid", float_invalid},
    {"none", no_fault},
};

} // namespace

int main(int argc, char** argv)
{
    install_fault_reporting(argc, argv);
    if (argc != 3)
        return 2;
    for (const fault_kind& kind : kinds) {
        if (std::strcmp(argv[1], kind.name) != 0)
            continue;
        if (std::strcmp(argv[2], "worker") == 0)
            std::thread(kind.cause).join();
        else
            kind.cause();
        // Only "none" comes back here.
        return kind.cause == no_fault ? 0 : 3;
    }
    return 2;
}
