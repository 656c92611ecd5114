// The controls as the user and the program act on them: what queues an
// action and what does not, texts as bytes, progress positions, colours and
// the disabled state of containers.

#include "tests/platform_gui/gui_fixture.h"

#include "platform/gui_testing.h"

#include <QApplication>
#include <QClipboard>
#include <QKeyEvent>
#include <QLineEdit>
#include <QWidget>
#include <QWindow>

#include <limits>

namespace {

using controls = gui_test;

QString to_qt_text(const std::string& bytes)
{
    // Each byte becomes the character of the same Latin-1 code, so a byte string such as the
    // window title below can be compared with what Qt holds.
    return QString::fromLatin1(bytes.data(), static_cast<qsizetype>(bytes.size()));
}

TEST_F(controls, check_box_toggles_its_mark_before_the_action)
{
    gadget w = make_window();
    gadget box = create_button(" Display", 10, 10, 100, 20, w, button_check_box);
    EXPECT_FALSE(check_box_ticked(box));
    // The mark has already flipped when the click returns, before the queued action is read; each
    // click queues its own GadgetAction.
    click_gadget(box);
    EXPECT_TRUE(check_box_ticked(box));
    ASSERT_EQ(poll_event(), GadgetAction);
    // The source is read only after poll_event has taken the action off the queue.
    EXPECT_EQ(event_source(), box);
    click_gadget(box);
    EXPECT_FALSE(check_box_ticked(box));
    EXPECT_EQ(poll_event(), GadgetAction);
}

TEST_F(controls, text_field_queues_on_typing_but_not_when_the_program_sets_it)
{
    gadget w = make_window();
    gadget field = create_text_field(10, 10, 100, 20, w, 0);
    // A value the program sets leaves the queue empty, unlike the typing below.
    set_gadget_text(field, "55394685");
    EXPECT_EQ(queued_event_count(), 0u);
    EXPECT_EQ(gadget_text(field), "55394685");

    // Cleared first, so the typed "ab" is the whole value read back.
    set_gadget_text(field, "");
    type_into_gadget(field, "ab");
    EXPECT_EQ(gadget_text(field), "ab");
    ASSERT_EQ(poll_event(), GadgetAction); // two key presses, one merged action
    EXPECT_EQ(event_source(), field);
    // poll_event gives 0 once the queue is empty.
    EXPECT_EQ(poll_event(), 0);
}

TEST_F(controls, latin1_only_field_refuses_other_characters)
{
    gadget w = make_window();
    gadget plain = create_text_field(10, 10, 100, 20, w, 0);
    gadget name = create_text_field(10, 40, 100, 20, w, 0);
    set_text_field_latin1_only(name);
    // Both fields get the same three inputs: the typed bytes, a euro key event and a paste of
    // "a\tb". Only the plain field shows what the restriction removes.
    for (gadget field : {plain, name}) {
        type_into_gadget(field, "Jos\xE9 \x85!");
        // A character beyond Latin-1, as a keyboard layout would send it.
        QKeyEvent euro(QEvent::KeyPress, Qt::Key_unknown, Qt::NoModifier, QStringLiteral("\u20AC"));
        QApplication::sendEvent(gadget_widget(field), &euro);
        // A paste with a tab in it.
        QApplication::clipboard()->setText(QStringLiteral("a\tb"));
        static_cast<QLineEdit*>(gadget_widget(field))->paste();
    }
    // The euro sign and the whole pasted "a\tb" are missing, along with the \x85 byte.
    EXPECT_EQ(gadget_text(name), "Jos\xE9 !");
    EXPECT_EQ(gadget_text(plain).substr(0, 7), "Jos\xE9 !?"); // the euro sign cannot be held
}

TEST_F(controls, text_area_reports_the_users_edits_only)
{
    gadget w = make_window();
    gadget area = create_text_area(10, 10, 200, 100, w, 0);
    set_gadget_text(area, "Help");
    // Appending text and changing the font are program acts too, so none of these three calls
    // queues an action.
    add_text_area_text(area, "more\r");
    set_text_area_font(area, load_gui_font("Tahoma", 10, 1, 0, 0, 0));
    EXPECT_EQ(queued_event_count(), 0u);
    type_into_gadget(area, "x");
    ASSERT_EQ(poll_event(), GadgetAction);
    EXPECT_EQ(event_source(), area);
}

TEST_F(controls, text_area_lines_end_at_cr_lf_or_either_alone)
{
    gadget w = make_window();
    gadget area = create_text_area(10, 10, 200, 100, w, text_area_read_only);
    // A lone CR, a CRLF and a lone LF each read back as a single \r; a piece's trailing \r stays
    // its own line end, so "one\r" then "\r" gives two in a row. The high bytes \xF6 and \xA0 come
    // back unchanged.
    for (const char* piece : {"one\r", "\r", "two\r\n", "three\n", "f\xF6ur\xA0"})
        add_text_area_text(area, piece);
    EXPECT_EQ(gadget_text(area), "one\r\rtwo\rthree\rf\xF6ur\xA0");
    // Setting the text replaces everything appended above.
    set_gadget_text(area, " 00:00:00:00");
    EXPECT_EQ(gadget_text(area), " 00:00:00:00");
}

TEST_F(controls, read_only_text_area_takes_no_typing)
{
    gadget w = make_window();
    gadget area = create_text_area(10, 10, 200, 100, w, text_area_read_only | text_area_word_wrap);
    set_gadget_text(area, "fixed");
    // Neither the text nor the queue changes, with word wrap on as well.
    type_into_gadget(area, "x");
    EXPECT_EQ(gadget_text(area), "fixed");
    EXPECT_EQ(queued_event_count(), 0u);
}

TEST_F(controls, texts_are_bytes_without_markup_or_mnemonics)
{
    gadget w = make_window();
    // The & must not become a mnemonic and <b> must not become markup; both come back byte for
    // byte.
    const std::string caption = "R&D \xA9 <b>x</b>";
    gadget button = create_button(caption, 10, 10, 150, 23, w, button_push);
    gadget label = create_label(caption, 10, 40, 150, 14, w, label_centred);
    EXPECT_EQ(gadget_text(button), caption);
    EXPECT_EQ(gadget_text(label), caption);
    // The test expects "<<" and "[*]" to come back literally, both in the stored title and in the
    // native window's title.
    const std::string title = "Zendaric View  -  Test Name  << [*] \xE9 >>";
    set_gadget_text(w, title);
    EXPECT_EQ(window_title(w), title);
    EXPECT_EQ(gadget_text(w), title);
    EXPECT_EQ(gadget_widget(w)->windowHandle()->title(), to_qt_text(title));
}

// The value is single precision: 0.29f is 0.28999999..., so its bar stands
// at 28, and 0.01f at 0.
TEST_F(controls, progress_bar_position_is_truncated_and_clamped)
{
    gadget w = make_window();
    gadget bar = create_progress_bar(10, 10, 200, 20, w, 0);
    const struct {
        float value;
        int position;
    } cases[] = {
        {0.0f, 0}, {0.01f, 0}, {0.29f, 28}, {0.5f, 50}, {0.999f, 99}, {1.0f, 100}, {1.5f, 100}, {-0.3f, 0},
        {std::numeric_limits<float>::quiet_NaN(), 0}, {std::numeric_limits<float>::infinity(), 100},
    };
    // Worked example: 0.999f times 100 is about 99.9, which truncates to 99. Below 0 and NaN give
    // 0, and anything above 1, including infinity, gives 100.
    for (auto c : cases) {
        update_progress_bar(bar, c.value);
        EXPECT_EQ(progress_bar_position(bar), c.position) << c.value;
    }
}

TEST_F(controls, colours_set_by_the_program_show)
{
    gadget w = make_window();
    gadget field = create_text_field(10, 10, 60, 18, w, 0);
    gadget button = create_button("1", 10, 40, 60, 23, w, button_push);
    set_gadget_color(field, 0, 255, 0, 1);
    set_gadget_text_color(button, 255, 0, 0);
    EXPECT_EQ(gadget_background_colour(field), QColor(0, 255, 0));
    EXPECT_EQ(gadget_text_colour(button), QColor(255, 0, 0));
    // The field's pixels inside its frame are green.
    const QImage shot = grab_gadget(field);
    // The middle pixel lies inside the frame, so it shows the fill and not the border.
    EXPECT_EQ(shot.pixelColor(shot.width() / 2, shot.height() / 2), QColor(0, 255, 0));
}

TEST_F(controls, hidden_and_disabled_states_read_back)
{
    gadget w = make_window();
    gadget panel = create_panel(0, 0, 200, 100, w, panel_plain, "");
    gadget ok = create_button("OK", 10, 10, 75, 23, panel, button_push);
    hide_gadget(panel);
    // The panel's own flag reads hidden. The button keeps its own visible flag, but its widget is
    // not visible while its parent is hidden.
    EXPECT_FALSE(gadget_visible(panel));
    EXPECT_TRUE(gadget_visible(ok));
    EXPECT_FALSE(gadget_widget(ok)->isVisible());
    show_gadget(panel);
    EXPECT_TRUE(gadget_widget(ok)->isVisible());

    disable_gadget(ok);
    EXPECT_FALSE(gadget_enabled(ok));
    // A click on a disabled button queues nothing; once it is enabled again, the same click queues
    // an action.
    click_gadget(ok);
    EXPECT_EQ(queued_event_count(), 0u);
    enable_gadget(ok);
    click_gadget(ok);
    EXPECT_EQ(poll_event(), GadgetAction);
}

// The "Verify" rows sit on a disabled panel: they take no input but keep
// their look, and the colours set on them show.
TEST_F(controls, disabled_panel_blocks_input_without_greying_its_controls)
{
    gadget w = make_window();
    gadget panel = create_panel(0, 0, 200, 100, w, panel_group_frame, "");
    gadget field = create_text_field(10, 10, 60, 18, panel, 0);
    gadget ok = create_button("OK", 10, 40, 75, 23, panel, button_push);
    disable_gadget(panel);
    EXPECT_FALSE(gadget_enabled(panel));
    // The child's own widget stays enabled, so it keeps its look, yet neither the click nor the
    // typing below reaches it.
    EXPECT_TRUE(gadget_widget(field)->isEnabled());
    click_gadget(ok);
    type_into_gadget(field, "1");
    EXPECT_EQ(queued_event_count(), 0u);
    EXPECT_EQ(gadget_text(field), "");

    enable_gadget(panel);
    click_gadget(ok);
    EXPECT_EQ(poll_event(), GadgetAction);
}

TEST_F(controls, activate_window_focuses_the_first_control_that_takes_focus)
{
    gadget w = make_window();
    gadget area = create_text_area(10, 10, 100, 50, w, text_area_read_only);
    gadget first = create_button("1", 10, 70, 60, 23, w, button_push);
    create_button("2", 80, 70, 60, 23, w, button_push);
    // Disabled, the area cannot take focus, so focus passes to button "1", the first control after
    // it, and not to "2".
    disable_gadget(area);
    activate_window(w);
    EXPECT_EQ(gadget_widget(w)->focusWidget(), gadget_widget(first));
}

} // namespace
