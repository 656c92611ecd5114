// The detail layout on the real widgets: its rows, captions, fields and
// fonts where both programs expect them, and the fill rule.

#include "profile/detail_layout.h"

#include "assets/pictures.h"
#include "platform/gui.h"
#include "platform/gui_testing.h"

#include <gtest/gtest.h>

#include <QGuiApplication>
#include <QLabel>
#include <QScreen>
#include <QWidget>
#include <QLineEdit>

#include <string>
#include <vector>

namespace {

// One caption per row, top to bottom; row k of the window is compared with entry k, in the order
// findChildren returns the labels.
const char* const expected_captions[] = {
    "Graphics Board", "Graphics Memory", "Graphics Frequency", "S. O.", "RAM",
    "RAM Frequency", "MotherBoard Vendor", "MotherBoard Model", "Processor", "Processor Frequency",
    "Detected Cores", "Multiplier Frequency", "Cache L2 Size", "Zendaric Level", "User Name",
};

// Each test builds one detail window into detail, and TearDown frees it only when a window was
// built.
class detail_layout_test : public testing::Test {
protected:
    static void SetUpTestSuite()
    {
        // The pictures are registered once for the whole suite, before any window is built, so the
        // window has its icon to show when it is checked.
        for (const auto& picture : zendaric_picture_table())
            incbin_register(picture.name, picture.data, picture.size);
    }

    void TearDown() override
    {
        if (detail.window)
            free_gadget(detail.window);
    }

    // The large font given for the time field, which must take exactly this font; captions and row
    // fields use Tahoma 10 instead.
    font time_font = load_gui_font("Tahoma", 32, 0, 0, 0, 0);
    profile_detail detail;
};

// Every QLabel under the window counts as a caption, so any extra label in the layout would break
// the count against detail_rows.
QList<QLabel*> captions_of(const profile_detail& detail)
{
    return gadget_widget(detail.window)->findChildren<QLabel*>();
}

} // namespace

TEST_F(detail_layout_test, rows_hold_the_captions_and_empty_fields_in_place)
{
    detail = profile_detail_layout("Some Title", false, time_font);
    EXPECT_EQ(window_title(detail.window), "Some Title");
    EXPECT_TRUE(window_shown(detail.window));
    EXPECT_FALSE(gadget_picture(detail.window).isNull()) << "the window carries its icon";
    // The outer frame of 525 x 520 is centred, whatever position is passed.
    const QRect desktop = QGuiApplication::primaryScreen()->availableGeometry();
    // Example: on an available area of 1920 x 1040 at the origin, the frame sits at (697, 260),
    // the halves rounded down.
    EXPECT_EQ(gadget_widget(detail.window)->pos(),
              desktop.topLeft() + QPoint((desktop.width() - 525) / 2, (desktop.height() - 520) / 2));

    const QFont text_font = font_of(load_gui_font("Tahoma", 10, 0, 0, 0, 0));
    QList<QLabel*> captions = captions_of(detail);
    ASSERT_EQ(captions.size(), static_cast<qsizetype>(detail_rows));
    for (int k = 0; k < detail_rows; ++k) {
        SCOPED_TRACE(k);
        // Rows are 25 pixels apart from y 6, so the last row, k 14, sits at y 356; caption and
        // field share each row's y.
        const int y = 6 + 25 * k;
        EXPECT_EQ(captions[k]->text().toStdString(), expected_captions[k]);
        EXPECT_EQ(captions[k]->geometry(), QRect(12, y, 165, 14));
        EXPECT_TRUE(captions[k]->alignment() & Qt::AlignRight);
        EXPECT_EQ(captions[k]->font(), text_font);
        // Fields start 5 pixels right of the captions' right edge (12 + 165 = 177) and end at x
        // 502.
        EXPECT_EQ(gadget_geometry(detail.fields[k]), QRect(182, y, 320, 19));
        EXPECT_EQ(gadget_text(detail.fields[k]), "");
        EXPECT_EQ(gadget_font(detail.fields[k]), text_font);
    }
    EXPECT_EQ(gadget_geometry(detail.time_field), QRect(102, 398, 330, 72));
    EXPECT_EQ(gadget_text(detail.time_field), "");
    EXPECT_EQ(gadget_font(detail.time_field), font_of(time_font));
}

TEST_F(detail_layout_test, hidden_layout_is_built_but_not_shown)
{
    detail = profile_detail_layout("Hidden", true, time_font);
    EXPECT_FALSE(window_shown(detail.window));
    EXPECT_EQ(captions_of(detail).size(), static_cast<qsizetype>(detail_rows));
}

TEST_F(detail_layout_test, fill_rule_puts_time_cores_and_user_where_they_belong)
{
    detail = profile_detail_layout("Filled", false, time_font);
    std::vector<std::string> lines;
    for (int i = 0; i < 20; ++i)
        lines.push_back("line " + std::to_string(i));
    // Twenty lines, more than there are places for, so the test can also show that the test name
    // and checksum lines reach no field.
    fill_profile_detail(detail, lines);

    for (int k = 0; k < 13; ++k)
        EXPECT_EQ(gadget_text(detail.fields[k]), lines[k]) << "field " << k;
    EXPECT_EQ(gadget_text(detail.time_field), "line 13");
    EXPECT_EQ(gadget_text(detail.fields[13]), "line 14") << "Zendaric Level shows the cores";
    EXPECT_EQ(gadget_text(detail.fields[14]), "line 15") << "User Name shows the user";
    for (auto* field : gadget_widget(detail.window)->findChildren<QLineEdit*>()) {
        EXPECT_NE(field->text(), "line 16") << "the test name has no field";
        EXPECT_NE(field->text(), "line 17") << "the checksum is not shown";
    }
}
