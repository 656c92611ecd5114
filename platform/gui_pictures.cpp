// Pictures compiled into the programs: registered by name with their PNG
// bytes, decoded with libpng on first use and kept for the program's life.
// Any PNG libpng reads is accepted; a damaged one, or one too large to hold,
// loads as null. A picture is a window's icon, a button's face instead of its
// caption, or a panel's tiled background.

#include "platform/gui.h"
#include "platform/gui_internal.h"

#include <QIcon>
#include <QPixmap>
#include <QPushButton>
#include <QWidget>

#include <png.h>

#include <cstdint>
#include <map>
#include <memory>
#include <vector>

namespace {

// 64 Mpixels (256 MB decoded): far above any picture of ours, and a bound
// on what a damaged header can make us allocate.
constexpr std::uint64_t max_picture_pixels = std::uint64_t{1} << 26;

struct png_bytes {
    const unsigned char* data;
    std::size_t size;
};

std::map<std::string, png_bytes> registered;
std::map<std::string, std::unique_ptr<pixmap_object>> decoded;
/// Decodes replaced by a new registration; callers may still hold them.
std::vector<std::unique_ptr<pixmap_object>> retired;

QImage decode_png(const png_bytes& png)
{
    png_image image {};
    image.version = PNG_IMAGE_VERSION;
    if (!png_image_begin_read_from_memory(&image, png.data, png.size))
        return {};
    const bool has_alpha = (image.format & PNG_FORMAT_FLAG_ALPHA) != 0;
    const std::uint64_t pixels = std::uint64_t{image.width} * image.height;
    if (pixels == 0 || pixels > max_picture_pixels) {
        png_image_free(&image);
        return {};
    }
    image.format = PNG_FORMAT_RGBA;
    QImage out(static_cast<int>(image.width), static_cast<int>(image.height), QImage::Format_RGBA8888);
    if (out.isNull()) {
        png_image_free(&image);
        return {};
    }
    const bool ok = png_image_finish_read(&image, nullptr, out.bits(), static_cast<png_int_32>(out.bytesPerLine()), nullptr);
    png_image_free(&image);
    if (!ok)
        return {};
    return out.convertToFormat(has_alpha ? QImage::Format_ARGB32_Premultiplied : QImage::Format_RGB32);
}

} // namespace

void incbin_register(const std::string& name, const unsigned char* data, std::size_t size)
{
    registered[name] = {data, size};
    if (auto old = decoded.find(name); old != decoded.end()) {
        retired.push_back(std::move(old->second));
        decoded.erase(old);
    }
}

pixmap load_pixmap(const std::string& name)
{
    if (auto known = decoded.find(name); known != decoded.end())
        return known->second.get();
    auto bytes = registered.find(name);
    if (bytes == registered.end())
        return nullptr;
    QImage image = decode_png(bytes->second);
    if (image.isNull())
        return nullptr;
    auto& slot = decoded[name];
    slot = std::make_unique<pixmap_object>(pixmap_object{std::move(image)});
    return slot.get();
}

void set_gadget_pixmap(gadget g, pixmap p, int)
{
    if (!g || !p)
        return;
    switch (g->kind) {
    case gadget_kind::window:
        g->widget->setWindowIcon(QIcon(QPixmap::fromImage(p->image)));
        break;
    case gadget_kind::button: {
        auto* button = static_cast<QPushButton*>(g->widget);
        button->setText(QString());
        button->setIcon(QIcon(QPixmap::fromImage(p->image)));
        button->setIconSize(p->image.size());
        break;
    }
    case gadget_kind::panel:
        set_panel_picture(g, p->image);
        break;
    case gadget_kind::check_box:
    case gadget_kind::label:
    case gadget_kind::text_field:
    case gadget_kind::text_area:
    case gadget_kind::progress_bar:
    case gadget_kind::timer:
        break;
    }
}
