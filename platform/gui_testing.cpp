// Test helpers over the real widgets; see gui_testing.h.

#include "platform/gui_testing.h"
#include "platform/gui_internal.h"

#include <QAbstractButton>
#include <QApplication>
#include <QCheckBox>
#include <QEnterEvent>
#include <QIcon>
#include <QKeyEvent>
#include <QProgressBar>
#include <QScreen>
#include <QStyle>
#include <QStyleOptionButton>
#include <QTest>
#include <QTimer>
#include <QWidget>
#include <QWindow>

#include <limits>

QWidget* gadget_widget(gadget g)
{
    // A null gadget gives a null widget, so each helper below that starts from it does nothing or
    // returns an empty value.
    return g ? g->widget : nullptr;
}

QWidget* gadget_client_widget(gadget g)
{
    return g ? g->client : nullptr;
}

void click_gadget(gadget g)
{
    QWidget* w = gadget_widget(g);
    if (!w)
        return;
    // A check box takes the click at the centre of its indicator, which the widget's own style
    // works out from an option filled from the widget; every other kind takes it at the widget's
    // centre.
    QPoint at = w->rect().center();
    if (g->kind == gadget_kind::check_box) {
        QStyleOptionButton option;
        option.initFrom(w);
        at = w->style()->subElementRect(QStyle::SE_CheckBoxIndicator, &option, w).center();
    }
    QTest::mouseClick(w, Qt::LeftButton, Qt::NoModifier, at);
}

namespace {

/// The keys QTest knows by their ASCII code.
bool is_test_key(unsigned char byte)
{
    constexpr unsigned char backspace = 8, tab = 9, line_feed = 10, carriage_return = 13, escape = 27;
    // Printable ASCII from 0x20 to 0x7E and these five control codes go to QTest::keyClick by
    // character. Every other byte takes the path below, including each byte of a multibyte UTF-8
    // sequence.
    return (byte >= 0x20 && byte <= 0x7E) || byte == backspace || byte == tab || byte == line_feed ||
           byte == carriage_return || byte == escape;
}

} // namespace

void type_into_gadget(gadget g, const std::string& text)
{
    QWidget* w = gadget_widget(g);
    if (!w)
        return;
    // Each byte is one key, so a two-byte UTF-8 character arrives as two keys, each carrying its
    // byte's value as a Latin-1 character.
    for (unsigned char byte : text) {
        if (is_test_key(byte)) {
            QTest::keyClick(w, static_cast<char>(byte));
            continue;
        }
        // Any other character comes as the text of a key without a key code,
        // as from a keyboard layout or an input method.
        const QString character(QChar(static_cast<char16_t>(byte)));
        QKeyEvent press(QEvent::KeyPress, Qt::Key_unknown, Qt::NoModifier, character);
        QKeyEvent release(QEvent::KeyRelease, Qt::Key_unknown, Qt::NoModifier, character);
        // Press and release go synchronously to this widget itself, not to whichever widget has
        // focus.
        QApplication::sendEvent(w, &press);
        QApplication::sendEvent(w, &release);
    }
}

void press_close_box(gadget window)
{
    QWidget* w = gadget_widget(window);
    if (!w)
        return;
    // A window that has been on screen closes through its platform window,
    // exactly as when the window manager asks it to.
    if (QWindow* handle = w->windowHandle())
        handle->close();
    else
        w->close();
}

void hover_gadget(gadget g)
{
    QWidget* w = gadget_widget(g);
    if (!w)
        return;
    const QPointF centre = QRectF(w->rect()).center();
    // The pointer sits at the widget's centre, given the same in local and window terms and mapped
    // to the screen for the global position.
    QEnterEvent enter(centre, centre, w->mapToGlobal(centre));
    QApplication::sendEvent(w, &enter);
}

void leave_gadget(gadget g)
{
    if (QWidget* w = gadget_widget(g)) {
        QEvent leave(QEvent::Leave);
        QApplication::sendEvent(w, &leave);
    }
}

std::string window_title(gadget window)
{
    QWidget* w = gadget_widget(window);
    return w ? title_text(w->windowTitle()) : std::string();
}

bool window_shown(gadget window)
{
    QWidget* w = gadget_widget(window);
    // isVisible is false while any ancestor is hidden, unlike gadget_visible, which reads only the
    // widget's own hidden flag.
    return w && w->isVisible();
}

bool gadget_visible(gadget g)
{
    return g && g->widget && !g->widget->isHidden();
}

bool gadget_enabled(gadget g)
{
    // This reads the gadget's stored flag, not the widget's isEnabled, which would also turn false
    // under a disabled parent.
    return g && g->enabled;
}

bool check_box_ticked(gadget box)
{
    // The static_cast runs only after the kind check, so any other kind reads as unticked.
    return box && box->kind == gadget_kind::check_box && static_cast<QCheckBox*>(box->widget)->isChecked();
}

int progress_bar_position(gadget bar)
{
    if (!bar || bar->kind != gadget_kind::progress_bar)
        return 0;
    return static_cast<QProgressBar*>(bar->widget)->value();
}

bool window_layered_style(gadget window)
{
    return window && window->kind == gadget_kind::window && window->layered.layered;
}

int window_alpha(gadget window)
{
    if (!window || window->kind != gadget_kind::window)
        return layered_state {}.alpha;
    return window->layered.alpha;
}

QSize client_size(gadget g)
{
    QWidget* w = gadget_client_widget(g);
    return w ? w->size() : QSize();
}

QRect gadget_geometry(gadget g)
{
    QWidget* w = gadget_widget(g);
    return w ? w->geometry() : QRect();
}

QColor gadget_text_colour(gadget g)
{
    QWidget* w = gadget_client_widget(g);
    // The colour comes from the client widget's palette in the active group, in the role that
    // roles_of picks for the gadget's kind.
    return w ? w->palette().color(QPalette::Active, roles_of(g->kind).text) : QColor();
}

QColor gadget_background_colour(gadget g)
{
    QWidget* w = gadget_client_widget(g);
    return w ? w->palette().color(QPalette::Active, roles_of(g->kind).background) : QColor();
}

QFont gadget_font(gadget g)
{
    QWidget* w = gadget_widget(g);
    return w ? w->font() : QFont();
}

QImage gadget_picture(gadget g)
{
    if (!g)
        return {};
    switch (g->kind) {
    case gadget_kind::window: {
        const QIcon icon = g->widget->windowIcon();
        const QList<QSize> sizes = icon.availableSizes();
        // The icon's first available size is used; an icon that lists no sizes reads as a null
        // image.
        return sizes.isEmpty() ? QImage() : icon.pixmap(sizes.constFirst()).toImage();
    }
    case gadget_kind::button: {
        auto* button = static_cast<QAbstractButton*>(g->widget);
        return button->icon().isNull() ? QImage() : button->icon().pixmap(button->iconSize()).toImage();
    }
    case gadget_kind::panel:
        return panel_picture(g);
    case gadget_kind::check_box:
    case gadget_kind::label:
    case gadget_kind::text_field:
    case gadget_kind::text_area:
    case gadget_kind::progress_bar:
    case gadget_kind::timer:
        return {};
    }
    // Reached only for a kind value outside the cases above.
    return {};
}

QImage grab_gadget(gadget g)
{
    QWidget* w = gadget_client_widget(g);
    // grab renders the widget afresh, so it shows changes not yet painted on screen, unlike
    // gadget_on_screen.
    return w ? w->grab().toImage() : QImage();
}

QImage gadget_on_screen(gadget g)
{
    QWidget* w = gadget_widget(g);
    if (!w)
        return {};
    QWidget* top = w->window();
    // The gadget's offset inside its top-level window selects its rectangle from what the screen
    // grabs of that window.
    const QPoint at = w->mapTo(top, QPoint(0, 0));
    return top->screen()->grabWindow(top->winId(), at.x(), at.y(), w->width(), w->height()).toImage();
}

QWidget* balloon_tip_of(gadget control)
{
    QWidget* w = gadget_widget(control);
    // Only a direct child with the object name balloon_tip counts.
    return w ? w->findChild<QWidget*>(QStringLiteral("balloon_tip"), Qt::FindDirectChildrenOnly) : nullptr;
}

void check_balloon_clock_at_each_dispatch(bool on)
{
    balloon_timer_limit_ms = on ? 0 : std::numeric_limits<int>::max();
}

int timer_period_ms(gadget timer)
{
    // A null gadget, or one whose timer field is null, reads 0.
    return timer && timer->timer ? timer->timer->interval() : 0;
}

QFont font_of(font f)
{
    return f ? f->font : QFont();
}

QImage picture_of(pixmap p)
{
    return p ? p->image : QImage();
}
