#pragma once
// Drives the modal loops of the profile windows on the real widgets: each
// time a loop finds the queue empty, the next scripted user action runs. A
// loop still waiting when the script has run out throws, so a test fails
// instead of hanging. Windows made inside the code under test are found by
// their title in the widget tree.

#include "platform/gui.h"

#include <QApplication>
#include <QPushButton>
#include <QTest>
#include <QWidget>
#include <QWindow>

#include <cstddef>
#include <functional>
#include <stdexcept>
#include <string>
#include <vector>

struct script_ran_out : std::runtime_error {
    script_ran_out() : std::runtime_error("the modal loop still waits after the last scripted action") {}
};

/// Runs modal with the steps as the user; returns how many steps ran.
inline std::size_t run_scripted(const std::function<void()>& modal, std::vector<std::function<void()>> steps)
{
    std::size_t next = 0;
    set_idle_hook([&] {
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
    return next;
}

/// The top-level window of that title, shown or hidden; null when none exists.
inline QWidget* find_window(const std::string& title)
{
    for (QWidget* top : QApplication::topLevelWidgets())
        if (top->windowTitle() == QString::fromLatin1(title.c_str()))
            return top;
    return nullptr;
}

/// The shown top-level window of that title; null when none is shown.
inline QWidget* shown_window(const std::string& title)
{
    for (QWidget* top : QApplication::topLevelWidgets())
        if (top->isVisible() && top->windowTitle() == QString::fromLatin1(title.c_str()))
            return top;
    return nullptr;
}

/// The close box, pressed the window manager's way.
inline void press_window_close_box(QWidget* window)
{
    if (!window)
        throw std::logic_error("no window to close");
    if (QWindow* handle = window->windowHandle())
        handle->close();
    else
        window->close();
}

/// A mouse click on the window's button of that caption.
inline void click_window_button(QWidget* window, const char* caption)
{
    if (!window)
        throw std::logic_error("no window to click in");
    for (auto* button : window->findChildren<QPushButton*>())
        if (button->text() == QLatin1String(caption)) {
            QTest::mouseClick(button, Qt::LeftButton);
            return;
        }
    throw std::logic_error(std::string("no button ") + caption);
}
