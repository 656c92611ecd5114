#pragma once
// What the toolkit's files share among themselves: the gadget record behind
// each handle, the text conversion at the widget boundary and the hooks one
// file offers another. Not for callers of the toolkit.

#include "platform/gui.h"

#include <QColor>
#include <QFont>
#include <QImage>
#include <QPalette>
#include <QString>

#include <string>
#include <vector>

class QTimer;
class QWidget;

enum class gadget_kind { window, panel, button, check_box, label, text_field, text_area, progress_bar, timer };

/// A window's layered-window attributes, as the window system would keep them.
struct layered_state {
    bool layered = false;
    int alpha = 255;          // the opacity in effect, 0..255
    bool keyed = false;       // pixels of key are see-through
    QRgb key = 0;
    bool mask_dirty = true;   // the window has painted since its mask was built
};

struct gadget_object {
    explicit gadget_object(gadget_kind k) : kind(k) {}

    gadget_kind kind;
    QWidget* widget = nullptr;   // the gadget itself (null for a timer)
    QWidget* client = nullptr;   // where its children go (a panel's inner area)
    QTimer* timer = nullptr;
    gadget parent = nullptr;
    std::vector<gadget> children;
    bool enabled = true;
    /// Set while the program itself writes a text area, so that the change
    /// is not reported as the user's.
    bool writing = false;
    layered_state layered;
};

struct font_object {
    QFont font;
};

struct pixmap_object {
    QImage image;
};

/// The palette roles that a gadget's background and text colours set.
struct colour_roles {
    QPalette::ColorRole background;
    QPalette::ColorRole text;
    bool fills_background;   // the widget must paint its own background to show one
};
colour_roles roles_of(gadget_kind kind);

/// Byte text to the widget and back, one byte per character.
inline QString to_qt(const std::string& text)
{
    return QString::fromLatin1(text.data(), static_cast<qsizetype>(text.size()));
}

inline std::string from_qt(const QString& text)
{
    return text.toLatin1().toStdString();
}

/// A button's caption: '&' would mark a mnemonic; the programs mean the character.
inline QString literal_caption(const std::string& text)
{
    return to_qt(text).replace(QLatin1Char('&'), QLatin1String("&&"));
}

/// A window title: "[*]" would mark where the modified flag goes; doubled
/// it stands for itself.
inline QString literal_title(const std::string& text)
{
    return to_qt(text).replace(QLatin1String("[*]"), QLatin1String("[*][*]"));
}

inline std::string title_text(const QString& title)
{
    return from_qt(QString(title).replace(QLatin1String("[*][*]"), QLatin1String("[*]")));
}

/// Records a gadget under its parent (null for a top-level one) and returns it.
gadget adopt_gadget(gadget g, gadget parent);

/// Where a parent's children go: its client area; null for no parent.
QWidget* client_of(gadget parent);
/// Gives a child gadget its widget, at fixed pixels in the parent's client
/// area, shows it and adopts the gadget.
gadget place_gadget(gadget g, QWidget* w, int x, int y, int width, int height, gadget parent);

/// Drops every queued event whose source is one of the gadgets.
void drop_queued_events(const std::vector<gadget>& sources);

/// Whether input to w is blocked by a disabled window or panel around it.
bool input_blocked(const QWidget* w);

/// The window gadget whose top-level widget w is; null for any other widget.
gadget window_gadget_of(const QWidget* w);

/// Gives a panel its background picture, tiled from its client's top-left corner.
void set_panel_picture(gadget panel, const QImage& picture);
/// The panel's background picture; null when it has none.
QImage panel_picture(gadget panel);

/// Writes an empty name into a top-level window's X11 name properties, which
/// Qt fills with the application's name when the title is empty; nothing on
/// other platforms or before the window exists in the window system.
void keep_native_title_empty(QWidget* window);

/// The longest a balloon tip's timer waits before it reads the clock again;
/// normally the whole delay. Tests with a replaced clock set 0, so that each
/// dispatch reads it.
extern int balloon_timer_limit_ms;

/// Registers the bundled font faces and sets the default GUI font; start_gui
/// calls it once the application exists.
void install_fonts();
