// Top-level windows. The programs give outer sizes, title bar and borders
// included; one fixed set of frame metrics turns them into client sizes, so
// a layout comes out the same whatever frame the desktop draws. The close
// box only queues WindowClose: the window stays until the program hides or
// frees it. An empty title stays empty in the window system too.

#include "platform/gui.h"
#include "platform/gui_internal.h"
#include "platform/gui_seams.h"

#include <QCloseEvent>
#include <QEvent>
#include <QGuiApplication>
#include <QScreen>
#include <QWidget>

#include <algorithm>

namespace {

// The frame the layouts were drawn for: a fixed-size window's border and
// its title bar, smaller on a tool window.
constexpr int frame_border = 3;
constexpr int title_bar_height = 19;
constexpr int tool_title_bar_height = 16;

class window_widget final : public QWidget {
public:
    window_widget(gadget owner, QWidget* parent, Qt::WindowFlags flags) : QWidget(parent, flags), owner_(owner) {}

    gadget owner() const { return owner_; }

protected:
    bool event(QEvent* event) override
    {
        const bool handled = QWidget::event(event);
        // Both come after the platform has written its own name for the window.
        if ((event->type() == QEvent::WinIdChange || event->type() == QEvent::WindowTitleChange) &&
            windowTitle().isEmpty())
            keep_native_title_empty(this);
        return handled;
    }

    void closeEvent(QCloseEvent* event) override
    {
        event->ignore();
        // A disabled window's close box does nothing.
        if (!input_blocked(this))
            post_event(WindowClose, owner_);
    }

private:
    gadget owner_;
};

/// The client size of a window of that outer size and create_window style.
QSize window_client_size(int outer_w, int outer_h, int style)
{
    if (!(style & window_title_bar))
        return {std::max(0, outer_w), std::max(0, outer_h)};
    const int title = (style & window_tool) ? tool_title_bar_height : title_bar_height;
    return {std::max(0, outer_w - 2 * frame_border), std::max(0, outer_h - title - 2 * frame_border)};
}

Qt::WindowFlags window_flags(int style)
{
    Qt::WindowFlags flags = (style & window_tool) ? Qt::Tool : Qt::Window;
    if (style & window_title_bar)
        return flags | Qt::CustomizeWindowHint | Qt::WindowTitleHint | Qt::WindowCloseButtonHint;
    return flags | Qt::FramelessWindowHint;
}

} // namespace

gadget window_gadget_of(const QWidget* w)
{
    auto* window = dynamic_cast<const window_widget*>(w);
    return window ? window->owner() : nullptr;
}

gadget create_window(const std::string& title, int x, int y, int w, int h, gadget parent, int style)
{
    auto* g = new gadget_object(gadget_kind::window);
    auto* window = new window_widget(g, parent ? parent->widget : nullptr, window_flags(style));
    g->widget = window;
    window->setWindowTitle(literal_title(title));
    window->setFixedSize(window_client_size(w, h, style));
    if (style & window_centred) {
        const QRect desktop = QGuiApplication::primaryScreen()->availableGeometry();
        x = desktop.x() + (desktop.width() - w) / 2;
        y = desktop.y() + (desktop.height() - h) / 2;
    }
    window->move(x, y);
    if (!(style & window_hidden))
        window->show();
    return adopt_gadget(g, parent);
}
