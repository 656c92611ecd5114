// Balloon tips: a rounded box with a stem pointing at its control, a warning
// icon, a bold title and the text. As a system tool tip does, it appears once
// the pointer has rested on the control for the initial delay, whether or
// not the control's window is active (which a Qt tool tip would need), goes
// by itself after a while, and goes at once when the pointer leaves, the
// control is pressed or the control is hidden. A timer of the GUI thread
// shows it, and the dispatch that shows it also paints it. The delays are
// read on the layer's clock. The balloon's shape is cut out of the
// window system's rectangle, so no compositor is needed for the rounded
// outline.

#include "platform/clock.h"
#include "platform/gui.h"
#include "platform/gui_internal.h"

#include <QBitmap>
#include <QCoreApplication>
#include <QEvent>
#include <QGuiApplication>
#include <QImage>
#include <QPainter>
#include <QPainterPath>
#include <QScreen>
#include <QStyle>
#include <QTimer>
#include <QWidget>
#include <QWindow>

#include <algorithm>
#include <cstdint>
#include <limits>

int balloon_timer_limit_ms = std::numeric_limits<int>::max();

namespace {

constexpr const char* balloon_face = "Tahoma";
constexpr int balloon_points = 8;
constexpr int padding = 8;
constexpr int corner_radius = 7;
constexpr int stem_height = 12;
constexpr int stem_width = 14;
constexpr int stem_offset = 16;     // from the balloon's left edge to the stem's point
constexpr int icon_size = 16;
constexpr int icon_gap = 6;         // between the icon and the title
constexpr int line_gap = 4;         // between the title line and the text

// A system tool tip's usual timing: the pointer rests this long before the
// balloon shows, and it shows this long at most.
constexpr int initial_delay_ms = 500;
constexpr int auto_pop_delay_ms = 5000;
/// The longest a balloon being shown waits for the window system to expose it.
constexpr int expose_wait_ms = 200;

class balloon_tip final : public QWidget {
public:
    balloon_tip(QWidget* control, const QString& text, const QString& title)
        : QWidget(control, Qt::ToolTip | Qt::FramelessWindowHint | Qt::WindowDoesNotAcceptFocus),
          control_(control), text_(text), title_(title)
    {
        setObjectName(QStringLiteral("balloon_tip"));
        setAttribute(Qt::WA_ShowWithoutActivating);
        setAttribute(Qt::WA_TransparentForMouseEvents);
        setFont(load_gui_font(balloon_face, balloon_points, 0, 0, 0, 0)->font);
        timer_->setSingleShot(true);
        QObject::connect(timer_, &QTimer::timeout, this, [this] { on_timer(); });
        control->installEventFilter(this);
    }

protected:
    bool eventFilter(QObject*, QEvent* event) override
    {
        switch (event->type()) {
        case QEvent::Enter:
            if (phase_ == phase::idle)
                begin(phase::resting);
            break;
        case QEvent::Leave:
        case QEvent::Hide:
        case QEvent::MouseButtonPress:
        case QEvent::MouseButtonDblClick:
            // Shown again only after the pointer has left and come back.
            timer_->stop();
            phase_ = phase::idle;
            hide();
            break;
        default:
            break;
        }
        return false;
    }

    void paintEvent(QPaintEvent*) override
    {
        QPainter painter(this);
        draw(painter);
    }

private:
    QFont title_font() const
    {
        QFont bold = font();
        bold.setBold(true);
        return bold;
    }

    QRect title_rect() const
    {
        return QFontMetrics(title_font()).boundingRect(title_);
    }

    QRect text_rect() const
    {
        return fontMetrics().boundingRect(QRect(), Qt::TextExpandTabs, text_);
    }

    QSize body_size() const
    {
        const int head = std::max(icon_size, title_rect().height());
        const int width = std::max(icon_size + icon_gap + title_rect().width(), text_rect().width());
        return {width + 2 * padding, head + line_gap + text_rect().height() + 2 * padding};
    }

    QRect body() const
    {
        const QSize size = body_size();
        return stem_up_ ? QRect(QPoint(0, stem_height), size) : QRect(QPoint(0, 0), size);
    }

    QPainterPath outline() const
    {
        const QRect box = body();
        QPainterPath path;
        path.addRoundedRect(QRectF(box).adjusted(0, 0, -1, -1), corner_radius, corner_radius);
        QPolygonF stem;
        if (stem_up_)
            stem << QPointF(stem_offset, 0) << QPointF(stem_offset, box.top() + 1)
                 << QPointF(stem_offset + stem_width, box.top() + 1);
        else
            stem << QPointF(stem_offset, height() - 1) << QPointF(stem_offset, box.bottom() - 1)
                 << QPointF(stem_offset + stem_width, box.bottom() - 1);
        QPainterPath pointer;
        pointer.addPolygon(stem);
        pointer.closeSubpath();
        return path.united(pointer);
    }

    void draw(QPainter& painter) const
    {
        painter.setPen(palette().color(QPalette::ToolTipText));
        painter.setBrush(palette().color(QPalette::ToolTipBase));
        painter.drawPath(outline());
        const QRect box = body().adjusted(padding, padding, -padding, -padding);
        const int head = std::max(icon_size, title_rect().height());
        const QIcon icon = style()->standardIcon(QStyle::SP_MessageBoxWarning);
        painter.drawPixmap(box.left(), box.top() + (head - icon_size) / 2, icon.pixmap(icon_size, icon_size));
        painter.setFont(title_font());
        painter.drawText(QRect(box.left() + icon_size + icon_gap, box.top(), box.width(), head),
                         Qt::AlignLeft | Qt::AlignVCenter | Qt::TextSingleLine, title_);
        painter.setFont(font());
        painter.drawText(QRect(box.left(), box.top() + head + line_gap, box.width(), text_rect().height()),
                         Qt::AlignLeft | Qt::AlignTop | Qt::TextExpandTabs, text_);
    }

    /// Under the control with the stem up, or over it when there is no room below.
    void pop_up()
    {
        const QSize size(body_size().width(), body_size().height() + stem_height);
        const QRect screen = QGuiApplication::primaryScreen()->availableGeometry();
        const QPoint below = control_->mapToGlobal(QPoint(control_->width() / 2, control_->height()));
        stem_up_ = below.y() + size.height() <= screen.bottom();
        const QPoint point = stem_up_ ? below : control_->mapToGlobal(QPoint(control_->width() / 2, 0));
        setGeometry(QRect(QPoint(point.x() - stem_offset, stem_up_ ? point.y() : point.y() - size.height()), size));
        setMask(shape());
        show();
        raise();
        paint_once_exposed();
    }

    /// Waits, dispatching, until the window system has exposed the balloon,
    /// which paints it: the program may pause without dispatching as soon as
    /// this returns, and an unpainted balloon would stay a blank box meanwhile.
    void paint_once_exposed()
    {
        const QWindow* handle = windowHandle();
        QTimer limit;
        limit.setSingleShot(true);
        limit.setTimerType(Qt::PreciseTimer);
        limit.start(expose_wait_ms);
        while (handle && isVisible() && !handle->isExposed() && limit.isActive())
            QCoreApplication::processEvents(QEventLoop::ExcludeUserInputEvents | QEventLoop::WaitForMoreEvents);
    }

    /// The pixels the balloon paints, as its window's shape.
    QBitmap shape() const
    {
        QImage image(size(), QImage::Format_ARGB32_Premultiplied);
        image.fill(Qt::transparent);
        QPainter painter(&image);
        painter.setPen(Qt::black);
        painter.setBrush(Qt::black);
        painter.drawPath(outline());
        painter.end();
        return QBitmap::fromImage(image.createAlphaMask());
    }

    /// resting: the pointer is on the control, the balloon not yet shown.
    enum class phase { idle, resting, shown };

    void begin(phase next)
    {
        phase_ = next;
        since_ = millisecs();
        wait_rest_of_phase();
    }

    int phase_length_ms() const { return phase_ == phase::resting ? initial_delay_ms : auto_pop_delay_ms; }

    void wait_rest_of_phase()
    {
        const std::uint32_t elapsed = millisecs() - since_;
        const int left = static_cast<int>(std::max<std::int64_t>(0, phase_length_ms() - std::int64_t {elapsed}));
        timer_->start(std::min(left, balloon_timer_limit_ms));
    }

    void on_timer()
    {
        if (millisecs() - since_ < static_cast<std::uint32_t>(phase_length_ms())) {
            wait_rest_of_phase();
            return;
        }
        switch (phase_) {
        case phase::resting:
            pop_up();
            begin(phase::shown);
            break;
        case phase::shown:
            hide();
            phase_ = phase::idle;
            break;
        case phase::idle:
            break;
        }
    }

    QWidget* control_;
    QString text_;
    QString title_;
    bool stem_up_ = true;
    QTimer* timer_ = new QTimer(this);
    phase phase_ = phase::idle;
    std::uint32_t since_ = 0;   // millisecs() when the phase began
};

} // namespace

void attach_balloon_tip(gadget control, const std::string& text, const std::string& title)
{
    if (control && control->widget)
        new balloon_tip(control->widget, to_qt(text), to_qt(title));
}
