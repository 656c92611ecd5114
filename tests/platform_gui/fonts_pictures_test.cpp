// Fonts by name and point size at 96 dpi, with the bundled faces and the
// fallback; pictures decoded from registered PNG bytes, damaged ones null.

#include "tests/platform_gui/gui_fixture.h"
#include "tests/platform_gui/png_maker.h"

#include "platform/gui_testing.h"

#include <QFontInfo>

#include <deque>

namespace {

using fonts = gui_test;

// Pixels are points * 96 / 72, rounded to nearest: 7 gives 9.33 and so 9, 8 gives 10.67 and so 11,
// 16 gives 21.33 and so 21, and 32 gives 42.67 and so 43.
TEST_F(fonts, point_sizes_become_pixels_of_a_96_dpi_screen)
{
    const struct {
        int points, pixels;
    } cases[] = {{7, 9}, {8, 11}, {10, 13}, {16, 21}, {32, 43}, {40, 53}};
    for (auto c : cases)
        EXPECT_EQ(font_of(load_gui_font("Tahoma", c.points, 0, 0, 0, 0)).pixelSize(), c.pixels) << c.points;
}

// QFontInfo reports the face actually matched, not the face asked for, so a name with no face
// installed shows the DejaVu Sans fallback.
TEST_F(fonts, named_faces_resolve_to_the_bundled_ones_and_missing_faces_fall_back)
{
    const struct {
        const char* asked;
        const char* resolved;
        int bold;
    } cases[] = {
        {"Tahoma", "Tahoma", 0},
        {"Tahoma", "Tahoma", 1},
        {"MS Sans Serif", "MS Sans Serif", 0},
        {"No Such Face", "DejaVu Sans", 0},
    };
    for (auto c : cases) {
        const QFontInfo info(font_of(load_gui_font(c.asked, 10, c.bold, 0, 0, 0)));
        EXPECT_EQ(info.family().toStdString(), c.resolved) << c.asked;
        EXPECT_EQ(info.bold(), c.bold != 0) << c.asked;
    }
}

TEST_F(fonts, styles_and_identity)
{
    // After the size come the bold, italic, underline and strike-out flags.
    font f = load_gui_font("Tahoma", 16, 0, 1, 1, 1);
    EXPECT_TRUE(font_of(f).italic());
    EXPECT_TRUE(font_of(f).underline());
    EXPECT_TRUE(font_of(f).strikeOut());
    EXPECT_FALSE(font_of(f).bold());
    // Identical arguments yield the same font handle, and different styles give a different
    // handle.
    EXPECT_EQ(load_gui_font("Tahoma", 16, 0, 1, 1, 1), f);
    EXPECT_NE(load_gui_font("Tahoma", 16, 0, 0, 0, 0), f);
}

TEST_F(fonts, a_font_set_on_a_gadget_is_its_font)
{
    gadget w = make_window();
    gadget label = create_label("x", 0, 0, 50, 14, w, 0);
    font bold = load_gui_font("Tahoma", 10, 1, 0, 0, 0);
    set_gadget_font(label, bold);
    EXPECT_EQ(gadget_font(label), font_of(bold));
}

class pictures : public gui_test {
protected:
    /// Registers bytes under a name; the bytes stay for the whole run.
    static pixmap load(const std::string& name, std::vector<unsigned char> bytes)
    {
        // A deque keeps its existing elements in place on push_back, so each buffer handed to
        // incbin_register stays where it was for the rest of the run.
        static std::deque<std::vector<unsigned char>> kept;
        kept.push_back(std::move(bytes));
        incbin_register(name, kept.back().data(), kept.back().size());
        return load_pixmap(name);
    }

    // For the 4 x 3 picture, every channel stays within 0..255: red goes up to 180, green up to
    // 160, and blue is at least 249.
    static QColor pattern(int x, int y) { return QColor(x * 60, y * 80, 255 - x * y, 255); }
};

TEST_F(pictures, rgb_png_decodes_exactly)
{
    // Every pixel must match exactly, with no alpha channel. Loading the same name again returns
    // the same pixmap.
    pixmap p = load("rgb.png", make_png(4, 3, false, pattern));
    ASSERT_NE(p, nullptr);
    const QImage image = picture_of(p);
    ASSERT_EQ(image.size(), QSize(4, 3));
    EXPECT_FALSE(image.hasAlphaChannel());
    for (int y = 0; y < 3; ++y)
        for (int x = 0; x < 4; ++x)
            EXPECT_EQ(image.pixelColor(x, y), pattern(x, y)) << x << "," << y;
    EXPECT_EQ(load_pixmap("rgb.png"), p);
}

TEST_F(pictures, alpha_png_keeps_its_alpha)
{
    // Pixel 0 is opaque red and pixel 1 is fully transparent red.
    pixmap p = load("rgba.png", make_png(2, 1, true, [](int x, int) { return QColor(255, 0, 0, x ? 0 : 255); }));
    ASSERT_NE(p, nullptr);
    EXPECT_EQ(picture_of(p).pixelColor(0, 0), QColor(255, 0, 0));
    EXPECT_EQ(picture_of(p).pixelColor(1, 0).alpha(), 0);
}

TEST_F(pictures, unknown_or_damaged_pictures_load_as_null)
{
    const std::vector<unsigned char> good = make_png(16, 16, false, pattern);
    // Half the bytes, so the file ends partway through.
    std::vector<unsigned char> truncated(good.begin(), good.begin() + static_cast<long>(good.size() / 2));
    std::vector<unsigned char> bad_data = good;
    bad_data[bad_data.size() - 20] ^= 0xFF; // inside the image data: its CRC no longer matches
    std::vector<unsigned char> bad_header = good;
    bad_header[16] = 0x7F; // the width, in the header: its CRC no longer matches
    const std::pair<const char*, std::vector<unsigned char>> cases[] = {
        {"empty.png", {}},
        {"text.png", {'n', 'o', 't', ' ', 'a', ' ', 'P', 'N', 'G'}},
        {"signature_only.png", std::vector<unsigned char>(good.begin(), good.begin() + 8)},
        {"truncated.png", truncated},
        {"bad_data.png", bad_data},
        {"bad_header.png", bad_header},
    };
    // Each damaged variant is registered under its own name and must load as null. A name that was
    // never registered is null too.
    for (const auto& [name, bytes] : cases)
        EXPECT_EQ(load(name, bytes), nullptr) << name;
    EXPECT_EQ(load_pixmap("never_registered.png"), nullptr);
}

// 8193 x 8192 = 67,117,056 pixels, just above 2^26 = 67,108,864, while 64 x 32 = 2048 is far below
// the bound.
TEST_F(pictures, a_sound_picture_of_more_pixels_than_the_bound_loads_as_null)
{
    // 2^26 pixels is the bound; libpng alone would decode this one.
    pixmap blank = load("blank.png", make_blank_png(64, 32));
    ASSERT_NE(blank, nullptr);
    EXPECT_EQ(picture_of(blank).size(), QSize(64, 32));
    EXPECT_EQ(load("huge.png", make_blank_png(8193, 8192)), nullptr);
}

} // namespace
