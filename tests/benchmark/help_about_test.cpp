// Help, About and the web pages on the real widgets: the exact texts, how
// the dialogs end, what they let through, and the addresses handed out.

#include "benchmark/app_globals.h"
#include "benchmark/help_about.h"
#include "benchmark/web_pages.h"
#include "platform/gui.h"
#include "platform/gui_testing.h"
#include "platform/shell.h"
#include "tests/support/drain_events.h"
#include "tests/support/window_script.h"

#include <gtest/gtest.h>

#include <QApplication>
#include <QPlainTextEdit>
#include <QWidget>

#include <algorithm>
#include <functional>
#include <string>
#include <utility>
#include <vector>

namespace {

// The About text ends with this address, and the web-page test expects the product-page button to
// hand out the same one, so both tests take it from this one constant.
constexpr const char* product_address = "http://www.zendaric.example/zendaric_eng.htm";
constexpr const char* help_title = "HELP Zendaric 2010 V3.1.0";
// The blanks at both ends are part of the title, because shown_window matches the whole title.
constexpr const char* about_title = " ABOUT Zendaric V3.1.0 2010 ";

// Written out here rather than taken from the program's tables, so that a
// changed blank or line end in a table shows.
const std::string help_text =
    " Zendaric 2010 V3.1.0 - Release Date : 02/2010\r"
    " Developer : Ombrio Falcanetti\r"
    "\r"
    " LOAD : \r"
    " Allows you to view files with data and results of benchmarks.\r"
    " Note: the file is valid only when it is displayed by this application.\r"
    " SAVE : \r"
    " Allows you to save a file with results and data between computer systems.\r"
    " Note: Can not edit file in any way.\r"
    " PRIMES SELECT : \r"
    " Allows you to select the amount of Prime Numbers used in Zendaric,\r"
    " the application is optimized to hhdl automatically up to 48 Cores.\r"
    " (The load is balanced on all Cores detected)\r"
    " PUBLISH : \r"
    " Opens the web page that allows the upload the .css file.\r"
    " Note: The .Css files are in 'Data' folder.\r"
    " STOP : \r"
    " Allow stopping instantaneously Zendaric.\r"
    " VERIFY : \r"
    " Check that total number of primes found matches 21,336,326 \r"
    " Note: Anomalies will be displayed in red instead of green.\r"
    " UPDATES : \r"
    " Allows you to check online updates of Zendaric.\r"
    " DONATE : \r"
    " Please, make a donation for improves performances and functions.\r";

// The text is built in two parts so that the address it ends with is product_address itself. The
// six CRs after the address must be read back as well.
const std::string about_text = std::string(
    " Zendaric 2010 V3.1.0 - Release Date : 02/2010\r"
    " Developer : Ombrio Falcanetti\r\r"
    "Despite Zendaric looks like a simple software, its development requires a lot of expertise \r"
    "and it took many hours of work  to be user friendly.\r\r"
    "In V3.1.0 has been finalized the protection for results files.\r"
    "In V3.1.0 has been added Quorvane (external module for compare up to six systems)\r"
    "In V3.1.0 has been added missing Dll for Gravik.\r"
    "\r\r"
    "Your donation will help to develop future versions of Zendaric included\r"
    "constant updates.\r\r"
    "Support Zendaric with a free donation :\r")
    + product_address + "\r\r\r\r\r\r";

/// What a step read from the shown dialog.
struct dialog_seen {
    // Paragraph separators become CR, so this compares directly with help_text and about_text.
    std::string text;
    // Stays false unless read_dialog reached the area. Help expects false and About expects true.
    bool area_read_only = false;
};

/// Reads the text area of the shown dialog of that title, a CR for each line end.
void read_dialog(const char* title, dialog_seen& seen)
{
    // If no shown window has the title, the ASSERT returns from this step alone, so the test then
    // fails on the text that stayed empty.
    QWidget* window = shown_window(title);
    ASSERT_NE(window, nullptr) << "no dialog titled \"" << title << "\" is shown";
    // The first QPlainTextEdit under the window is taken as the dialog's text area.
    auto* area = window->findChild<QPlainTextEdit*>();
    ASSERT_NE(area, nullptr);
    // toRawText keeps the U+2029 separators between blocks. Turning them into CR and converting to
    // Latin-1 gives bytes in the form the expected texts are written in.
    seen.text = area->document()->toRawText().replace(QChar::ParagraphSeparator, QLatin1Char('\r')).toLatin1().toStdString();
    seen.area_read_only = area->isReadOnly();
}

/// A step that clicks the shown dialog's "OK".
std::function<void()> click_ok(const char* title)
{
    // The window is looked up when the step runs, not when the list is built, because the dialog
    // exists only while the script runs.
    return [title] { click_window_button(shown_window(title), "OK"); };
}

class dialog_test : public testing::Test {
protected:
    // Each test gets main_stand_in to press the close box of and other_button to click while a
    // dialog is open.
    void SetUp() override
    {
        // The shared font_bold is loaded before any dialog is shown.
        font_bold = load_gui_font("Tahoma", 10, 1, 0, 0, 0);
        main_stand_in = create_window("main", 10, 10, 200, 100, nullptr, window_title_bar);
        other_button = create_button("Other", 5, 5, 60, 20, main_stand_in, button_push);
        // Draining here keeps the queue checks in the tests from counting events that the set-up
        // left.
        drain_events();
    }

    void TearDown() override
    {
        // Only main_stand_in is freed, and other_button was created inside it.
        free_gadget(main_stand_in);
        drain_events();
    }

    /// Runs the dialog under the script; every step must run and the dialog
    /// must end after the last.
    static void run(void (*dialog)(), std::vector<std::function<void()>> steps)
    {
        // The count is read before steps is moved into run_scripted, which leaves the vector
        // empty.
        const std::size_t count = steps.size();
        // run_scripted returns how many steps ran, so a smaller number means the dialog returned
        // before the script was done.
        EXPECT_EQ(run_scripted(dialog, std::move(steps)), count) << "the dialog ended early";
    }

    gadget main_stand_in = nullptr;
    gadget other_button = nullptr;
    dialog_seen seen;
};

} // namespace

TEST_F(dialog_test, help_shows_the_25_lines_exactly)
{
    run(show_help, {[this] { read_dialog(help_title, seen); }, click_ok(help_title)});
    EXPECT_EQ(seen.text, help_text);
    // Each of help_text's 25 lines ends with a CR, the blank third line included.
    EXPECT_EQ(std::count(seen.text.begin(), seen.text.end(), '\r'), 25);
    // The help area accepts edits, while the About area below is read-only.
    EXPECT_FALSE(seen.area_read_only);
}

TEST_F(dialog_test, about_shows_the_12_pieces_and_the_product_address)
{
    run(show_about, {[this] { read_dialog(about_title, seen); }, click_ok(about_title)});
    EXPECT_EQ(seen.text, about_text);
    EXPECT_TRUE(seen.area_read_only);
}

TEST_F(dialog_test, any_close_box_ends_the_dialog_and_only_the_dialog)
{
    // Both dialogs must end when main_stand_in's close box is pressed, and main_stand_in must
    // still be shown afterwards.
    for (auto dialog : {show_help, show_about}) {
        run(dialog, {[this] { press_close_box(main_stand_in); }});
        EXPECT_TRUE(window_shown(main_stand_in)) << "the main window stays";
    }
}

TEST_F(dialog_test, the_dialogs_own_close_box_ends_it_and_frees_it)
{
    // Here it is the dialog's own close box that is pressed, not the main window's.
    run(show_help, {[] { press_window_close_box(shown_window(help_title)); }});
    // The window is freed after run returns, so events are drained first. find_window also finds
    // hidden windows, so null here means the window was freed and not just hidden.
    drain_events();
    EXPECT_EQ(find_window(help_title), nullptr) << "the window is freed";
}

TEST_F(dialog_test, other_actions_and_ticks_are_dropped_while_open)
{
    // The click and the tick are posted while the About loop runs. The empty queue afterwards
    // shows that they were consumed there and never left for the main loop.
    run(show_about, {
        [this] { click_gadget(other_button); },
        [this] { post_event(TimerTick, main_stand_in); },
        click_ok(about_title),
    });
    EXPECT_EQ(queued_event_count(), 0u) << "nothing reaches the main loop";
}

TEST_F(dialog_test, help_opened_again_after_editing_shows_the_original_text)
{
    // The first showing replaces the help text in its area, and the second showing must still read
    // help_text, so the edit does not carry over.
    run(show_help, {[] {
        QWidget* window = shown_window(help_title);
        ASSERT_NE(window, nullptr);
        window->findChild<QPlainTextEdit*>()->setPlainText("edited");
    }, click_ok(help_title)});
    run(show_help, {[this] { read_dialog(help_title, seen); }, click_ok(help_title)});
    EXPECT_EQ(seen.text, help_text);
}

TEST(web_pages, each_button_hands_its_one_address_to_the_opener)
{
    std::vector<std::string> opened;
    // The recorder captures the local opened by reference. Handing replace_open_url an empty
    // function afterwards keeps it from outliving this test.
    replace_open_url([&](const std::string& text) { opened.push_back(text); });
    // Publish goes through its own action, while the update and product addresses are fetched and
    // passed to open_url. The expected list follows the order of the calls.
    open_publish_page();
    open_url(update_page_address());
    open_url(product_page_address());
    replace_open_url({});
    EXPECT_EQ(opened, (std::vector<std::string> {
                          "http://www.zendaric.example/zd_online.html",
                          "http://www.zendaric.example/webzdrc/update.htm",
                          product_address,
                      }));
}

TEST(web_pages, the_info_area_action_opens_nothing_and_takes_no_event)
{
    std::vector<std::string> opened;
    replace_open_url([&](const std::string& text) { opened.push_back(text); });
    const gadget window = create_window("main", 10, 10, 200, 100, nullptr, window_title_bar);
    post_event(GadgetAction, window);
    // The windows are counted after the window is made and the event posted, so only a window the
    // action opens would change the count.
    const auto windows_before = QApplication::topLevelWidgets().size();

    on_info_area_action();

    EXPECT_TRUE(opened.empty());
    // The one GadgetAction posted above is still queued, so the action neither polled nor took it.
    EXPECT_EQ(queued_event_count(), 1u);
    EXPECT_EQ(QApplication::topLevelWidgets().size(), windows_before);
    replace_open_url({});
    free_gadget(window);
    drain_events();
}
