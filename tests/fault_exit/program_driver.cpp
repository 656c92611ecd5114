// Test library, preloaded into a built windowed program (LD_PRELOAD): acts
// as the user or as a fault once the program's start-up is over, so that a
// test can watch the real program end. It acts each time the GUI thread is
// about to block in the program's event loop (start-up only polls) while the
// window titled DRIVER_TITLE is shown, as DRIVER_ACTION says:
//   fault_gui     a read of an unmapped page on the GUI thread;
//   fault_worker  presses the run button captioned DRIVER_BUTTON and makes
//                 the run's first worker thread read an unmapped page;
//   stop          presses that run button, then Stop once it is enabled.
// The fault report's fresh image loads this library too; there it only
// accepts the message box and prints its title and text.

#include <QAbstractButton>
#include <QAbstractEventDispatcher>
#include <QApplication>
#include <QCoreApplication>
#include <QMessageBox>
#include <QPushButton>
#include <QTimer>
#include <QWidget>

#include <atomic>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <dlfcn.h>
#include <pthread.h>
#include <sys/mman.h>

namespace {

// How often the report's image looks for the message box.
constexpr int look_interval_ms = 20;

// Set in the image that reports a fault; the program clears the variable
// before it builds its application object, so it is read at load time.
bool reporting_image = false;

[[gnu::constructor]] void note_image()
{
    reporting_image = std::getenv("SUITE_FAULT_CODE") != nullptr;
}

std::atomic<bool> fault_next_thread {false};

void print(const char* line)
{
    std::printf("%s\n", line);
    std::fflush(stdout);
}

void read_unmapped_page()
{
    void* page = mmap(nullptr, 4096, PROT_NONE, MAP_PRIVATE | MAP_ANONYMOUS, -1, 0);
    static_cast<void>(*static_cast<volatile int*>(page));
}

void* faulting_thread(void*)
{
    read_unmapped_page();
    return nullptr;
}

QWidget* window_titled(const char* title)
{
    for (QWidget* w : QApplication::topLevelWidgets()) {
        if (w->isVisible() && w->windowTitle() == QLatin1String(title))
            return w;
    }
    return nullptr;
}

QPushButton* button_captioned(QWidget* window, const char* caption)
{
    for (QPushButton* b : window->findChildren<QPushButton*>()) {
        if (b->text() == QLatin1String(caption))
            return b;
    }
    return nullptr;
}

/// Stop is the one push button with a picture and no caption.
QPushButton* picture_button(QWidget* window)
{
    for (QPushButton* b : window->findChildren<QPushButton*>()) {
        if (b->text().isEmpty() && !b->icon().isNull())
            return b;
    }
    return nullptr;
}

void accept_fault_message(QTimer* timer)
{
    auto* box = qobject_cast<QMessageBox*>(QApplication::activeModalWidget());
    if (!box)
        return;
    timer->stop();
    std::printf("title: %s\ntext: %s\n", box->windowTitle().toLatin1().constData(),
                box->text().toLatin1().constData());
    std::fflush(stdout);
    box->button(QMessageBox::Ok)->click();
}

// The program's poll pairs each drop one queued event, a click too; so a
// button is pressed again at every look until the press has shown.
bool run_pressed = false;
bool stop_pressed = false;
bool done = false;

void drive_program()
{
    const char* action = std::getenv("DRIVER_ACTION");
    const char* title = std::getenv("DRIVER_TITLE");
    const char* caption = std::getenv("DRIVER_BUTTON");
    QWidget* window = title ? window_titled(title) : nullptr;
    if (done || !action || !window)
        return;
    if (std::strcmp(action, "fault_gui") == 0) {
        done = true;
        print("fault on the GUI thread");
        read_unmapped_page();
        return;
    }
    const bool faulting_worker = std::strcmp(action, "fault_worker") == 0;
    if (!faulting_worker && std::strcmp(action, "stop") != 0)
        return;

    // The run's start hides the button panel.
    QPushButton* run = caption ? button_captioned(window, caption) : nullptr;
    if (run && run->isVisible() && run->isEnabled()) {
        if (!run_pressed) {
            run_pressed = true;
            fault_next_thread = faulting_worker;
            print(faulting_worker ? "run started, its first worker faults" : "run started");
        }
        run->click();
        return;
    }
    if (!run_pressed)
        return;
    if (faulting_worker) {
        done = true;
        return;
    }
    // Stop ends the program at the next tick.
    QPushButton* stop = picture_button(window);
    if (stop && stop->isEnabled()) {
        if (!stop_pressed) {
            stop_pressed = true;
            print("stop pressed");
        }
        stop->click();
    }
}

void start_driver()
{
    if (!reporting_image) {
        QObject::connect(QAbstractEventDispatcher::instance(), &QAbstractEventDispatcher::aboutToBlock,
                         drive_program);
        return;
    }
    auto* timer = new QTimer(QCoreApplication::instance());
    QObject::connect(timer, &QTimer::timeout, [timer] { accept_fault_message(timer); });
    timer->start(look_interval_ms);
}
Q_COREAPP_STARTUP_FUNCTION(start_driver)

} // namespace

/// Every thread of the process starts here. Once armed, the next thread the
/// program itself starts (a run's first worker) runs into the fault instead
/// of its entry; Qt's own pooled threads, whose entry lies in Qt, are left be.
extern "C" int pthread_create(pthread_t* thread, const pthread_attr_t* attributes, void* (*entry)(void*),
                              void* argument)
{
    using create_function = int (*)(pthread_t*, const pthread_attr_t*, void* (*)(void*), void*);
    static const auto real_create = reinterpret_cast<create_function>(dlsym(RTLD_NEXT, "pthread_create"));
    Dl_info where {};
    const bool qt_thread = dladdr(reinterpret_cast<void*>(entry), &where) != 0 && where.dli_fname
                           && std::strstr(where.dli_fname, "libQt6") != nullptr;
    if (!qt_thread && fault_next_thread.exchange(false))
        return real_create(thread, attributes, faulting_thread, nullptr);
    return real_create(thread, attributes, entry, argument);
}
