// Panels: plain ones, and group-frame ones (style 8) whose client area lies
// inset within a frame. The insets are small enough that the negative
// positions the programs give (at most 1 pixel left and 9 pixels up) push
// the whole frame outside the parent, so that only the client area shows.
// A panel paints only what it is given: its colour once set, then its
// picture, tiled from the client's top-left corner; otherwise whatever lies
// beneath shows through, so a panel laid over a pictured one keeps the
// picture in view.

#include "platform/gui.h"
#include "platform/gui_internal.h"

#include <QEvent>
#include <QPainter>
#include <QPixmap>
#include <QResizeEvent>
#include <QWidget>

namespace {

constexpr int group_inset_left = 1;
constexpr int group_inset_top = 9;
constexpr int group_inset_right = 1;
constexpr int group_inset_bottom = 1;
constexpr int group_title_x = 8;   // where a title interrupts the top line

class panel_area final : public QWidget {
public:
    explicit panel_area(QWidget* parent) : QWidget(parent) {}

    void set_tile(const QImage& picture)
    {
        tile_ = QPixmap::fromImage(picture);
        update();
    }

    QImage tile() const { return tile_.toImage(); }

protected:
    void paintEvent(QPaintEvent*) override
    {
        if (tile_.isNull())
            return;
        QPainter painter(this);
        painter.drawTiledPixmap(rect(), tile_);
    }

private:
    QPixmap tile_;
};

class group_frame final : public QWidget {
public:
    /// The client area is placed for size at once: the frame's own resize
    /// event waits until its window is shown.
    group_frame(QWidget* parent, QSize size) : QWidget(parent), area_(new panel_area(this)) { place_area(size); }

    panel_area* area() const { return area_; }

protected:
    bool event(QEvent* event) override
    {
        if (event->type() == QEvent::WindowTitleChange)
            update();
        return QWidget::event(event);
    }

    void resizeEvent(QResizeEvent* event) override { place_area(event->size()); }

    void paintEvent(QPaintEvent*) override
    {
        QPainter painter(this);
        const int line_y = group_inset_top / 2;
        painter.setPen(palette().color(QPalette::Mid));
        painter.drawRect(0, line_y, width() - 1, height() - 1 - line_y);
        const QString title = windowTitle();
        if (title.isEmpty())
            return;
        const QRect text(group_title_x, 0, fontMetrics().horizontalAdvance(title), group_inset_top);
        painter.fillRect(text, palette().color(QPalette::Window));
        painter.setPen(palette().color(QPalette::WindowText));
        painter.drawText(text, Qt::AlignLeft | Qt::AlignVCenter | Qt::TextSingleLine, title);
    }

private:
    /// The client area within a frame of that size.
    void place_area(QSize size)
    {
        area_->setGeometry(group_inset_left, group_inset_top, size.width() - group_inset_left - group_inset_right,
                           size.height() - group_inset_top - group_inset_bottom);
    }

    panel_area* area_;
};

} // namespace

gadget create_panel(int x, int y, int w, int h, gadget parent, int style, const std::string& title)
{
    auto* g = new gadget_object(gadget_kind::panel);
    QWidget* panel = nullptr;
    if (style & panel_group_frame) {
        auto* frame = new group_frame(client_of(parent), QSize(w, h));
        g->client = frame->area();
        panel = frame;
    } else {
        panel = new panel_area(client_of(parent));
    }
    // A plain panel keeps its text but does not show it.
    panel->setWindowTitle(to_qt(title));
    return place_gadget(g, panel, x, y, w, h, parent);
}

void set_panel_picture(gadget panel, const QImage& picture)
{
    if (auto* area = dynamic_cast<panel_area*>(panel->client))
        area->set_tile(picture);
}

QImage panel_picture(gadget panel)
{
    auto* area = dynamic_cast<panel_area*>(panel->client);
    return area ? area->tile() : QImage();
}
