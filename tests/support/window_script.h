#pragma once
// A scripted user for the real widgets: drives modal loops and the event
// loop from the idle hook, one user action each time the queue is found
// empty. A loop still waiting when the script has run out throws, so a test
// fails instead of hanging. Windows made inside the code under test are found
// by their title in the widget tree.

#include <cstddef>
#include <functional>
#include <stdexcept>
#include <string>
#include <vector>

class QString;
class QWidget;

struct script_ran_out : std::runtime_error {
    script_ran_out() : std::runtime_error("the modal loop still waits after the last scripted action") {}
};

/// Runs modal with the steps as the user; returns how many steps ran.
std::size_t run_scripted(const std::function<void()>& modal, std::vector<std::function<void()>> steps);

/// Thrown by the replaced end of the program: the program would end here.
struct program_ended {};
/// Replaces the end of the program with a throw of program_ended; restore it
/// with replace_end_program({}).
void end_program_by_throwing();

/// The top-level window of that title, shown or hidden; null when none exists.
QWidget* find_window(const std::string& title);

/// The shown top-level window of that title; null when none is shown.
QWidget* shown_window(const std::string& title);

/// The close box, pressed the window manager's way.
void press_window_close_box(QWidget* window);

/// A mouse click on the window's button of that caption.
void click_window_button(QWidget* window, const char* caption);

/// Types text into the widget one key at a time; each character comes as the
/// text of its key, as a keyboard layout or an input method gives letters of
/// any script.
void type_keys(QWidget* widget, const QString& text);
