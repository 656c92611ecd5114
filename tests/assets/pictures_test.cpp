/*
 * Checks each embedded picture table against an expected list: the same names in the same order,
 * and each entry, decoded from memory by libpng in its stored format, must be an 8-bit RGB image
 * of the listed size with no tRNS chunk. The pixels are then scanned: none may be pure red, and in
 * pictures marked as backgrounds the darkest pixel's integer luma must reach the readability
 * floor.
 */
#include "assets/pictures.h"

#include <png.h>
#include <gtest/gtest.h>

#include <algorithm>
#include <csetjmp>
#include <cstring>
#include <string>
#include <vector>

namespace {

struct decoded_picture {
    bool ok = false;
    std::string error;
    png_uint_32 width = 0;
    png_uint_32 height = 0;
    int bit_depth = 0;
    int colour_type = 0;
    bool has_transparency = false;
    std::vector<unsigned char> pixels;    // width * 3 bytes a row when RGB
};

struct memory_reader {
    const unsigned char* data;
    std::size_t size;
    std::size_t at = 0;
};

void read_from_memory(png_structp png, png_bytep out, png_size_t length)
{
    auto* reader = static_cast<memory_reader*>(png_get_io_ptr(png));
    // Compared as a remainder so at never passes size; a read beyond it goes to png_error, which
    // reaches report_error and never returns here.
    if (length > reader->size - reader->at)
        png_error(png, "read past the end");
    std::memcpy(out, reader->data + reader->at, length);
    reader->at += length;
}

// Stores libpng's message in the string given as error pointer, then jumps back to decode's
// setjmp, since an error handler must not return to libpng.
void report_error(png_structp png, png_const_charp message)
{
    *static_cast<std::string*>(png_get_error_ptr(png)) = message;
    png_longjmp(png, 1);
}

/// Decodes the file's own pixel format, with no conversion, so the test sees
/// exactly what the file holds.
decoded_picture decode(const embedded_picture& picture)
{
    decoded_picture result;
    memory_reader reader{picture.data, picture.size};
    // result.error becomes the error pointer, so any failure message lands in the returned value.
    png_structp png = png_create_read_struct(PNG_LIBPNG_VER_STRING, &result.error, report_error, nullptr);
    png_infop info = png_create_info_struct(png);
    // Nonzero when report_error jumps back; ok is still false then.
    if (setjmp(png_jmpbuf(png))) {
        png_destroy_read_struct(&png, &info, nullptr);
        return result;
    }
    png_set_read_fn(png, &reader, read_from_memory);
    png_read_info(png, info);
    result.width = png_get_image_width(png, info);
    result.height = png_get_image_height(png, info);
    result.bit_depth = png_get_bit_depth(png, info);
    result.colour_type = png_get_color_type(png, info);
    result.has_transparency = png_get_valid(png, info, PNG_INFO_tRNS) != 0;
    const std::size_t row_bytes = png_get_rowbytes(png, info);
    // One buffer holds every row at png_get_rowbytes stride and rows points into it, so
    // png_read_image fills pixels in place.
    result.pixels.resize(row_bytes * result.height);
    std::vector<png_bytep> rows(result.height);
    for (png_uint_32 y = 0; y < result.height; ++y)
        rows[y] = result.pixels.data() + y * row_bytes;
    png_read_image(png, rows.data());
    // Also reads the chunks after the image data, so a truncated tail fails the decode.
    png_read_end(png, nullptr);
    png_destroy_read_struct(&png, &info, nullptr);
    result.ok = true;
    return result;
}

struct expected_picture {
    const char* name;
    png_uint_32 width;
    png_uint_32 height;
    bool background;    // black bold text is drawn on it
};

// Order matters: entry i here is compared with entry i of the table.
constexpr expected_picture zendaric_pictures[] = {
    {"icona.png", 64, 64, false},
    {"sfondoz1.png", 480, 572, true},
    {"sfondoz1v.png", 440, 620, true},
    {"sfondoz9.png", 680, 780, true},
    {"sfondoz7.png", 520, 520, true},
    {"_stop.png", 57, 56, false},
};

constexpr expected_picture quorvane_pictures[] = {
    {"icona.png", 64, 64, false},
    {"sfondoz1.png", 480, 572, true},
    {"sfondoqrv.png", 1110, 360, true},
    {"sfondoz9.png", 680, 780, true},
    {"sfondoz7.png", 520, 520, true},
};

// The darkest a background pixel may be (Rec. 601 luma) for black bold text
// to stay readable on it.
constexpr int min_background_luma = 180;

void check_table(std::span<const embedded_picture> table, std::span<const expected_picture> expected)
{
    // Stops the check on a length mismatch, so the loop never indexes past either span.
    ASSERT_EQ(table.size(), expected.size());
    for (std::size_t i = 0; i < table.size(); ++i) {
        SCOPED_TRACE(expected[i].name);
        EXPECT_STREQ(table[i].name, expected[i].name);
        const decoded_picture picture = decode(table[i]);
        ASSERT_TRUE(picture.ok) << picture.error;
        EXPECT_EQ(picture.width, expected[i].width);
        EXPECT_EQ(picture.height, expected[i].height);
        EXPECT_EQ(picture.bit_depth, 8);
        EXPECT_EQ(picture.colour_type, PNG_COLOR_TYPE_RGB);
        EXPECT_FALSE(picture.has_transparency);
        // The scan takes three bytes per pixel, so it is skipped once the format checks have
        // failed.
        if (picture.colour_type != PNG_COLOR_TYPE_RGB || picture.bit_depth != 8)
            continue;

        int key_pixels = 0;
        int darkest = 255;
        for (std::size_t at = 0; at + 2 < picture.pixels.size(); at += 3) {
            const int r = picture.pixels[at], g = picture.pixels[at + 1], b = picture.pixels[at + 2];
            if (r == 255 && g == 0 && b == 0)
                ++key_pixels;
            // For example r=200, g=180, b=150 gives (59800+105660+17100)/1000 = 182, just above
            // the floor.
            darkest = std::min(darkest, (299 * r + 587 * g + 114 * b) / 1000);
        }
        // Pure red is the main window's see-through colour during its fades.
        EXPECT_EQ(key_pixels, 0);
        // Entries not marked as backgrounds may hold dark pixels.
        if (expected[i].background) {
            EXPECT_GE(darkest, min_background_luma);
        }
    }
}

TEST(pictures, zendaric_table_holds_its_six_pictures_in_order)
{
    check_table(zendaric_picture_table(), zendaric_pictures);
}

TEST(pictures, quorvane_table_holds_its_five_pictures_in_order)
{
    check_table(quorvane_picture_table(), quorvane_pictures);
}

} // namespace
