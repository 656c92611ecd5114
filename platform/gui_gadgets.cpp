// What every gadget shares: its place in the tree of windows and gadgets,
// freeing, text, font, colours, visibility, enabling and keyboard focus.
// All of a text area's text is handled here too: CR LF, CR and LF each end a
// line as it is set or added, and each line end reads back as CR.
//
// A disabled window or panel takes no input but, as on the desktops the
// programs were laid out for, does not grey the controls inside it: the
// "Verify" rows sit on a disabled panel and still show their colours.

#include "platform/gui.h"
#include "platform/gui_internal.h"

#include <QAbstractButton>
#include <QApplication>
#include <QEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPalette>
#include <QPlainTextEdit>
#include <QTextCursor>
#include <QTextDocument>
#include <QTimer>
#include <QWidget>

#include <algorithm>
#include <unordered_set>

namespace {

/// Windows and panels that are disabled; input to anything inside is dropped.
std::unordered_set<const QWidget*> disabled_containers;

class input_gate final : public QObject {
protected:
    bool eventFilter(QObject* target, QEvent* event) override
    {
        switch (event->type()) {
        case QEvent::MouseButtonPress:
        case QEvent::MouseButtonRelease:
        case QEvent::MouseButtonDblClick:
        case QEvent::Wheel:
        case QEvent::KeyPress:
        case QEvent::KeyRelease:
        case QEvent::ShortcutOverride:
        case QEvent::ContextMenu:
            return target->isWidgetType() && input_blocked(static_cast<QWidget*>(target));
        default:
            return false;
        }
    }
};

void install_input_gate()
{
    static input_gate* gate = nullptr;
    if (!gate) {
        gate = new input_gate;
        qApp->installEventFilter(gate);
    }
}

bool is_container(gadget g)
{
    return g->kind == gadget_kind::window || g->kind == gadget_kind::panel;
}

void collect_tree(gadget g, std::vector<gadget>& out)
{
    out.push_back(g);
    for (gadget child : g->children)
        collect_tree(child, out);
}

void set_role_colour(gadget g, bool background, const QColor& colour)
{
    QWidget* w = g->client;
    if (!w)
        return;
    const colour_roles roles = roles_of(g->kind);
    QPalette palette = w->palette();
    palette.setColor(background ? roles.background : roles.text, colour);
    w->setPalette(palette);
    if (background && roles.fills_background)
        w->setAutoFillBackground(true);
}

void set_enabled(gadget g, bool on)
{
    if (!g)
        return;
    g->enabled = on;
    if (is_container(g)) {
        install_input_gate();
        if (on)
            disabled_containers.erase(g->widget);
        else
            disabled_containers.insert(g->widget);
    } else if (g->widget) {
        g->widget->setEnabled(on);
    }
}

/// CR LF, a lone CR and a lone LF each end a line in a text area.
QString area_lines(const std::string& text)
{
    QString lines = to_qt(text);
    lines.replace(QLatin1String("\r\n"), QLatin1String("\n"));
    return lines.replace(QLatin1Char('\r'), QLatin1Char('\n'));
}

/// Replaces the text without reporting a change.
void set_text_area_text(gadget area, const std::string& text)
{
    area->writing = true;
    static_cast<QPlainTextEdit*>(area->widget)->clear();
    area->writing = false;
    add_text_area_text(area, text);
}

std::string text_area_text(gadget area)
{
    // Lines end in CR, as the programs write them; the raw text keeps every
    // other character as it stands (a no-break space too).
    QString text = static_cast<QPlainTextEdit*>(area->widget)->document()->toRawText();
    text.replace(QChar::ParagraphSeparator, QLatin1Char('\r'));
    return from_qt(text.replace(QChar::LineSeparator, QLatin1Char('\r')));
}

} // namespace

colour_roles roles_of(gadget_kind kind)
{
    switch (kind) {
    case gadget_kind::window:
    case gadget_kind::panel:
    case gadget_kind::label:
    case gadget_kind::check_box:
        return {QPalette::Window, QPalette::WindowText, true};
    case gadget_kind::button:
        return {QPalette::Button, QPalette::ButtonText, false};
    case gadget_kind::text_field:
    case gadget_kind::text_area:
    case gadget_kind::progress_bar:
    case gadget_kind::timer:
        return {QPalette::Base, QPalette::Text, false};
    }
    return {QPalette::Base, QPalette::Text, false};
}

gadget adopt_gadget(gadget g, gadget parent)
{
    g->parent = parent;
    if (parent)
        parent->children.push_back(g);
    if (!g->client)
        g->client = g->widget;
    return g;
}

QWidget* client_of(gadget parent)
{
    return parent ? parent->client : nullptr;
}

gadget place_gadget(gadget g, QWidget* w, int x, int y, int width, int height, gadget parent)
{
    g->widget = w;
    w->setGeometry(x, y, width, height);
    w->show();
    return adopt_gadget(g, parent);
}

bool input_blocked(const QWidget* w)
{
    if (disabled_containers.empty())
        return false;
    for (; w; w = w->parentWidget())
        if (disabled_containers.count(w))
            return true;
    return false;
}

void free_gadget(gadget g)
{
    if (!g)
        return;
    std::vector<gadget> tree;
    collect_tree(g, tree);
    if (g->parent)
        std::erase(g->parent->children, g);
    drop_queued_events(tree);
    for (gadget each : tree)
        disabled_containers.erase(each->widget);
    // The widget takes its child widgets with it.
    delete g->timer;
    delete g->widget;
    for (gadget each : tree)
        delete each;
}

void set_gadget_text(gadget g, const std::string& text)
{
    if (!g)
        return;
    switch (g->kind) {
    case gadget_kind::window:
        g->widget->setWindowTitle(literal_title(text));
        break;
    case gadget_kind::panel:
        g->widget->setWindowTitle(to_qt(text));
        break;
    case gadget_kind::button:
    case gadget_kind::check_box:
        static_cast<QAbstractButton*>(g->widget)->setText(literal_caption(text));
        // A new caption is drawn at once, as the window system does, so that
        // it shows even when the program then sleeps without dispatching.
        if (g->widget->isVisible())
            g->widget->repaint();
        break;
    case gadget_kind::label:
        static_cast<QLabel*>(g->widget)->setText(to_qt(text));
        break;
    case gadget_kind::text_field: {
        auto* field = static_cast<QLineEdit*>(g->widget);
        field->setText(to_qt(text));
        // setText leaves the cursor, and so the view, at the end; a value
        // longer than the field reads from its start.
        field->setCursorPosition(0);
        break;
    }
    case gadget_kind::text_area:
        set_text_area_text(g, text);
        break;
    case gadget_kind::progress_bar:
    case gadget_kind::timer:
        break;
    }
}

std::string gadget_text(gadget g)
{
    if (!g)
        return {};
    switch (g->kind) {
    case gadget_kind::window:
        return title_text(g->widget->windowTitle());
    case gadget_kind::panel:
        return from_qt(g->widget->windowTitle());
    case gadget_kind::button:
    case gadget_kind::check_box:
        return from_qt(static_cast<QAbstractButton*>(g->widget)->text().replace(QLatin1String("&&"), QLatin1String("&")));
    case gadget_kind::label:
        return from_qt(static_cast<QLabel*>(g->widget)->text());
    case gadget_kind::text_field:
        return from_qt(static_cast<QLineEdit*>(g->widget)->text());
    case gadget_kind::text_area:
        return text_area_text(g);
    case gadget_kind::progress_bar:
    case gadget_kind::timer:
        return {};
    }
    return {};
}

void add_text_area_text(gadget area, const std::string& text)
{
    if (!area || area->kind != gadget_kind::text_area)
        return;
    auto* edit = static_cast<QPlainTextEdit*>(area->widget);
    area->writing = true;
    QTextCursor end(edit->document());
    end.movePosition(QTextCursor::End);
    end.insertText(area_lines(text));
    area->writing = false;
}

void set_gadget_font(gadget g, font f)
{
    if (g && g->widget && f)
        g->widget->setFont(f->font);
}

void set_text_area_font(gadget area, font f)
{
    set_gadget_font(area, f);
}

void set_gadget_color(gadget g, int r, int g_, int b, int background)
{
    if (g)
        set_role_colour(g, background != 0, QColor(r & 0xFF, g_ & 0xFF, b & 0xFF));
}

void set_gadget_text_color(gadget g, int r, int g_, int b)
{
    set_gadget_color(g, r, g_, b, 0);
}

void show_gadget(gadget g)
{
    if (g && g->widget)
        g->widget->show();
}

void hide_gadget(gadget g)
{
    if (g && g->widget)
        g->widget->hide();
}

void enable_gadget(gadget g)
{
    set_enabled(g, true);
}

void disable_gadget(gadget g)
{
    set_enabled(g, false);
}

void activate_window(gadget window)
{
    if (!window || !window->widget)
        return;
    QWidget* top = window->widget;
    top->activateWindow();
    for (QWidget* w = top->nextInFocusChain(); w && w != top; w = w->nextInFocusChain()) {
        if ((w->focusPolicy() & Qt::TabFocus) && w->isEnabled() && w->isVisibleTo(top) && !input_blocked(w)) {
            w->setFocus(Qt::TabFocusReason);
            return;
        }
    }
}

void activate_gadget(gadget g)
{
    if (g && g->widget)
        g->widget->setFocus(Qt::OtherFocusReason);
}
