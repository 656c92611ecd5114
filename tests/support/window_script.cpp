// The scripted user: idle-hook driving and finding windows by title.

#include "tests/support/window_script.h"

#include "platform/gui_seams.h"
#include "platform/program.h"

#include <QApplication>
#include <QPushButton>
#include <QTest>
#include <QWidget>
#include <QWindow>

std::size_t run_scripted(const std::function<void()>& modal, std::vector<std::function<void()>> steps)
{
    std::size_t next = 0;
    // The hook holds next and steps by reference; it is cleared on both the normal and the
    // throwing path, so it never outlives them.
    set_idle_hook([&] {
        // Each idle moment runs exactly one step; with two steps the third idle call throws
        // script_ran_out, which ends modal.
        if (next == steps.size())
            throw script_ran_out();
        steps[next++]();
    });
    try {
        modal();
    } catch (...) {
        set_idle_hook({});
        throw;
    }
    set_idle_hook({});
    // The number of steps that ran, less than steps.size() when modal returns before they are used
    // up.
    return next;
}

void end_program_by_throwing()
{
    replace_end_program([] { throw program_ended {}; });
}

QWidget* find_window(const std::string& title)
{
    for (QWidget* top : QApplication::topLevelWidgets())
        if (top->windowTitle() == QString::fromLatin1(title.c_str()))
            return top;
    return nullptr;
}

QWidget* shown_window(const std::string& title)
{
    for (QWidget* top : QApplication::topLevelWidgets())
        if (top->isVisible() && top->windowTitle() == QString::fromLatin1(title.c_str()))
            return top;
    return nullptr;
}

void press_window_close_box(QWidget* window)
{
    if (!window)
        throw std::logic_error("no window to close");
    // A shown widget closes through its QWindow, as a close box press does; a widget without a
    // native handle is closed directly.
    if (QWindow* handle = window->windowHandle())
        handle->close();
    else
        window->close();
}

void click_window_button(QWidget* window, const char* caption)
{
    if (!window)
        throw std::logic_error("no window to click in");
    // Only the first button whose text equals the caption exactly gets the click; finding none is
    // a logic_error.
    for (auto* button : window->findChildren<QPushButton*>())
        if (button->text() == QLatin1String(caption)) {
            QTest::mouseClick(button, Qt::LeftButton);
            return;
        }
    throw std::logic_error(std::string("no button ") + caption);
}

void type_keys(QWidget* widget, const QString& text)
{
    if (!widget)
        throw std::logic_error("no widget to type into");
    for (const QChar c : text)
        QTest::sendKeyEvent(QTest::Click, widget, Qt::Key_unknown, QString(c), Qt::NoModifier);
}
