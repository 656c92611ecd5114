// Layered-window attributes (opacity, colour key, dropping the style) and
// balloon tips on their controls.

#include "tests/platform_gui/gui_fixture.h"

#include "platform/gui_testing.h"

#include <QWidget>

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

using balloon = gui_test;

TEST_F(balloon, shows_while_the_pointer_rests_on_its_control)
{
    gadget w = make_window(480, 510);
    gadget button = create_button("55.394.685", 2, 0, 134, 23, w, button_push);
    attach_balloon_tip(button, "55.394.685 X 1 Cores", "Prime Numbers 55.394.685");
    QWidget* tip = balloon_tip_of(button);
    ASSERT_NE(tip, nullptr);
    EXPECT_FALSE(tip->isVisible());

    hover_gadget(button);
    EXPECT_TRUE(tip->isVisible());
    EXPECT_TRUE(tip->isWindow());
    // It points at the control from just below it, and is shaped, not square.
    const QWidget* control = gadget_widget(button);
    EXPECT_EQ(tip->geometry().top(), control->mapToGlobal(QPoint(0, control->height())).y());
    EXPECT_FALSE(tip->mask().contains(QPoint(0, 0)));
    EXPECT_TRUE(tip->mask().contains(tip->rect().center()));
    // Wide enough for the title in bold beside the icon.
    QFont bold = tip->font();
    bold.setBold(true);
    EXPECT_GT(tip->width(), QFontMetrics(bold).horizontalAdvance("Prime Numbers 55.394.685") + 16);

    leave_gadget(button);
    EXPECT_FALSE(tip->isVisible());
}

TEST_F(balloon, goes_when_the_control_is_pressed_or_hidden)
{
    gadget w = make_window(480, 510);
    gadget panel = create_panel(8, 5, 458, 130, w, panel_plain, "");
    gadget button = create_button("110.789.370", 142, 0, 134, 23, panel, button_push);
    attach_balloon_tip(button, "55.394.685 X 2 Cores", "Prime Numbers 110.789.370");
    QWidget* tip = balloon_tip_of(button);
    hover_gadget(button);
    click_gadget(button);
    EXPECT_FALSE(tip->isVisible());
    EXPECT_EQ(poll_event(), GadgetAction);
    hover_gadget(button);
    hide_gadget(panel);
    EXPECT_FALSE(tip->isVisible());
}

TEST_F(balloon, shows_also_when_its_window_is_not_active)
{
    gadget w = make_window(480, 510);
    gadget other = make_window(100, 100);
    gadget button = create_button("1", 2, 0, 134, 23, w, button_push);
    attach_balloon_tip(button, "text", "title");
    gadget_widget(other)->activateWindow();
    hover_gadget(button);
    EXPECT_FALSE(gadget_widget(w)->isActiveWindow());
    EXPECT_TRUE(balloon_tip_of(button)->isVisible());
}

} // namespace
