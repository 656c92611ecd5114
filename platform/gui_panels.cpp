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
    explicit group_frame(QWidget* parent) : QWidget(parent), area_(new panel_area(this)) {}

    panel_area* area() const { return area_; }

    /// The client area within the frame; kept up to date from the frame's size.
    void place_area()
    {
        area_->setGeometry(group_inset_left, group_inset_top, width() - group_inset_left - group_inset_right,
                           height() - group_inset_top - group_inset_bottom);
    }

protected:
    bool event(QEvent* event) override
    {
        if (event->type() == QEvent::WindowTitleChange)
            update();
        return QWidget::event(event);
    }

    void resizeEvent(QResizeEvent*) override { place_area(); }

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
    panel_area* area_;
};

} // namespace

gadget create_panel(int x, int y, int w, int h, gadget parent, int style, const std::string& title)
{
    auto* g = new gadget_object(gadget_kind::panel);
    QWidget* host = parent ? parent->client : nullptr;
    if (style & panel_group_frame) {
        auto* frame = new group_frame(host);
        g->widget = frame;
        g->client = frame->area();
    } else {
        g->widget = new panel_area(host);
    }
    // A plain panel keeps its text but does not show it.
    g->widget->setWindowTitle(to_qt(title));
    g->widget->setGeometry(x, y, w, h);
    if (auto* frame = dynamic_cast<group_frame*>(g->widget))
        frame->place_area();
    g->widget->show();
    return adopt_gadget(g, parent);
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
