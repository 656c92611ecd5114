// The modal file-open dialog. The programs give filters as "Name:ext;Name:*"
// and folders in their own spelling ("data\"); the dialog is Qt's own (not
// the desktop's), so it behaves alike everywhere and never changes the
// working directory. Tests replace it with a function.

#include "platform/gui.h"
#include "platform/gui_internal.h"
#include "platform/gui_seams.h"

#include <QApplication>
#include <QDir>
#include <QFile>
#include <QFileDialog>

#include <utility>

namespace {

std::function<std::string(const std::string&, const std::string&, const std::string&)> dialog_hook;

/// "DB file:css;All Files:*" -> "DB file (*.css)", "All Files (*)".
QStringList name_filters(const std::string& filter)
{
    QStringList filters;
    for (const QString& entry : to_qt(filter).split(QLatin1Char(';'), Qt::SkipEmptyParts)) {
        const qsizetype colon = entry.indexOf(QLatin1Char(':'));
        const QString name = colon < 0 ? entry : entry.left(colon);
        const QString ext = colon < 0 ? QStringLiteral("*") : entry.mid(colon + 1);
        const QString pattern = ext.contains(QLatin1Char('*')) ? ext : QStringLiteral("*.") + ext;
        filters << name + QStringLiteral(" (") + pattern + QLatin1Char(')');
    }
    return filters;
}

/// "data\" -> the folder data/ under the working directory.
QString start_folder(const std::string& initial_folder)
{
    QString folder = to_qt(initial_folder);
    folder.replace(QLatin1Char('\\'), QLatin1Char('/'));
    return QDir::current().absoluteFilePath(folder);
}

} // namespace

std::string request_file(const std::string& title, const std::string& filter, int /*save*/,
                         const std::string& initial_folder)
{
    if (dialog_hook)
        return dialog_hook(title, filter, initial_folder);
    QFileDialog dialog(QApplication::activeWindow(), to_qt(title), start_folder(initial_folder));
    dialog.setOption(QFileDialog::DontUseNativeDialog);
    dialog.setNameFilters(name_filters(filter));
    dialog.setAcceptMode(QFileDialog::AcceptOpen);
    dialog.setFileMode(QFileDialog::ExistingFile);
    if (dialog.exec() != QDialog::Accepted || dialog.selectedFiles().isEmpty())
        return {};
    // The file system's own bytes for the name, so the path opens as it is.
    return QFile::encodeName(dialog.selectedFiles().constFirst()).toStdString();
}

void replace_request_file(
    std::function<std::string(const std::string& title, const std::string& filter, const std::string& initial_folder)> hook)
{
    dialog_hook = std::move(hook);
}
