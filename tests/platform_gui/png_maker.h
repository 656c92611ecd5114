#pragma once
// Builds PNG files in memory for the picture tests: with libpng's writer, or
// chunk by chunk for a large blank one.

#include <QColor>

#include <png.h>
#include <zlib.h>

#include <cstdint>
#include <functional>
#include <string_view>
#include <vector>

/// A width x height PNG, 8 bits per channel, RGB or RGBA, pixels from colour.
inline std::vector<unsigned char> make_png(int width, int height, bool alpha,
                                           const std::function<QColor(int, int)>& colour)
{
    const int channels = alpha ? 4 : 3;
    std::vector<unsigned char> pixels;
    for (int y = 0; y < height; ++y)
        for (int x = 0; x < width; ++x) {
            const QColor c = colour(x, y);
            pixels.push_back(static_cast<unsigned char>(c.red()));
            pixels.push_back(static_cast<unsigned char>(c.green()));
            pixels.push_back(static_cast<unsigned char>(c.blue()));
            if (alpha)
                pixels.push_back(static_cast<unsigned char>(c.alpha()));
        }
    png_image image {};
    image.version = PNG_IMAGE_VERSION;
    image.width = static_cast<png_uint_32>(width);
    image.height = static_cast<png_uint_32>(height);
    image.format = alpha ? PNG_FORMAT_RGBA : PNG_FORMAT_RGB;
    png_alloc_size_t size = 0;
    png_image_write_to_memory(&image, nullptr, &size, 0, pixels.data(), width * channels, nullptr);
    std::vector<unsigned char> png(size);
    png_image_write_to_memory(&image, png.data(), &size, 0, pixels.data(), width * channels, nullptr);
    png.resize(size);
    return png;
}

inline void append_png_number(std::vector<unsigned char>& png, std::uint32_t n)
{
    for (int shift = 24; shift >= 0; shift -= 8)
        png.push_back(static_cast<unsigned char>(n >> shift));
}

/// Appends a chunk with its length and a correct CRC.
inline void append_png_chunk(std::vector<unsigned char>& png, std::string_view type,
                             const std::vector<unsigned char>& data)
{
    append_png_number(png, static_cast<std::uint32_t>(data.size()));
    const std::size_t start = png.size();
    png.insert(png.end(), type.begin(), type.end());
    png.insert(png.end(), data.begin(), data.end());
    append_png_number(png, static_cast<std::uint32_t>(crc32(0, png.data() + start, static_cast<uInt>(png.size() - start))));
}

/// A sound, all-black width x height PNG of one bit per pixel: its rows
/// compress to almost nothing, so it stays small however many pixels it has.
inline std::vector<unsigned char> make_blank_png(std::uint32_t width, std::uint32_t height)
{
    std::vector<unsigned char> png {0x89, 'P', 'N', 'G', '\r', '\n', 0x1A, '\n'};
    std::vector<unsigned char> header;
    append_png_number(header, width);
    append_png_number(header, height);
    header.insert(header.end(), {1, 0, 0, 0, 0});   // 1 bit grey, deflate, no filter, not interlaced
    append_png_chunk(png, "IHDR", header);

    // Each row: filter byte 0, then (width + 7) / 8 bytes of zero bits.
    const std::vector<unsigned char> rows(static_cast<std::size_t>(height) * (1 + (width + 7) / 8), 0);
    uLongf packed_size = compressBound(static_cast<uLong>(rows.size()));
    std::vector<unsigned char> packed(packed_size);
    compress(packed.data(), &packed_size, rows.data(), static_cast<uLong>(rows.size()));
    packed.resize(packed_size);
    append_png_chunk(png, "IDAT", packed);
    append_png_chunk(png, "IEND", {});
    return png;
}
