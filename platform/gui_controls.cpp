// The controls: push buttons and check boxes, labels, one-line text fields,
// multi-line text areas and progress bars. Each is placed at fixed pixels in
// its parent's client area and queues GadgetAction when the user acts on it:
// a click, a tick (the box has toggled first), an edit. Texts the program
// sets itself queue nothing. No text is read as rich text or mnemonics.
// A progress bar draws its own fill, so that every position shows.

#include "platform/gui.h"
#include "platform/gui_internal.h"
#include "platform/gui_seams.h"

#include <QCheckBox>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QProgressBar>
#include <QPushButton>
#include <QRegularExpression>
#include <QRegularExpressionValidator>
#include <QStyleOptionProgressBar>
#include <QStylePainter>
#include <QTextDocument>

#include <algorithm>

namespace {

constexpr int text_area_margin = 2;   // pixels between a text area's frame and its text
constexpr int progress_max = 100;
constexpr double progress_scale = 100.0;

Qt::Alignment label_alignment(int style)
{
    if (style & label_centred)
        return Qt::AlignHCenter | Qt::AlignTop;
    if (style & label_right)
        return Qt::AlignRight | Qt::AlignTop;
    return Qt::AlignLeft | Qt::AlignTop;
}

/// The filled share of a bar's inner width, rounded to whole pixels, and at
/// least one pixel for any position above the minimum.
int filled_width(int position, int minimum, int maximum, int inner_width)
{
    if (position <= minimum || maximum <= minimum || inner_width <= 0)
        return 0;
    const long long span = static_cast<long long>(maximum) - minimum;
    const long long steps = static_cast<long long>(std::min(position, maximum)) - minimum;
    const long long rounded = (2 * steps * inner_width + span) / (2 * span);
    return static_cast<int>(std::max(1LL, rounded));
}

/// The style's groove with a fill of exactly filled_width: the style itself
/// leaves out a chunk narrower than its rounded ends, so small positions
/// looked like an empty bar.
class progress_bar_widget final : public QProgressBar {
public:
    explicit progress_bar_widget(QWidget* parent) : QProgressBar(parent)
    {
        // QProgressBar repaints only for a change of about a chunk's width.
        QObject::connect(this, &QProgressBar::valueChanged, this, [this] { update(); });
    }

protected:
    void paintEvent(QPaintEvent*) override
    {
        QStylePainter painter(this);
        QStyleOptionProgressBar option;
        initStyleOption(&option);
        painter.drawControl(QStyle::CE_ProgressBarGroove, option);
        // Inside the groove's frame, which the contents rectangle includes.
        const int frame = style()->pixelMetric(QStyle::PM_DefaultFrameWidth, &option, this);
        const QRect inner =
            style()->subElementRect(QStyle::SE_ProgressBarContents, &option, this).adjusted(frame, frame, -frame, -frame);
        const int filled = filled_width(value(), minimum(), maximum(), inner.width());
        if (filled > 0)
            painter.fillRect(QRect(inner.topLeft(), QSize(filled, inner.height())),
                             palette().color(QPalette::Highlight));
    }
};

} // namespace

gadget create_button(const std::string& text, int x, int y, int w, int h, gadget parent, int style)
{
    if (style == button_check_box) {
        auto* g = new gadget_object(gadget_kind::check_box);
        auto* box = new QCheckBox(literal_caption(text), client_of(parent));
        // clicked comes after the box has toggled its own mark.
        QObject::connect(box, &QCheckBox::clicked, [g] { post_event(GadgetAction, g); });
        return place_gadget(g, box, x, y, w, h, parent);
    }
    auto* g = new gadget_object(gadget_kind::button);
    auto* button = new QPushButton(literal_caption(text), client_of(parent));
    button->setAutoDefault(false);
    QObject::connect(button, &QPushButton::clicked, [g] { post_event(GadgetAction, g); });
    return place_gadget(g, button, x, y, w, h, parent);
}

gadget create_label(const std::string& text, int x, int y, int w, int h, gadget parent, int style)
{
    auto* g = new gadget_object(gadget_kind::label);
    auto* label = new QLabel(client_of(parent));
    label->setTextFormat(Qt::PlainText);
    label->setText(to_qt(text));
    label->setAlignment(label_alignment(style));
    label->setWordWrap(true);
    if (style & label_sunken)
        label->setFrameStyle(QFrame::Panel | QFrame::Sunken);
    return place_gadget(g, label, x, y, w, h, parent);
}

gadget create_text_field(int x, int y, int w, int h, gadget parent, int)
{
    auto* g = new gadget_object(gadget_kind::text_field);
    auto* field = new QLineEdit(client_of(parent));
    // textEdited reports the user's changes only, not setText.
    QObject::connect(field, &QLineEdit::textEdited, [g] { post_event(GadgetAction, g); });
    return place_gadget(g, field, x, y, w, h, parent);
}

void set_text_field_latin1_only(gadget field)
{
    if (!field || field->kind != gadget_kind::text_field)
        return;
    auto* edit = static_cast<QLineEdit*>(field->widget);
    static const QRegularExpression printable_latin1(QStringLiteral("[\\x{20}-\\x{7E}\\x{A0}-\\x{FF}]*"));
    edit->setValidator(new QRegularExpressionValidator(printable_latin1, edit));
}

gadget create_text_area(int x, int y, int w, int h, gadget parent, int style)
{
    auto* g = new gadget_object(gadget_kind::text_area);
    auto* area = new QPlainTextEdit(client_of(parent));
    area->setReadOnly((style & text_area_read_only) != 0);
    area->setLineWrapMode((style & text_area_word_wrap) ? QPlainTextEdit::WidgetWidth : QPlainTextEdit::NoWrap);
    area->document()->setDocumentMargin(text_area_margin);
    QObject::connect(area, &QPlainTextEdit::textChanged, [g] {
        if (!g->writing)
            post_event(GadgetAction, g);
    });
    return place_gadget(g, area, x, y, w, h, parent);
}

gadget create_progress_bar(int x, int y, int w, int h, gadget parent, int)
{
    auto* g = new gadget_object(gadget_kind::progress_bar);
    auto* bar = new progress_bar_widget(client_of(parent));
    bar->setRange(0, progress_max);
    bar->setValue(0);
    bar->setTextVisible(false);
    return place_gadget(g, bar, x, y, w, h, parent);
}

void update_progress_bar(gadget bar, float value)
{
    if (!bar || bar->kind != gadget_kind::progress_bar)
        return;
    // The exact product (a float times 100 always fits a double): the value
    // is single precision, so 0.29f (0.2899999917...) gives 28 and 0.01f gives 0.
    const double scaled = static_cast<double>(value) * progress_scale;
    int position = 0;
    if (scaled >= progress_max)
        position = progress_max;
    else if (scaled > 0.0)
        position = static_cast<int>(scaled);
    static_cast<QProgressBar*>(bar->widget)->setValue(position);
}
