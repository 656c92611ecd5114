// Fonts by face name and point size. Sizes are those of a 96-dpi screen, so
// that the fixed pixel layouts of the programs hold on every display. The
// Tahoma and MS Sans Serif faces of the fonts-wine package lie outside the
// fontconfig path and are registered here; a face that is still missing
// falls back to a sans face of similar metrics.

#include "platform/gui.h"
#include "platform/gui_internal.h"

#include <QApplication>
#include <QFontDatabase>

#include <algorithm>
#include <map>
#include <memory>
#include <tuple>

namespace {

constexpr const char* bundled_font_folder = "/usr/share/wine/fonts/";
constexpr const char* bundled_font_files[] = {"tahoma.ttf", "tahomabd.ttf", "ms_sans_serif.ttf"};
constexpr const char* fallback_face = "DejaVu Sans";

// The plain controls that get no font of their own use the default GUI font
// of the dialogs: "MS Sans Serif", 8 points.
constexpr const char* default_face = "MS Sans Serif";
constexpr int default_points = 8;

constexpr int screen_dpi = 96;
constexpr int points_per_inch = 72;

/// Points to pixels on a 96-dpi screen, rounded to nearest (10 pt -> 13 px).
int pixel_size(int points)
{
    return std::max(1, (points * screen_dpi + points_per_inch / 2) / points_per_inch);
}

QString available_face(const QString& name)
{
    return QFontDatabase::families().contains(name, Qt::CaseInsensitive) ? name : QString::fromLatin1(fallback_face);
}

QFont make_font(const std::string& name, int points, int bold, int italic, int underline, int strikeout)
{
    QFont f(available_face(to_qt(name)));
    f.setPixelSize(pixel_size(points));
    f.setBold(bold != 0);
    f.setItalic(italic != 0);
    f.setUnderline(underline != 0);
    f.setStrikeOut(strikeout != 0);
    return f;
}

} // namespace

void install_fonts()
{
    for (const char* file : bundled_font_files)
        QFontDatabase::addApplicationFont(QString::fromLatin1(bundled_font_folder) + QString::fromLatin1(file));
    QApplication::setFont(make_font(default_face, default_points, 0, 0, 0, 0));
}

font load_gui_font(const std::string& name, int points, int bold, int italic, int underline, int strikeout)
{
    // Fonts live until the program ends; asking twice gives the same font.
    using key = std::tuple<std::string, int, bool, bool, bool, bool>;
    static std::map<key, std::unique_ptr<font_object>> fonts;
    auto& slot = fonts[key(name, points, bold != 0, italic != 0, underline != 0, strikeout != 0)];
    if (!slot)
        slot = std::make_unique<font_object>(font_object{make_font(name, points, bold, italic, underline, strikeout)});
    return slot.get();
}
