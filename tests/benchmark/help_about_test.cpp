// Help, About and the web pages on the real widgets: the exact texts, how
// the dialogs end, what they let through, and the addresses handed out.

#include "benchmark/app_globals.h"
#include "benchmark/help_about.h"
#include "benchmark/help_about_texts.h"
#include "benchmark/web_pages.h"
#include "platform/gui.h"
#include "platform/gui_testing.h"
#include "platform/shell.h"

#include <gtest/gtest.h>

#include <QApplication>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QWidget>

#include <algorithm>
#include <functional>
#include <string>
#include <vector>

namespace {

constexpr const char* product_address = "http://www.zendaric.example/zendaric_eng.htm";

std::string with_carriage_returns(const text_piece& piece)
{
    return piece.text + std::string(static_cast<std::size_t>(piece.carriage_returns), '\r');
}

/// What the dialog's loop meets while it waits: the dialog and its parts,
/// found as the newest top-level window, and a scripted user.
struct dialog_seen {
    gadget window = nullptr;
    gadget area = nullptr;
    std::string title;
    std::string text;
    bool area_read_only = false;
};

class dialog_test : public testing::Test {
protected:
    void SetUp() override
    {
        font_bold = load_gui_font("Tahoma", 10, 1, 0, 0, 0);
        main_stand_in = create_window("main", 10, 10, 200, 100, nullptr, window_title_bar);
        other_button = create_button("Other", 5, 5, 60, 20, main_stand_in, button_push);
        drain();
    }

    void TearDown() override
    {
        set_idle_hook({});
        free_gadget(main_stand_in);
        drain();
    }

    static void drain()
    {
        poll_system();
        while (poll_event() != 0) {
        }
    }

    /// Runs the dialog; each time its loop waits, the next step acts on it.
    void run(void (*dialog)(), std::vector<std::function<void(dialog_seen&)>> steps)
    {
        std::size_t next = 0;
        set_idle_hook([&] {
            ASSERT_LT(next, steps.size()) << "the dialog did not end";
            steps[next++](seen);
        });
        dialog();
        set_idle_hook({});
        EXPECT_EQ(next, steps.size()) << "the dialog ended early";
    }

    gadget main_stand_in = nullptr;
    gadget other_button = nullptr;
    dialog_seen seen;
};

/// Finds the open dialog's window and text area from the widget tree.
void look_at_dialog(dialog_seen& seen, const char* title)
{
    for (QWidget* top : QApplication::topLevelWidgets()) {
        if (!top->isVisible() || top->windowTitle() != QString::fromLatin1(title))
            continue;
        auto* area = top->findChild<QPlainTextEdit*>();
        ASSERT_NE(area, nullptr);
        seen.title = title;
        seen.text = area->document()->toRawText().replace(QChar::ParagraphSeparator, QLatin1Char('\r')).toLatin1().toStdString();
        seen.area_read_only = area->isReadOnly();
        return;
    }
    FAIL() << "no dialog titled \"" << title << "\" is shown";
}

std::function<void(dialog_seen&)> click_button(const char* caption)
{
    return [caption](dialog_seen&) {
        for (QWidget* top : QApplication::topLevelWidgets())
            for (auto* button : top->findChildren<QPushButton*>())
                if (button->isVisible() && button->text() == QString::fromLatin1(caption)) {
                    button->click();
                    return;
                }
        FAIL() << "no button \"" << caption << "\" shown";
    };
}

} // namespace

TEST_F(dialog_test, help_shows_the_25_lines_exactly)
{
    std::string expected;
    for (const auto& piece : help_pieces)
        expected += with_carriage_returns(piece);
    run(show_help, {[](dialog_seen& s) { look_at_dialog(s, "HELP Zendaric 2010 V3.1.0"); }, click_button("OK")});
    EXPECT_EQ(seen.text, expected);
    EXPECT_EQ(std::count(seen.text.begin(), seen.text.end(), '\r'), 25);
    EXPECT_FALSE(seen.area_read_only);
}

TEST_F(dialog_test, about_shows_the_12_pieces_and_the_product_address)
{
    std::string expected;
    for (const auto& piece : about_pieces)
        expected += with_carriage_returns(piece);
    expected += std::string(product_address) + std::string(6, '\r');
    run(show_about, {[](dialog_seen& s) { look_at_dialog(s, " ABOUT Zendaric V3.1.0 2010 "); }, click_button("OK")});
    EXPECT_EQ(seen.text, expected);
    EXPECT_TRUE(seen.area_read_only);
}

TEST_F(dialog_test, any_close_box_ends_the_dialog_and_only_the_dialog)
{
    for (auto dialog : {show_help, show_about}) {
        run(dialog, {[this](dialog_seen&) { press_close_box(main_stand_in); }});
        EXPECT_TRUE(window_shown(main_stand_in)) << "the main window stays";
    }
}

TEST_F(dialog_test, the_dialogs_own_close_box_ends_it_and_frees_it)
{
    run(show_help, {[](dialog_seen& s) {
        for (QWidget* top : QApplication::topLevelWidgets())
            if (top->isVisible() && top->windowTitle() == QLatin1String("HELP Zendaric 2010 V3.1.0"))
                top->close();
        s.title = "closed";
    }});
    poll_system();
    for (QWidget* top : QApplication::topLevelWidgets())
        EXPECT_NE(top->windowTitle(), QLatin1String("HELP Zendaric 2010 V3.1.0")) << "the window is freed";
}

TEST_F(dialog_test, other_actions_and_ticks_are_dropped_while_open)
{
    run(show_about, {
        [this](dialog_seen&) { click_gadget(other_button); },
        [this](dialog_seen&) { post_event(TimerTick, main_stand_in); },
        click_button("OK"),
    });
    EXPECT_EQ(queued_event_count(), 0u) << "nothing reaches the main loop";
}

TEST_F(dialog_test, help_opened_again_after_editing_shows_the_original_text)
{
    run(show_help, {[](dialog_seen& s) {
        for (QWidget* top : QApplication::topLevelWidgets())
            if (auto* area = top->findChild<QPlainTextEdit*>(); area && top->isVisible())
                area->setPlainText("edited");
        s.title = "edited";
    }, click_button("OK")});
    run(show_help, {[](dialog_seen& s) { look_at_dialog(s, "HELP Zendaric 2010 V3.1.0"); }, click_button("OK")});
    EXPECT_EQ(seen.text.substr(0, 47), std::string(help_pieces[0].text) + "\r");
}

TEST(web_pages, each_button_hands_its_one_address_to_the_opener)
{
    std::vector<std::string> opened;
    replace_open_url([&](const std::string& text) { opened.push_back(text); });
    open_publish_page();
    open_url(update_page_address());
    open_url(product_page_address());
    on_info_area_action();
    replace_open_url({});
    EXPECT_EQ(opened, (std::vector<std::string> {
                          "http://www.zendaric.example/zd_online.html",
                          "http://www.zendaric.example/webzdrc/update.htm",
                          product_address,
                      }));
}
