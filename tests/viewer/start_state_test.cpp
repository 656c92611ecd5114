// The viewer as it opens: the window, the header line and six empty rows.

#include "tests/viewer/viewer_fixture.h"

#include "platform/gui_testing.h"
#include "viewer/viewer_state.h"

#include <QGuiApplication>
#include <QLabel>
#include <QScreen>
#include <QWidget>

#include <array>

namespace {

// Row k's top lies at 35 k, so row 1 sits at y 35 and row 6 at y 210.
constexpr int row_pitch = 35;
constexpr int row_height = 25;

// A header label's expected text, left edge and width.
struct placed {
    const char* what;
    int x;
    int width;
};

} // namespace

TEST_F(viewer_test, opens_centred_window_with_its_title_and_background)
{
    EXPECT_EQ(window_title(compare_window), "Zendaric Quorvane V0.5.0 ");
    EXPECT_TRUE(window_shown(compare_window));
    // Centred on the desktop, whatever x and y were given; the title bar
    // makes the client area sit a little below the centre.
    const QPoint centre = QGuiApplication::primaryScreen()->geometry().center();
    const QRect client = gadget_geometry(compare_window);
    EXPECT_NEAR(client.center().x(), centre.x(), 2);
    EXPECT_NEAR(client.center().y(), centre.y(), 20);
    EXPECT_TRUE(gadget_visible(compare_panel));
    EXPECT_EQ(gadget_picture(compare_panel).size(), QSize(1110, 360));
    // The background picture starts above and left of the client area.
    EXPECT_EQ(gadget_geometry(compare_panel).topLeft(), QPoint(-6, -11));
    EXPECT_EQ(current_slot, 0);
    EXPECT_EQ(slot_score, 0);
}

TEST_F(viewer_test, every_row_starts_empty_with_display_disabled)
{
    for (int k = 1; k <= slot_count; ++k) {
        SCOPED_TRACE("slot " + std::to_string(k));
        EXPECT_EQ(row_texts(k), (std::vector<std::string> {"--", "--", "--", "--"}));
        EXPECT_EQ(progress_bar_position(score_bar[k]), 0);
        EXPECT_TRUE(gadget_enabled(load_button[k]));
        EXPECT_EQ(gadget_text(load_button[k]), "Load");
        EXPECT_FALSE(gadget_enabled(display_check[k]));
        EXPECT_FALSE(check_box_ticked(display_check[k]));
        EXPECT_EQ(gadget_text(display_check[k]), " Display");
        EXPECT_EQ(slot_file_names[k], "");
        EXPECT_EQ(slot_test_names[k], "");
        EXPECT_EQ(detail_windows[k], nullptr);
        EXPECT_EQ(detail_open[k], 0);
    }
}

TEST_F(viewer_test, rows_lie_35_pixels_apart_in_their_columns)
{
    // Index 0 is unused, since slots run from 1; slot 1's test-name label is wider than the rest.
    constexpr std::array<int, slot_entries> test_name_widths {0, 152, 150, 151, 151, 151, 151};
    for (int k = 1; k <= slot_count; ++k) {
        SCOPED_TRACE("slot " + std::to_string(k));
        const int y = row_pitch * k;
        EXPECT_EQ(gadget_geometry(load_button[k]), QRect(25, y, 77, row_height));
        EXPECT_EQ(gadget_geometry(score_bar[k]), QRect(125, y, 251, row_height));
        EXPECT_EQ(gadget_geometry(user_label[k]), QRect(400, y, 201, row_height));
        EXPECT_EQ(gadget_geometry(test_name_label[k]), QRect(625, y, test_name_widths[k], row_height));
        EXPECT_EQ(gadget_geometry(time_label[k]), QRect(790, y, 95, row_height));
        EXPECT_EQ(gadget_geometry(cores_label[k]), QRect(900, y, 76, row_height));
        EXPECT_EQ(gadget_geometry(display_check[k]), QRect(1010, y, 75, row_height));
    }
}

TEST_F(viewer_test, header_line_names_the_columns)
{
    // The headers are looked up by text, so their order here does not matter.
    constexpr std::array<placed, 7> headers {{
        {"PROFILE", 25, 77},
        {"VISUAL BAR", 125, 251},
        {"USER", 400, 201},
        {"TEST CORES", 900, 76},
        {"TEST SYSTEM", 967, 152},
        {"TEST TIME", 790, 95},
        {"TEST NAME", 625, 152},
    }};
    // Only direct children of the panel's client widget are searched, which leaves out the rows'
    // own labels.
    const auto labels = gadget_client_widget(compare_panel)->findChildren<QLabel*>(Qt::FindDirectChildrenOnly);
    for (const auto& h : headers) {
        SCOPED_TRACE(h.what);
        QLabel* found = nullptr;
        // If two labels carry the same text, the last one found is checked.
        for (QLabel* label : labels)
            if (label->text() == h.what)
                found = label;
        ASSERT_NE(found, nullptr);
        // Every header shares one line: top 8, height 15, bold, in the same font family.
        EXPECT_EQ(found->geometry(), QRect(h.x, 8, h.width, 15));
        EXPECT_TRUE(found->font().bold());
        EXPECT_EQ(found->font().family(), "Tahoma");
    }
}

TEST_F(viewer_test, header_font_on_texts_of_rows_but_not_on_bar_and_check_box)
{
    for (int k = 1; k <= slot_count; ++k) {
        SCOPED_TRACE("slot " + std::to_string(k));
        // The row texts and the Load button share the bold header font, while the bar and the
        // check box keep a plain one.
        for (gadget g : {load_button[k], user_label[k], cores_label[k], time_label[k], test_name_label[k]}) {
            EXPECT_EQ(gadget_font(g).family(), "Tahoma");
            EXPECT_TRUE(gadget_font(g).bold());
        }
        for (gadget g : {score_bar[k], display_check[k]})
            EXPECT_FALSE(gadget_font(g).bold());
    }
}
