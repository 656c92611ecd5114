// Layered-window attributes of a top-level window: while it is layered, its
// opacity follows the alpha, and pixels of exactly the key colour are cut
// out of its shape. The shape is a mask built from what the window shows,
// rebuilt after the window has painted, so it follows the content; on X11
// the SHAPE extension makes those pixels see-through (and let clicks
// through) with or without a compositor, while the opacity needs one.
// The fades set the attributes hundreds of thousands of times, so unchanged
// values cost no call to the window system.

#include "platform/gui.h"
#include "platform/gui_internal.h"

#include <QApplication>
#include <QBitmap>
#include <QEvent>
#include <QImage>
#include <QRegion>
#include <QTimer>
#include <QWidget>

namespace {

constexpr int opaque_alpha = 255;
constexpr int alpha_bits = 0xFF;

/// Set while a window is rendered for its mask: that painting changes nothing.
bool rendering_mask = false;

void rebuild_mask(gadget window)
{
    layered_state& state = window->layered;
    if (!state.keyed)
        return;
    state.mask_dirty = false;
    QWidget* w = window->widget;
    QImage shot(w->size(), QImage::Format_RGB32);
    rendering_mask = true;
    w->render(&shot, QPoint(), QRegion(),
              QWidget::DrawWindowBackground | QWidget::DrawChildren | QWidget::IgnoreMask);
    rendering_mask = false;
    const QRegion shown(QBitmap::fromImage(shot.createMaskFromColor(state.key, Qt::MaskInColor)));
    if (shown == QRegion(w->rect())) {
        if (!w->mask().isEmpty())
            w->clearMask();
    } else if (shown != w->mask()) {
        w->setMask(shown);
    }
}

/// Marks a keyed window's mask stale when anything in it paints, and
/// rebuilds it once the current dispatch is done.
class paint_watch final : public QObject {
protected:
    bool eventFilter(QObject* target, QEvent* event) override
    {
        if (event->type() != QEvent::Paint || rendering_mask || !target->isWidgetType())
            return false;
        gadget window = window_gadget_of(static_cast<QWidget*>(target)->window());
        if (window && window->layered.keyed && !window->layered.mask_dirty) {
            window->layered.mask_dirty = true;
            QTimer::singleShot(0, window->widget, [window] { rebuild_mask(window); });
        }
        return false;
    }
};

void install_paint_watch()
{
    static paint_watch* watch = nullptr;
    if (!watch) {
        watch = new paint_watch;
        qApp->installEventFilter(watch);
    }
}

void set_alpha(gadget window, int alpha)
{
    if (window->layered.alpha == alpha)
        return;
    window->layered.alpha = alpha;
    window->widget->setWindowOpacity(alpha / static_cast<double>(opaque_alpha));
}

bool is_window(gadget g)
{
    return g && g->kind == gadget_kind::window;
}

} // namespace

void set_window_layered_style(gadget window, bool layered)
{
    if (!is_window(window))
        return;
    if (layered) {
        install_paint_watch();
        window->layered.layered = true;
        return;
    }
    // An ordinary window again: fully opaque, nothing cut out.
    set_alpha(window, opaque_alpha);
    window->layered = layered_state {};
    if (!window->widget->mask().isEmpty())
        window->widget->clearMask();
}

void set_layered_attributes(gadget window, std::uint32_t key, int alpha, int flags)
{
    // As on the desktop, the attributes apply to layered windows only.
    if (!is_window(window) || !window->layered.layered)
        return;
    set_alpha(window, (flags & layered_alpha) ? (alpha & alpha_bits) : opaque_alpha);
    layered_state& state = window->layered;
    if (flags & layered_colour_key) {
        const QRgb colour = qRgb(key & 0xFF, (key >> 8) & 0xFF, (key >> 16) & 0xFF);
        if (!state.keyed || state.key != colour) {
            state.keyed = true;
            state.key = colour;
            rebuild_mask(window);
        }
    } else if (state.keyed) {
        state.keyed = false;
        window->widget->clearMask();
    }
}
