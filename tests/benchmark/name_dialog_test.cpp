// The name dialog of a Save on the real widgets: when "OK" becomes usable,
// how the dialog ends, which names it leaves and what the fields accept.

#include "benchmark/profile_save.h"

#include "benchmark/app_globals.h"
#include "platform/gui.h"
#include "platform/gui_testing.h"
#include "tests/benchmark/profile_window_fixture.h"
#include "tests/support/window_script.h"

#include <gtest/gtest.h>

#include <QApplication>
#include <QClipboard>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QTest>

#include <string>
#include <vector>

namespace {

// Field indices follow the order in which findChildren returns the two line edits, with the user
// name first.
constexpr int user_field = 0;
constexpr int test_field = 1;
// In type_key this character stands for a Backspace key press.
constexpr char backspace = '\b';

QWidget* dialog()
{
    QWidget* window = shown_window(name_dialog_title);
    // Throws instead of returning null, so a step that runs without the dialog stops there instead
    // of dereferencing null.
    if (!window)
        throw std::logic_error("the name dialog is not shown");
    return window;
}

QLineEdit* field(int which)
{
    // Picks by the order findChildren gives, as user_field and test_field assume.
    return dialog()->findChildren<QLineEdit*>().at(which);
}

QPushButton* ok_button()
{
    // The first push button in the dialog, taken to be "OK".
    return dialog()->findChild<QPushButton*>();
}

/// One key, as the user types it: one change, one notification.
void type_key(int which, char key)
{
    // Backspace needs its key code. Any other character is sent as text, so the field sees exactly
    // that character.
    if (key == backspace)
        QTest::keyClick(field(which), Qt::Key_Backspace);
    else
        QTest::keyClicks(field(which), QString(QLatin1Char(key)));
}

/// Each character as one key press carrying it, as a keyboard layout would send it.
void type_text(QWidget* w, const QString& text)
{
    // Key_unknown with the character as the event text means that a character with no key code
    // still arrives as one key press.
    for (QChar c : text)
        QTest::sendKeyEvent(QTest::Click, w, Qt::Key_unknown, QString(c), Qt::NoModifier);
}

int count_windows(const char* title)
{
    int n = 0;
    // Counts hidden windows too, so it can tell a freed dialog from a hidden one.
    for (QWidget* top : QApplication::topLevelWidgets())
        n += top->windowTitle() == QLatin1String(title);
    return n;
}

// Gives one key into one field, and whether "OK" must be enabled once that key is handled.
struct edit {
    int field;
    char key;
    bool ok_enabled_after;
};

// Gives a sequence of keys and the names the dialog must leave when it ends.
struct enabling_case {
    const char* name;
    std::vector<edit> edits;
    std::string user_name;
    std::string test_name;
};

// "OK" turns on once each field has had three changes, not once each field holds three characters.
// In the last case the user field takes a, Backspace, z, which is three changes but leaves just
// "z", and the third key in the test field still enables OK. The abcd case never touches the test
// field, so OK stays off. Emptying both fields afterwards does not switch OK off again.
const std::vector<enabling_case> enabling_cases {
    {"abc in each field: the third change of the later field",
     {{user_field, 'a', false}, {user_field, 'b', false}, {user_field, 'c', false},
      {test_field, 'a', false}, {test_field, 'b', false}, {test_field, 'c', true}},
     "abc", "abc"},
    {"abc in the test field first: the third change of the user field",
     {{test_field, 'a', false}, {test_field, 'b', false}, {test_field, 'c', false},
      {user_field, 'a', false}, {user_field, 'b', false}, {user_field, 'c', true}},
     "abc", "abc"},
    {"abcd in the user field alone",
     {{user_field, 'a', false}, {user_field, 'b', false}, {user_field, 'c', false}, {user_field, 'd', false}},
     "abcd", ""},
    {"fields typed in turn",
     {{user_field, 'a', false}, {test_field, 'a', false}, {user_field, 'b', false},
      {test_field, 'b', false}, {user_field, 'c', false}, {test_field, 'c', true}},
     "abc", "abc"},
    {"emptying the fields afterwards",
     {{user_field, 'a', false}, {user_field, 'b', false}, {user_field, 'c', false},
      {test_field, 'a', false}, {test_field, 'b', false}, {test_field, 'c', true},
      {user_field, backspace, true}, {user_field, backspace, true}, {user_field, backspace, true},
      {test_field, backspace, true}, {test_field, backspace, true}, {test_field, backspace, true}},
     "", ""},
    {"three changes that leave a field short",
     {{user_field, 'a', false}, {user_field, backspace, false}, {user_field, 'z', false},
      {test_field, 'x', false}, {test_field, 'y', false}, {test_field, 'z', true}},
     "z", "xyz"},
};

} // namespace

class name_dialog_test : public profile_window_test {};

TEST_F(name_dialog_test, ok_is_enabled_by_the_notification_that_brings_the_second_counter_to_3)
{
    for (const enabling_case& c : enabling_cases) {
        SCOPED_TRACE(c.name);
        // The names are preset, and cases that end with the close box still expect the typed
        // names, so what was typed replaces them either way.
        profile_user_name = "previous user";
        profile_test_name = "";
        // The first step checks that OK starts disabled and types the first key. Each later step
        // checks the state left by the previous key before typing the next, so each check follows
        // exactly one change.
        std::vector<std::function<void()>> steps {[&c] {
            EXPECT_FALSE(ok_button()->isEnabled()) << "disabled at first";
            type_key(c.edits.front().field, c.edits.front().key);
        }};
        for (std::size_t i = 0; i < c.edits.size(); ++i)
            steps.push_back([&c, i] {
                EXPECT_EQ(ok_button()->isEnabled(), c.edits[i].ok_enabled_after) << "after edit " << i;
                // The last step ends the dialog by clicking OK when it is enabled, and otherwise
                // by pressing the close box.
                if (i + 1 < c.edits.size())
                    type_key(c.edits[i + 1].field, c.edits[i + 1].key);
                else if (c.edits[i].ok_enabled_after)
                    click_window_button(dialog(), "OK");
                else
                    press_window_close_box(dialog());
            });
        // Dialogs hidden by earlier cases remain, so the count is taken relative to this run.
        int before = count_windows(name_dialog_title);
        run_scripted(ask_profile_names, steps);
        EXPECT_EQ(profile_user_name, c.user_name);
        EXPECT_EQ(profile_test_name, c.test_name);
        EXPECT_EQ(shown_window(name_dialog_title), nullptr);
        // "OK" frees the window; a close box only hides it.
        EXPECT_EQ(count_windows(name_dialog_title), before + (c.edits.back().ok_enabled_after ? 0 : 1));
    }
}

TEST_F(name_dialog_test, close_box_keeps_the_names_of_fields_left_untouched)
{
    profile_user_name = "user1";
    profile_test_name = "run1";
    // The test field is touched and the user field is not.
    std::size_t steps = run_scripted(ask_profile_names, {
        [] { type_key(test_field, 'x'); },
        [] { press_window_close_box(dialog()); },
    });
    EXPECT_EQ(steps, 2u);
    EXPECT_EQ(profile_user_name, "user1");
    // The typed "x" replaces run1 even though the close box ended the dialog, while the untouched
    // user field keeps user1.
    EXPECT_EQ(profile_test_name, "x");
    QWidget* hidden = find_window(name_dialog_title);
    ASSERT_NE(hidden, nullptr) << "the window is hidden, not freed";
    EXPECT_FALSE(hidden->isVisible());
}

TEST_F(name_dialog_test, main_window_close_box_ends_the_dialog_not_the_program)
{
    std::size_t steps = 0;
    // Pressing the main window's close box inside the dialog must not let an exception out of
    // run_scripted.
    ASSERT_NO_THROW(steps = run_scripted(ask_profile_names, {
                        [] { press_window_close_box(find_window(main_window_title)); },
                    }));
    EXPECT_EQ(steps, 1u);
    EXPECT_EQ(shown_window(name_dialog_title), nullptr);
    EXPECT_TRUE(window_shown(main_window));
}

TEST_F(name_dialog_test, ticks_and_other_buttons_are_dropped)
{
    // The tick and the Save click are posted while the dialog runs, and the third step shows the
    // dialog is still open after both.
    std::size_t steps = run_scripted(ask_profile_names, {
        [] { post_event(TimerTick, main_window); },
        [] { click_gadget(save_button); },
        [] {
            EXPECT_NE(shown_window(name_dialog_title), nullptr);
            press_window_close_box(dialog());
        },
    });
    EXPECT_EQ(steps, 3u);
    EXPECT_EQ(queued_event_count(), 0u);
}

TEST_F(name_dialog_test, fields_refuse_what_a_profile_cannot_carry)
{
    // The typed euro sign, U+0100 and the control U+0085 are left out, leaving "abc". The test
    // field ending as "run1" shows that nothing of the first paste, which holds a tab and a euro
    // sign, was kept.
    run_scripted(ask_profile_names, {
        [] { type_text(field(user_field), QString::fromUtf8("a\u20ACb\u0100c\u0085")); },
        [] {
            QApplication::clipboard()->setText(QString::fromUtf8("x\ty\u20AC"));
            field(test_field)->paste();
            QApplication::clipboard()->setText(QStringLiteral("run1"));
            field(test_field)->paste();
        },
        [] { press_window_close_box(dialog()); },
    });
    EXPECT_EQ(profile_user_name, "abc");
    EXPECT_EQ(profile_test_name, "run1");
}

TEST_F(name_dialog_test, fields_take_printable_latin1)
{
    // Non-ASCII bytes go through fromLatin1 and must come back in profile_test_name unchanged.
    const std::string typed = "J\xF6rg \xA9 ~{}";
    run_scripted(ask_profile_names, {
        [&] { type_text(field(test_field), QString::fromLatin1(typed.c_str())); },
        [] { press_window_close_box(dialog()); },
    });
    EXPECT_EQ(profile_test_name, typed);
}

TEST_F(name_dialog_test, layout_title_fonts_and_geometry)
{
    run_scripted(ask_profile_names, {[] {
        QWidget* window = dialog();
        // The font is loaded the same way the program loads it, so the comparison covers every
        // attribute of QFont at once.
        const QFont tahoma_10 = font_of(load_gui_font("Tahoma", 10, 0, 0, 0, 0));
        QList<QLabel*> labels = window->findChildren<QLabel*>();
        ASSERT_EQ(labels.size(), 2);
        EXPECT_EQ(labels[0]->text(), "User Name");
        EXPECT_EQ(labels[0]->geometry(), QRect(0, 15, 150, 14));
        EXPECT_EQ(labels[1]->text(), "Test Name");
        EXPECT_EQ(labels[1]->geometry(), QRect(0, 45, 150, 14));
        EXPECT_EQ(field(user_field)->geometry(), QRect(175, 15, 275, 19));
        EXPECT_EQ(field(test_field)->geometry(), QRect(175, 45, 275, 19));
        EXPECT_EQ(ok_button()->geometry(), QRect(375, 80, 75, 23));
        for (QWidget* w : std::initializer_list<QWidget*> {labels[0], labels[1], field(user_field),
                                                           field(test_field), ok_button()})
            EXPECT_EQ(w->font(), tahoma_10);
        EXPECT_TRUE(field(user_field)->text().isEmpty());
        // Masking to the window-type bits checks that the dialog is a plain Qt::Window and not a
        // Qt::Tool.
        EXPECT_EQ(window->windowFlags() & Qt::WindowType_Mask, Qt::Window) << "not a tool window";
        press_window_close_box(window);
    }});
}
