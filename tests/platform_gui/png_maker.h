#pragma once
// Builds PNG files in memory for the picture tests, with libpng's writer.

#include <QColor>

#include <png.h>

#include <functional>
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
