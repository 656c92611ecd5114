// Qt reports a failed platform start through its message handler: messages
// on what could not start, then a fatal one, after which it aborts. While
// the application is made, a handler of ours holds the messages back; the
// fatal one ends the process with our line instead, and after a start that
// succeeds the held messages go on as Qt sent them.

#include "platform/gui_platform_start.h"

#include <QApplication>
#include <QByteArray>
#include <QString>
#include <QtGlobal>

#include <cstdio>
#include <cstdlib>
#include <mutex>
#include <string>
#include <vector>

namespace {

constexpr int no_platform_status = 1;

// The warning of Qt's X platform when it cannot open the display.
constexpr const char* x_platform_category = "qt.qpa.xcb";
constexpr QLatin1String x_connection_failed("could not connect to display");

struct held_message {
    QtMsgType type;
    std::string category;
    std::string file;
    std::string function;
    int line;
    QString text;
};

// The handler may be called on any thread, also as the application is done.
struct start_state {
    std::mutex mutex;
    bool holding = false;   // while the application is made
    std::string program;
    QtMessageHandler previous = nullptr;
    std::vector<held_message> held;
    bool x_display_failed = false;
};

start_state start;

std::string copy_of(const char* text)
{
    return text ? std::string(text) : std::string();
}

std::string failure_line(const start_state& state, const QString& fatal_text)
{
    const std::string prefix = state.program + ": ";
    if (state.x_display_failed) {
        const QByteArray display = qgetenv("DISPLAY");
        if (display.isEmpty())
            return prefix + "cannot open display: DISPLAY is not set\n";
        return prefix + "cannot open display \"" + display.toStdString() + "\"\n";
    }
    const QByteArray platform = qgetenv("QT_QPA_PLATFORM");
    if (!platform.isEmpty())
        return prefix + "cannot start the GUI platform \"" + platform.toStdString() + "\"\n";
    // Qt's default platform failed for a reason of its own (its plugin
    // missing from the installation): Qt's words, which then fit.
    return prefix + "cannot start the GUI platform: " + fatal_text.section(u'\n', 0, 0).toLocal8Bit().toStdString()
           + "\n";
}

void hold_message(QtMsgType type, const QMessageLogContext& context, const QString& text)
{
    std::unique_lock lock(start.mutex);
    // Debug output shows only where someone turned it on (QT_DEBUG_PLUGINS,
    // QT_LOGGING_RULES) to see why a start fails: it is not held back.
    if (!start.holding || type == QtDebugMsg) {
        lock.unlock();
        start.previous(type, context, text);
        return;
    }
    if (type == QtFatalMsg) {
        std::fputs(failure_line(start, text).c_str(), stderr);
        std::fflush(nullptr);
        // Nothing of the half-made application may run, no exit handler either.
        std::_Exit(no_platform_status);
    }
    if (qstrcmp(context.category, x_platform_category) == 0 && text.startsWith(x_connection_failed))
        start.x_display_failed = true;
    start.held.push_back({type, copy_of(context.category), copy_of(context.file), copy_of(context.function),
                           context.line, text});
}

} // namespace

void make_application(int& argc, char** argv, const std::string& program)
{
    {
        const std::lock_guard lock(start.mutex);
        start.program = program;
        start.holding = true;
        start.previous = qInstallMessageHandler(hold_message);
    }

    new QApplication(argc, argv);

    std::vector<held_message> held;
    {
        const std::lock_guard lock(start.mutex);
        qInstallMessageHandler(start.previous);
        start.holding = false;
        held.swap(start.held);
    }
    for (const held_message& m : held) {
        const QMessageLogContext context(m.file.empty() ? nullptr : m.file.c_str(), m.line,
                                         m.function.empty() ? nullptr : m.function.c_str(),
                                         m.category.empty() ? nullptr : m.category.c_str());
        start.previous(m.type, context, m.text);
    }
}
