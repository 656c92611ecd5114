// The main panel and the "Verify" window as built: captions, positions,
// tooltips, fonts, pictures and the states the start-up leaves them in.

#include "tests/benchmark/spine_fixture.h"

#include "platform/gui_testing.h"

#include <QImage>
#include <QRect>
#include <QWidget>

#include <array>
#include <cstdint>
#include <cstdio>
#include <string>

namespace {

using main_panel_layout = spine_test;

// Expects a button with its caption and its geometry, with the button reached through the global
// that holds it.
struct button_case {
    gadget* button;
    const char* caption;
    QRect geometry;
};

TEST_F(main_panel_layout, buttons_carry_their_captions_at_their_places)
{
    // The amount buttons lie in two columns 140 apart, on rows 30 apart. The other eight sit at x
    // 290 and 370 on the same rows. Captions are compared character for character.
    const std::array<button_case, 16> cases {{
        {&amount_buttons[0], "55.394.685", {2, 0, 134, 23}},
        {&amount_buttons[1], "110.789.370", {142, 0, 134, 23}},
        {&amount_buttons[2], "221.578.740", {2, 30, 134, 23}},
        {&amount_buttons[3], "443.157.480", {142, 30, 134, 23}},
        {&amount_buttons[4], "664.736.220)", {2, 60, 134, 23}},
        {&amount_buttons[5], "886.314.960", {142, 60, 134, 23}},
        {&amount_buttons[6], "1.329.472.440", {2, 90, 134, 23}},
        {&amount_buttons[7], "2.658.944.880", {142, 90, 134, 23}},
        {&load_profile_button, "Load", {290, 0, 75, 23}},
        {&save_button, "Save", {370, 0, 75, 23}},
        {&publish_button, "Publish", {290, 30, 75, 23}},
        {&help_button, "Help", {370, 30, 75, 23}},
        {&verify_button, "Verify", {290, 60, 75, 23}},
        {&about_button, "About", {370, 60, 75, 23}},
        {&updates_button, "Updates", {290, 90, 75, 23}},
        {&donate_button, "Donate", {370, 90, 75, 23}},
    }};
    for (const button_case& c : cases) {
        SCOPED_TRACE(c.caption);
        EXPECT_EQ(gadget_text(*c.button), c.caption);
        EXPECT_EQ(gadget_geometry(*c.button), c.geometry);
        // Each button must be a child of buttons_panel's client widget.
        EXPECT_EQ(gadget_widget(*c.button)->parentWidget(), gadget_client_widget(buttons_panel));
        EXPECT_TRUE(gadget_font(*c.button).bold());
        EXPECT_TRUE(gadget_visible(*c.button));
    }
    // The panel these buttons sit in.
    EXPECT_EQ(gadget_geometry(buttons_panel), QRect(8, 5, 458, 130));
    EXPECT_TRUE(gadget_enabled(amount_buttons[0]));
}

struct tip_case {
    int index;
    const char* title;
    const char* text;
};

/// The balloon of a button, popped up by the pointer's rest and drawn; null
/// when it did not show.
QImage balloon_picture(gadget button, fake_clock& clock)
{
    // The pointer rests this long on the fake clock before the poll that should bring up the
    // balloon.
    constexpr std::uint32_t rest_ms = 500;
    QWidget* tip = balloon_tip_of(button);
    // A button with no balloon gives a null image, and so does a balloon that did not become
    // visible.
    if (!tip)
        return {};
    // The clock check runs only around this one hover and is switched off again before returning.
    check_balloon_clock_at_each_dispatch(true);
    hover_gadget(button);
    // Advancing the fake clock instead of sleeping keeps the wait exact and immediate.
    clock.now += rest_ms;
    poll_system();
    QImage picture = tip->isVisible() ? tip->grab().toImage() : QImage();
    // Leaving the button ends the hover, so the next hover starts afresh.
    leave_gadget(button);
    check_balloon_clock_at_each_dispatch(false);
    return picture;
}

TEST_F(main_panel_layout, amount_buttons_show_balloons_with_their_titles_and_texts)
{
    // Each amount is 55.394.685 times the core count. For example, 8 cores give 443.157.480.
    const std::array<tip_case, 8> cases {{
        {0, "Prime Numbers 55.394.685", "55.394.685 X 1 Cores"},
        {1, "Prime Numbers 110.789.370", "55.394.685 X 2 Cores"},
        {2, "Prime Numbers 221.578.740", "55.394.685 X 4 Cores"},
        {3, "Prime Numbers 443.157.480", "55.394.685 X 8 Cores"},
        {4, "Prime Numbers 664.736.220", "55.394.685 X 12 Cores"},
        {5, "Prime Numbers 886.314.960", "55.394.685 X 16 Cores"},
        {6, "Prime Numbers 1.329.472.440", "55.394.685 X 24 Cores"},
        {7, "Prime Numbers 2.658.944.880", "55.394.685 X 48 Cores"},
    }};
    for (const tip_case& c : cases) {
        SCOPED_TRACE(c.title);
        gadget button = amount_buttons[c.index];
        ASSERT_NE(balloon_tip_of(button), nullptr);
        // The toolkit does not give the balloon's texts back; a balloon made
        // with the expected title and text, on a twin button at the same
        // place, must look exactly alike, and one with the two swapped not.
        const QRect at = gadget_geometry(button);
        // The twin and the swapped button lie exactly over the real one, so their balloons, drawn
        // at the same spot, can differ only in their texts.
        gadget twin = create_button("", at.x(), at.y(), at.width(), at.height(), buttons_panel, button_push);
        attach_balloon_tip(twin, c.text, c.title);
        gadget swapped = create_button("", at.x(), at.y(), at.width(), at.height(), buttons_panel, button_push);
        // attach_balloon_tip takes the text before the title, as the twin's call shows, so this
        // button gets the two swapped.
        attach_balloon_tip(swapped, c.title, c.text);

        const QImage shown = balloon_picture(button, clock);
        ASSERT_FALSE(shown.isNull());
        // Each picture rests the pointer another 500 ms on the same clock.
        EXPECT_EQ(shown, balloon_picture(twin, clock));
        EXPECT_NE(shown, balloon_picture(swapped, clock));
    }
}

TEST_F(main_panel_layout, stop_time_and_info_areas_are_in_place)
{
    EXPECT_EQ(gadget_geometry(stop_button), QRect(368, 140, 63, 63));
    EXPECT_EQ(gadget_text(stop_button), "");
    // The stop button carries no caption and a 57 by 56 picture.
    EXPECT_EQ(gadget_picture(stop_button).size(), QSize(57, 56));

    EXPECT_EQ(gadget_geometry(time_area), QRect(8, 134, 330, 72));
    // The time area starts at all zeros, with a leading blank.
    EXPECT_EQ(gadget_text(time_area), " 00:00:00:00");
    EXPECT_EQ(gadget_font(time_area).family(), "Tahoma");
    EXPECT_EQ(gadget_font(time_area).pixelSize(), 53);
    EXPECT_FALSE(gadget_font(time_area).bold());

    EXPECT_EQ(gadget_geometry(info_area), QRect(8, 225, 450, 230));
    EXPECT_TRUE(gadget_font(info_area).bold());
    EXPECT_EQ(gadget_font(info_area).pixelSize(), 13);

    // The main panel's background picture.
    EXPECT_EQ(gadget_picture(main_panel).size(), QSize(480, 572));
}

using verify_layout = spine_test;

// Gives one verify row, the x of its expected field, label and found field, the y its two fields
// share, and the label's y.
struct row_case {
    int row;
    int expected_x;
    int label_x;
    int found_x;
    int fields_y;
    int label_y;
};

TEST_F(verify_layout, rows_lie_at_their_places_with_their_texts)
{
    // Rows 1 to 24 form the left column and rows 25 to 48 the right. The cases take both ends of
    // each column and the points where spacing shifts. For example, from row 8 to row 9 the
    // expected field moves from x 92 to 93, and the step in y goes from 22 to 23 from row 9 to row
    // 10.
    const std::array<row_case, 8> cases {{
        {1, 92, 11, 154, 6, 8},
        {8, 92, 11, 154, 173, 175},
        {9, 93, 11, 154, 195, 197},
        {10, 93, 11, 154, 218, 219},
        {24, 93, 11, 154, 551, 553},
        {25, 301, 220, 363, 7, 9},
        {33, 301, 220, 363, 196, 198},
        {48, 301, 220, 363, 552, 554},
    }};
    for (const row_case& c : cases) {
        SCOPED_TRACE(c.row);
        // The label usually sits 2 pixels below its fields, but only 1 below on row 10.
        EXPECT_EQ(gadget_geometry(verify_expected_fields[c.row]), QRect(c.expected_x, c.fields_y, 55, 18));
        EXPECT_EQ(gadget_geometry(verify_core_labels[c.row]), QRect(c.label_x, c.label_y, 80, 14));
        EXPECT_EQ(gadget_geometry(verify_found_fields[c.row]), QRect(c.found_x, c.fields_y, 55, 18));
        // Every row starts with the expected count 55394685 and a found count of 0.
        EXPECT_EQ(gadget_text(verify_expected_fields[c.row]), "55394685");
        EXPECT_EQ(gadget_text(verify_found_fields[c.row]), "0");
    }
}

TEST_F(verify_layout, every_row_is_captioned_with_its_core_number)
{
    // Core numbers are padded to two digits, so row 5 reads "Verify Core 05".
    for (int k = 1; k <= 48; ++k) {
        char caption[20];
        std::snprintf(caption, sizeof caption, "Verify Core %02d", k);
        EXPECT_EQ(gadget_text(verify_core_labels[k]), caption);
        EXPECT_EQ(gadget_widget(verify_found_fields[k])->parentWidget(), gadget_client_widget(verify_panel));
    }
    // Slots 0 and 49 stay null, because only rows 1 to 48 are built.
    EXPECT_EQ(verify_found_fields[0], nullptr);
    EXPECT_EQ(verify_found_fields[49], nullptr);
}

TEST_F(verify_layout, window_is_built_hidden_with_its_title_and_background)
{
    EXPECT_FALSE(window_shown(verify_window));
    EXPECT_EQ(window_title(verify_window), "Zendaric V3.1.0 - Verify");
    // The verify panel is built disabled as well as hidden.
    EXPECT_FALSE(gadget_enabled(verify_panel));
    EXPECT_EQ(gadget_picture(verify_panel).size(), QSize(440, 620));
    EXPECT_EQ(gadget_font(verify_panel).family(), "MS Sans Serif");
    EXPECT_EQ(gadget_font(verify_panel).pixelSize(), 9);
}

} // namespace
