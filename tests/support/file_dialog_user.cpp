// The user at the real file-open dialog; see file_dialog_user.h.

#include "tests/support/file_dialog_user.h"

#include "tests/support/window_script.h"

#include <QAbstractItemView>
#include <QApplication>
#include <QCompleter>
#include <QDialogButtonBox>
#include <QFileDialog>
#include <QLineEdit>
#include <QListView>
#include <QPushButton>
#include <QTest>
#include <QTimer>

#include <gtest/gtest.h>

namespace {

// The dialog comes up within a few rounds of the event loop, and its list is
// read by a thread of its own within milliseconds; these bounds only keep a
// broken dialog from holding a test.
constexpr int look_interval_ms = 10;
constexpr int looks_for_dialog = 500;
constexpr int looks_for_listing = 500;
constexpr int typing_attempts = 5;
constexpr int focus_wait_ms = 5000;

QListView* file_list(QFileDialog& dialog)
{
    return dialog.findChild<QListView*>(QStringLiteral("listView"));
}

QList<QModelIndex> listed_indexes(QFileDialog& dialog)
{
    QList<QModelIndex> indexes;
    QListView* list = file_list(dialog);
    if (!list || !list->model())
        return indexes;
    const QAbstractItemModel& model = *list->model();
    for (int row = 0; row < model.rowCount(list->rootIndex()); ++row)
        indexes.push_back(model.index(row, 0, list->rootIndex()));
    return indexes;
}

QModelIndex listed_index(QFileDialog& dialog, const QString& name)
{
    for (const QModelIndex& index : listed_indexes(dialog))
        if (index.data().toString() == name)
            return index;
    return {};
}

QPushButton* open_button(QFileDialog& dialog)
{
    auto* buttons = dialog.findChild<QDialogButtonBox*>(QStringLiteral("buttonBox"));
    return buttons ? buttons->button(QDialogButtonBox::Open) : nullptr;
}

/// Clicks "Open"; false when it is missing or disabled.
bool click_open(QFileDialog& dialog)
{
    QPushButton* open = open_button(dialog);
    if (!open || !open->isEnabled())
        return false;
    QTest::mouseClick(open, Qt::LeftButton);
    return true;
}

} // namespace

void when_file_dialog_opens(std::function<void(QFileDialog&)> act)
{
    auto* looking = new QTimer;
    looking->setInterval(look_interval_ms);
    QObject::connect(looking, &QTimer::timeout, [looking, act = std::move(act), looks = 0]() mutable {
        auto* dialog = qobject_cast<QFileDialog*>(QApplication::activeModalWidget());
        if (!dialog) {
            if (++looks == looks_for_dialog) {
                looking->deleteLater();
                ADD_FAILURE() << "no file dialog opened";
            }
            return;
        }
        looking->stop();
        // The user works in the dialog: it is the active window, so what is
        // typed goes to it and the list follows the typing.
        dialog->activateWindow();
        EXPECT_TRUE(QTest::qWaitForWindowActive(dialog)) << "the file dialog never became active";
        act(*dialog);
        if (dialog->isVisible())
            dialog->reject();
        looking->deleteLater();
    });
    looking->start();
}

bool dialog_lists(QFileDialog& dialog, const QString& name)
{
    for (int look = 0; look < looks_for_listing; ++look) {
        if (listed_index(dialog, name).isValid())
            return true;
        QTest::qWait(look_interval_ms);
    }
    return false;
}

QStringList listed_names(QFileDialog& dialog)
{
    QStringList names;
    for (const QModelIndex& index : listed_indexes(dialog))
        names.push_back(index.data().toString());
    return names;
}

bool open_listed(QFileDialog& dialog, const QString& name)
{
    if (!dialog_lists(dialog, name))
        return false;
    QListView* list = file_list(dialog);
    QTest::mouseClick(list->viewport(), Qt::LeftButton, Qt::NoModifier,
                      list->visualRect(listed_index(dialog, name)).center());
    return click_open(dialog);
}

bool open_enabled_for(QFileDialog& dialog, const QString& text)
{
    auto* box = dialog.findChild<QLineEdit*>(QStringLiteral("fileNameEdit"));
    if (!box) {
        ADD_FAILURE() << "no file-name box";
        return false;
    }
    // On the offscreen platform an activation asked for before the dialog
    // opened can still arrive and take the focus while the user types; the
    // dialog then writes its list's selection over the box. The user clicks
    // into the box again and retypes.
    for (int attempt = 0; attempt < typing_attempts; ++attempt) {
        dialog.activateWindow();
        box->setFocus();
        if (!QTest::qWaitFor([box] { return box->hasFocus(); }, focus_wait_ms))
            continue;
        box->selectAll();
        type_keys(box, text);
        if (box->hasFocus() && box->text() == text)
            break;
    }
    EXPECT_EQ(box->text(), text) << "the typing did not stay in the file-name box";
    // The completer's list would take a click; a user closes it first.
    if (box->completer() && box->completer()->popup())
        box->completer()->popup()->hide();
    QPushButton* open = open_button(dialog);
    return open && open->isEnabled();
}

bool open_typed(QFileDialog& dialog, const QString& text)
{
    // The user looks before typing: the folder is read and shows the name's
    // first part.
    return dialog_lists(dialog, text.section(QLatin1Char('/'), 0, 0)) && open_enabled_for(dialog, text)
           && click_open(dialog);
}
