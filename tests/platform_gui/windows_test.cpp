// Windows and panels: outer sizes to client sizes, centring, the close box,
// the group frame's inset and the tiled background picture.

#include "tests/platform_gui/gui_fixture.h"
#include "tests/platform_gui/png_maker.h"

#include "platform/gui_testing.h"

#include <QGuiApplication>
#include <QScreen>
#include <QWidget>

namespace {

using windows = gui_test;

// A titled window loses 6 in width and 25 in height, and a tool window loses 6 and 22. So 480 x
// 510 gives 474 x 485, 438 x 620 gives 432 x 598, and 360 x 160 gives 354 x 138. Style 0 has no
// frame, so its client size is the outer size.
TEST_F(windows, outer_size_becomes_client_size_with_one_set_of_frame_metrics)
{
    const struct {
        int w, h, style;
        QSize client;
    } cases[] = {
        {480, 510, window_title_bar | window_hidden, {474, 485}},                // main window
        {438, 620, window_title_bar | window_tool | window_hidden, {432, 598}},  // "Verify"
        {525, 520, window_title_bar | window_centred, {519, 495}},               // profile view
        {360, 160, window_title_bar | window_tool | window_centred, {354, 138}}, // "Invalid Profile"
        {200, 100, 0, {200, 100}},                                               // no frame at all
    };
    for (const auto& c : cases) {
        gadget w = make_window(c.w, c.h, c.style);
        EXPECT_EQ(client_size(w), c.client) << c.w << "x" << c.h << " style " << c.style;
        // Only window_hidden keeps a window from showing; centred and tool windows show.
        EXPECT_EQ(window_shown(w), !(c.style & window_hidden));
    }
}

// The given 613,153 is ignored. The top left is chosen to centre the 360 x 160 outer size in the
// primary screen's available area, using integer halves of the leftover width and height.
TEST_F(windows, centred_window_ignores_its_position)
{
    gadget w = own(create_window("Invalid Profile", 613, 153, 360, 160, nullptr,
                                 window_title_bar | window_tool | window_centred));
    const QRect desktop = QGuiApplication::primaryScreen()->availableGeometry();
    EXPECT_EQ(gadget_widget(w)->pos(), QPoint(desktop.x() + (desktop.width() - 360) / 2,
                                              desktop.y() + (desktop.height() - 160) / 2));
}

// Two presses queue one WindowClose, because equal queued events merge. The window stays shown;
// only hide_gadget hides it. Each window's close carries its own source.
TEST_F(windows, close_box_only_queues_window_close)
{
    gadget w = make_window();
    gadget other = make_window();
    press_close_box(w);
    press_close_box(w);
    EXPECT_TRUE(window_shown(w));
    ASSERT_EQ(poll_event(), WindowClose);
    EXPECT_EQ(event_source(), w);
    EXPECT_EQ(poll_event(), 0);
    press_close_box(other);
    EXPECT_EQ(poll_event(), WindowClose);
    EXPECT_EQ(event_source(), other);
    hide_gadget(w);
    EXPECT_FALSE(window_shown(w));
}

// A disabled window's close box queues nothing. After enable_gadget, the same press queues
// WindowClose.
TEST_F(windows, close_box_of_a_disabled_window_does_nothing)
{
    gadget w = make_window();
    disable_gadget(w);
    press_close_box(w);
    EXPECT_EQ(queued_event_count(), 0u);
    enable_gadget(w);
    press_close_box(w);
    EXPECT_EQ(poll_event(), WindowClose);
}

// A title given after creation replaces the empty one, and window_title and gadget_text report the
// same text.
TEST_F(windows, title_set_later_replaces_the_first)
{
    gadget w = make_window(480, 510, window_title_bar, "");
    set_gadget_text(w, " Developer : Ombrio Falcanetti");
    EXPECT_EQ(window_title(w), " Developer : Ombrio Falcanetti");
    EXPECT_EQ(gadget_text(w), " Developer : Ombrio Falcanetti");
}

// The negative positions the programs give push the frame out of sight.
TEST_F(windows, group_frame_panel_at_negative_position_shows_only_its_client_area)
{
    const struct {
        int x, y, w, h;
    } cases[] = {{-1, -9, 480, 670}, {-6, -11, 440, 655}, {-3, -12, 530, 531}, {-5, -12, 360, 160}};
    // Each case puts a group frame at a negative offset. Its client area must start at or left of
    // and above the window's origin, while gadget_geometry still reports the rectangle as given.
    for (const auto& c : cases) {
        gadget w = make_window(480, 510);
        gadget panel = create_panel(c.x, c.y, c.w, c.h, w, panel_group_frame, "");
        const QPoint client_origin = gadget_client_widget(panel)->mapTo(gadget_widget(w), QPoint(0, 0));
        EXPECT_LE(client_origin.x(), 0) << c.x;
        EXPECT_LE(client_origin.y(), 0) << c.y;
        EXPECT_EQ(gadget_geometry(panel), QRect(c.x, c.y, c.w, c.h));
        // Children are placed in the client area.
        gadget label = create_label("Verify Core 01", 11, 8, 80, 14, panel, label_centred);
        // Child coordinates count from the client widget, not from the panel's outer frame.
        EXPECT_EQ(gadget_widget(label)->mapTo(gadget_client_widget(panel), QPoint(0, 0)), QPoint(11, 8));
    }
    gadget w = make_window(480, 510);
    gadget main_panel = create_panel(-1, -9, 480, 670, w, panel_group_frame, "");
    // For -1, -9, 480 x 670 the client area starts exactly at the window's origin. That puts the
    // inset at 1 on the left and 9 at the top, and the client size 478 x 660 is 2 narrower and 10
    // shorter.
    EXPECT_EQ(gadget_client_widget(main_panel)->mapTo(gadget_widget(w), QPoint(0, 0)), QPoint(0, 0));
    EXPECT_EQ(client_size(main_panel), QSize(478, 660));
}

class tiled : public windows {
protected:
    // 7 x 5 pixels, each of its own colour, so any shift shows.
    static QColor colour_at(int x, int y) { return QColor(30 * x + 10, 40 * y + 20, 200 - 5 * x * y); }

    // The bytes are made once. Each call registers them under the given name and then loads that
    // name.
    static pixmap registered_picture(const char* name)
    {
        // Registered bytes must outlive the program, as compiled-in ones do.
        static const std::vector<unsigned char> bytes = make_png(7, 5, false, colour_at);
        incbin_register(name, bytes.data(), bytes.size());
        return load_pixmap(name);
    }

    /// Whether the 7 x 5 picture appears in shot with its top-left corner
    /// within a few pixels of where a centred one would lie.
    static bool shows_picture_near(const QImage& shot, QPoint centre)
    {
        // Tries every offset from -3 to 3 on each axis around the expected origin. A candidate
        // counts only if all 35 pixels match colour_at exactly.
        for (int dy = -3; dy <= 3; ++dy)
            for (int dx = -3; dx <= 3; ++dx) {
                // Centre minus half the picture with integer halves, 3 and 2.
                const QPoint origin = centre - QPoint(7 / 2, 5 / 2) + QPoint(dx, dy);
                bool all = true;
                for (int y = 0; y < 5 && all; ++y)
                    for (int x = 0; x < 7 && all; ++x)
                        all = shot.pixelColor(origin + QPoint(x, y)) == colour_at(x, y);
                if (all)
                    return true;
            }
        return false;
    }
};

// The client area of this frame starts at window 0,0, so window pixel x,y must be colour_at(x % 7,
// y % 5); for example 15,11 maps to 1,1. The client area is 60 - 2 = 58 wide, so x = 57 is the
// last tiled column.
TEST_F(tiled, panel_picture_is_tiled_from_the_client_areas_top_left_corner)
{
    gadget w = make_window(100, 80, 0);
    gadget panel = create_panel(-1, -9, 60, 60, w, panel_group_frame, "");
    pixmap p = registered_picture("tile.png");
    ASSERT_NE(p, nullptr);
    set_gadget_pixmap(panel, p, pixmap_icon_or_background);
    const QImage shot = grab_gadget(w);
    for (QPoint at : {QPoint(0, 0), QPoint(3, 2), QPoint(6, 4), QPoint(7, 0), QPoint(15, 11), QPoint(57, 49)})
        EXPECT_EQ(shot.pixelColor(at), colour_at(at.x() % 7, at.y() % 5)) << at.x() << "," << at.y();
    // Right of the client area (58 pixels wide) is the window.
    EXPECT_EQ(shot.pixelColor(70, 10), gadget_widget(w)->palette().color(QPalette::Window));
}

// One pixmap serves both as the window's picture and as the button's face, and it leaves the
// button's text empty.
TEST_F(tiled, picture_is_a_windows_icon_and_a_buttons_face)
{
    gadget w = make_window();
    gadget stop = create_button("", 368, 140, 63, 63, w, button_push);
    pixmap p = registered_picture("face.png");
    set_gadget_pixmap(w, p, pixmap_icon_or_background);
    set_gadget_pixmap(stop, p, pixmap_icon_or_background);
    EXPECT_EQ(gadget_picture(w).size(), QSize(7, 5));
    const QImage face = gadget_picture(stop);
    ASSERT_EQ(face.size(), QSize(7, 5));
    EXPECT_EQ(face.pixelColor(6, 4), colour_at(6, 4));
    EXPECT_EQ(gadget_text(stop), "");
    // The face is drawn whole, about the middle of the button.
    const QImage shot = grab_gadget(stop);
    // The middle of the 63 x 63 button is 31,31.
    EXPECT_TRUE(shows_picture_near(shot, QPoint(63 / 2, 63 / 2)));
}

// The 50 x 50 panel at 10,10 covers pixels 10 to 59, so 59,59 is inside and 60,60 is not.
TEST_F(windows, plain_panel_paints_its_own_background)
{
    gadget w = make_window(200, 100, 0);
    gadget panel = create_panel(10, 10, 50, 50, w, panel_plain, "mipan");
    set_gadget_color(panel, 0, 0, 255, 1);
    const QImage shot = grab_gadget(w);
    EXPECT_EQ(shot.pixelColor(10, 10), QColor(0, 0, 255));
    EXPECT_EQ(shot.pixelColor(59, 59), QColor(0, 0, 255));
    EXPECT_NE(shot.pixelColor(60, 60), QColor(0, 0, 255));
    EXPECT_EQ(gadget_text(panel), "mipan");
}

// With neither colour nor picture, a panel of either style paints nothing, and the green panel
// beneath shows through at 20,20.
TEST_F(windows, panel_without_colour_or_picture_shows_what_lies_beneath)
{
    gadget w = make_window(200, 100, 0);
    gadget under = create_panel(0, 0, 100, 100, w, panel_plain, "");
    set_gadget_color(under, 0, 128, 0, 1);
    for (int style : {panel_plain, panel_group_frame}) {
        gadget over = create_panel(-1, -9, 80, 80, under, style, "");
        const QImage shot = grab_gadget(w);
        EXPECT_EQ(shot.pixelColor(20, 20), QColor(0, 128, 0)) << "style " << style;
        // Freed before the next style, so each shot shows one overlying panel only.
        free_gadget(over);
    }
}

} // namespace
