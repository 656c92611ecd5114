// Layered-window attributes (opacity, colour key, dropping the style) and
// balloon tips on their controls: when they show and go, and how they look.

#include "tests/platform_gui/gui_fixture.h"

#include "platform/gui_testing.h"
#include "tests/support/fake_clock.h"

#include <QImage>
#include <QPalette>
#include <QScreen>
#include <QTimer>
#include <QWidget>

#include <cstdint>

namespace {

using layered = gui_test;

constexpr std::uint32_t pure_red = 0x000000FF; // 0x00BBGGRR

/// Dispatches until the condition holds; a bounded number of rounds.
template <class condition>
bool settles(condition done)
{
    for (int round = 0; round < 20 && !done(); ++round)
        poll_system();
    return done();
}

TEST_F(layered, alpha_follows_the_attributes_while_layered)
{
    gadget w = make_window(480, 510, window_title_bar | window_hidden);
    set_window_layered_style(w, true);
    EXPECT_TRUE(window_layered_style(w));
    set_layered_attributes(w, pure_red, 0, layered_colour_key | layered_alpha);
    EXPECT_EQ(window_alpha(w), 0);
    EXPECT_DOUBLE_EQ(gadget_widget(w)->windowOpacity(), 0.0);
    show_gadget(w);
    set_layered_attributes(w, pure_red, 62, layered_colour_key | layered_alpha);
    EXPECT_EQ(window_alpha(w), 62);
    EXPECT_NEAR(gadget_widget(w)->windowOpacity(), 62 / 255.0, 1e-3);
    // Only the low 8 bits of the alpha count.
    set_layered_attributes(w, pure_red, 0x140, layered_alpha);
    EXPECT_EQ(window_alpha(w), 0x40);
}

TEST_F(layered, dropping_the_style_makes_the_window_opaque_and_whole)
{
    gadget w = make_window(200, 100, 0);
    gadget red = create_panel(10, 10, 20, 20, w, panel_plain, "");
    set_gadget_color(red, 255, 0, 0, 1);
    set_window_layered_style(w, true);
    set_layered_attributes(w, pure_red, 254, layered_colour_key | layered_alpha);
    EXPECT_FALSE(gadget_widget(w)->mask().isEmpty());
    set_window_layered_style(w, false);
    EXPECT_FALSE(window_layered_style(w));
    EXPECT_EQ(window_alpha(w), 255);
    EXPECT_DOUBLE_EQ(gadget_widget(w)->windowOpacity(), 1.0);
    EXPECT_TRUE(gadget_widget(w)->mask().isEmpty());
    // Attributes of a window that is not layered have no effect.
    set_layered_attributes(w, pure_red, 10, layered_colour_key | layered_alpha);
    EXPECT_EQ(window_alpha(w), 255);
    EXPECT_TRUE(gadget_widget(w)->mask().isEmpty());
}

TEST_F(layered, pixels_of_the_key_colour_are_cut_out_and_the_cut_follows_the_content)
{
    gadget w = make_window(200, 100, 0);
    gadget red = create_panel(10, 10, 20, 20, w, panel_plain, "");
    gadget dark_red = create_panel(50, 10, 20, 20, w, panel_plain, "");
    set_gadget_color(red, 255, 0, 0, 1);
    set_gadget_color(dark_red, 254, 0, 0, 1);
    set_window_layered_style(w, true);
    set_layered_attributes(w, pure_red, 128, layered_colour_key | layered_alpha);
    const QRegion shown = gadget_widget(w)->mask();
    EXPECT_FALSE(shown.contains(QPoint(10, 10)));
    EXPECT_FALSE(shown.contains(QPoint(29, 29)));
    EXPECT_TRUE(shown.contains(QPoint(30, 30)));
    EXPECT_TRUE(shown.contains(QPoint(55, 15))); // not exactly the key
    EXPECT_TRUE(shown.contains(QPoint(150, 80)));

    // Once the red panel is gone, nothing is cut out any more.
    hide_gadget(red);
    EXPECT_TRUE(settles([&] { return gadget_widget(w)->mask().isEmpty(); }));
    show_gadget(red);
    EXPECT_TRUE(settles([&] { return !gadget_widget(w)->mask().contains(QPoint(15, 15)); }));

    // Alpha alone: the key no longer applies.
    set_layered_attributes(w, pure_red, 128, layered_alpha);
    EXPECT_TRUE(gadget_widget(w)->mask().isEmpty());
}

/// The pointer's rest and the balloon's timing run on a replaced clock that
/// the test moves; the balloon's timer reads it at each dispatch.
class balloon : public gui_test {
protected:
    void SetUp() override
    {
        gui_test::SetUp();
        check_balloon_clock_at_each_dispatch(true);
    }

    void TearDown() override
    {
        check_balloon_clock_at_each_dispatch(false);
        gui_test::TearDown();
    }

    /// The clock reads ms; then one dispatch, as the event loop makes.
    void at(std::uint32_t ms)
    {
        clock.now = ms;
        poll_system();
    }

    /// An amount button with its balloon, on a buttons panel.
    gadget button_with_balloon()
    {
        gadget w = make_window(480, 510);
        panel = create_panel(8, 5, 458, 130, w, panel_plain, "");
        gadget button = create_button("55.394.685", 2, 0, 134, 23, panel, button_push);
        attach_balloon_tip(button, "55.394.685 X 1 Cores", "Prime Numbers 55.394.685");
        return button;
    }

    fake_clock clock;
    gadget panel = nullptr;
};

/// What the window system holds of the balloon's window: the pixels it was
/// last given, not a fresh rendering.
QImage on_screen(QWidget* tip)
{
    return tip->screen()->grabWindow(tip->winId()).toImage();
}

TEST_F(balloon, appears_from_the_event_loop_once_the_pointer_has_rested_for_the_initial_delay)
{
    gadget button = button_with_balloon();
    QWidget* tip = balloon_tip_of(button);
    ASSERT_NE(tip, nullptr);
    hover_gadget(button);
    EXPECT_FALSE(tip->isVisible());
    at(499);
    EXPECT_FALSE(tip->isVisible());
    // Due, but only the event loop shows it.
    clock.now = 500;
    EXPECT_FALSE(tip->isVisible());
    poll_system();
    ASSERT_TRUE(tip->isVisible());
    EXPECT_TRUE(tip->isWindow());

    // Painted by the dispatch that showed it: the window holds the balloon's
    // face, also below the text.
    const QImage shown = on_screen(tip);
    ASSERT_EQ(shown.size(), tip->size());
    EXPECT_EQ(shown.pixel(tip->width() / 2, tip->height() - 4), tip->palette().color(QPalette::ToolTipBase).rgb());

    // It points at the control from just below it, and is shaped, not square.
    const QWidget* control = gadget_widget(button);
    EXPECT_EQ(tip->geometry().top(), control->mapToGlobal(QPoint(0, control->height())).y());
    EXPECT_FALSE(tip->mask().contains(QPoint(0, 0)));
    EXPECT_TRUE(tip->mask().contains(tip->rect().center()));
    // Wide enough for the title in bold beside the icon.
    QFont bold = tip->font();
    bold.setBold(true);
    EXPECT_GT(tip->width(), QFontMetrics(bold).horizontalAdvance("Prime Numbers 55.394.685") + 16);
}

TEST_F(balloon, goes_by_itself_after_five_seconds_and_comes_back_only_on_a_new_rest)
{
    gadget button = button_with_balloon();
    QWidget* tip = balloon_tip_of(button);
    hover_gadget(button);
    at(500);
    ASSERT_TRUE(tip->isVisible());
    at(5499);
    EXPECT_TRUE(tip->isVisible());
    at(5500);
    EXPECT_FALSE(tip->isVisible());
    // The pointer still rests there: it stays away.
    at(20000);
    EXPECT_FALSE(tip->isVisible());

    leave_gadget(button);
    hover_gadget(button);
    at(20499);
    EXPECT_FALSE(tip->isVisible());
    at(20500);
    EXPECT_TRUE(tip->isVisible());
}

// Each ends a shown balloon at once, and a rest that has not yet shown one.
TEST_F(balloon, goes_at_once_when_the_pointer_leaves_or_the_control_is_pressed_or_hidden)
{
    const struct {
        const char* what;
        void (*act)(gadget button, gadget panel);
    } cases[] = {
        {"leave", [](gadget button, gadget) { leave_gadget(button); }},
        {"press", [](gadget button, gadget) { click_gadget(button); }},
        {"hide", [](gadget, gadget panel) { hide_gadget(panel); }},
    };
    for (auto c : cases) {
        for (std::uint32_t acted_at : {200u, 1000u}) {
            gadget button = button_with_balloon();
            QWidget* tip = balloon_tip_of(button);
            clock.now = 0;
            hover_gadget(button);
            at(acted_at);
            EXPECT_EQ(tip->isVisible(), acted_at >= 500) << c.what;
            c.act(button, panel);
            EXPECT_FALSE(tip->isVisible()) << c.what << " at " << acted_at;
            at(acted_at + 6000);
            EXPECT_FALSE(tip->isVisible()) << c.what << " at " << acted_at;
            drain_events();
        }
    }
}

// At the end of a run the buttons panel comes back under a pointer that
// rests on a button: its balloon waits out the delay like any other.
TEST_F(balloon, control_shown_again_under_the_pointer_waits_the_initial_delay)
{
    gadget button = button_with_balloon();
    QWidget* tip = balloon_tip_of(button);
    hover_gadget(button);
    at(600);
    click_gadget(button);
    hide_gadget(panel);
    at(30000);
    show_gadget(panel);
    hover_gadget(button);
    EXPECT_FALSE(tip->isVisible());
    at(30499);
    EXPECT_FALSE(tip->isVisible());
    at(30500);
    EXPECT_TRUE(tip->isVisible());
}

TEST_F(balloon, shows_also_when_its_window_is_not_active)
{
    gadget w = make_window(480, 510);
    gadget other = make_window(100, 100);
    gadget button = create_button("1", 2, 0, 134, 23, w, button_push);
    attach_balloon_tip(button, "text", "title");
    gadget_widget(other)->activateWindow();
    hover_gadget(button);
    at(500);
    EXPECT_FALSE(gadget_widget(w)->isActiveWindow());
    EXPECT_TRUE(balloon_tip_of(button)->isVisible());
}

// Outside tests the timer waits out each delay in one go instead of
// waking at every dispatch.
TEST_F(balloon, timer_waits_the_whole_delay_when_the_clock_is_not_checked_at_each_dispatch)
{
    check_balloon_clock_at_each_dispatch(false);
    gadget button = button_with_balloon();
    QWidget* tip = balloon_tip_of(button);
    const auto* timer = tip->findChild<QTimer*>();
    ASSERT_NE(timer, nullptr);
    hover_gadget(button);
    EXPECT_TRUE(timer->isActive());
    EXPECT_EQ(timer->interval(), 500);
    leave_gadget(button);
    EXPECT_FALSE(timer->isActive());
}

} // namespace
