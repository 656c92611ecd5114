// What a progress bar and a one-line field show, read from their pixels:
// every position above the minimum fills part of the bar, and a value the
// program sets reads from its start.

#include "tests/platform_gui/gui_fixture.h"

#include "platform/gui_testing.h"

#include <QImage>
#include <QLineEdit>
#include <QPalette>
#include <QWidget>

#include <algorithm>
#include <cmath>
#include <cstddef>
#include <vector>

namespace {

using bar_look = gui_test;

struct filled_run {
    int left = -1;   // first filled column; -1 when none
    int width = 0;   // filled columns in all
    bool contiguous = true;
};

/// The columns of the bar's middle row that differ from the empty bar's,
/// whatever colours the fill is drawn in.
filled_run filled_columns(const QImage& bar, const QImage& empty)
{
    const int y = bar.height() / 2;
    filled_run run;
    int last = -1;
    for (int x = 0; x < bar.width(); ++x) {
        if (bar.pixel(x, y) == empty.pixel(x, y))
            continue;
        if (run.left < 0)
            run.left = x;
        else if (x != last + 1)
            run.contiguous = false;
        last = x;
        ++run.width;
    }
    return run;
}

// The viewer's bar (251 px) and a narrow one, where a position's share is
// under half a pixel and the bar still shows at least one. The positions go
// up from an empty bar, as when a profile is loaded into a fresh slot.
TEST_F(bar_look, fill_is_the_positions_share_of_the_inner_width_and_shows_for_any_position)
{
    gadget w = make_window(400, 120);
    // What the screen shows once the event loop has dispatched the change.
    auto shown = [](gadget bar) {
        poll_system();
        return gadget_on_screen(bar);
    };
    const int widths[] = {251, 40};
    gadget bars[] = {create_progress_bar(10, 10, widths[0], 25, w, 0), create_progress_bar(10, 50, widths[1], 25, w, 0)};
    const struct {
        float value;
        int position;
    } cases[] = {{0.015f, 1}, {0.035f, 3}, {0.5f, 50}, {1.0f, 100}};
    for (int i : {0, 1}) {
        gadget bar = bars[i];
        const int width = widths[i];
        update_progress_bar(bar, 0.0f);
        const QImage empty = shown(bar);
        ASSERT_FALSE(empty.isNull());
        // Nothing of the fill's colour in an empty bar.
        const QRgb fill = gadget_widget(bar)->palette().color(QPalette::Highlight).rgb();
        for (int x = 0; x < empty.width(); ++x)
            ASSERT_NE(empty.pixel(x, empty.height() / 2), fill) << "width " << width << ", x " << x;

        std::vector<filled_run> runs;
        for (auto c : cases) {
            update_progress_bar(bar, c.value);
            ASSERT_EQ(progress_bar_position(bar), c.position);
            runs.push_back(filled_columns(shown(bar), empty));
        }
        // The full bar gives the inner width: all but the frame.
        const filled_run& full = runs.back();
        ASSERT_GE(full.width, width - 4);
        ASSERT_LT(full.width, width);
        for (std::size_t k = 0; k < runs.size(); ++k) {
            const int position = cases[k].position;
            const int share = static_cast<int>(std::lround(position * full.width / 100.0));
            EXPECT_EQ(runs[k].width, std::max(1, share)) << "width " << width << ", position " << position;
            EXPECT_EQ(runs[k].left, full.left) << "width " << width << ", position " << position;
            EXPECT_TRUE(runs[k].contiguous) << "width " << width << ", position " << position;
        }
    }
}

using field_look = gui_test;

constexpr const char* long_value = "Debian GNU/Linux 12 (bookworm), kernel 6.1.0-18-amd64, x86_64, 64 GB";
constexpr const char* value_start = "Debian GNU";

/// The field's left part on screen, up to where value_start ends (the frame
/// and the text's margin come first, so the part ends inside its last letter).
QImage left_part(gadget field)
{
    poll_system();
    const QWidget* edit = gadget_widget(field);
    return gadget_on_screen(field).copy(0, 0, edit->fontMetrics().horizontalAdvance(value_start), edit->height());
}

TEST_F(field_look, value_longer_than_the_field_shows_its_start)
{
    gadget w = make_window(480, 200);
    // Takes the window's focus, so that neither field draws its cursor.
    create_button("OK", 10, 100, 75, 23, w, button_push);
    gadget field = create_text_field(10, 10, 320, 19, w, 0);
    gadget start = create_text_field(10, 40, 320, 19, w, 0);
    set_gadget_text(field, long_value);
    set_gadget_text(start, value_start);
    auto* edit = static_cast<QLineEdit*>(gadget_widget(field));
    ASSERT_GT(edit->fontMetrics().horizontalAdvance(edit->text()), edit->width()); // it does not fit
    EXPECT_EQ(edit->cursorPosition(), 0);
    ASSERT_FALSE(left_part(field).isNull());
    EXPECT_EQ(left_part(field), left_part(start));

    // A second value replaces the first and again reads from its start.
    set_gadget_text(field, std::string(long_value) + " (second)");
    EXPECT_EQ(edit->cursorPosition(), 0);
    EXPECT_EQ(left_part(field), left_part(start));

    // Scrolled to its end, the same field looks different: the comparison sees the view.
    edit->end(false);
    EXPECT_NE(left_part(field), left_part(start));
}

} // namespace
