// Starting the GUI library: one QApplication for the process, the Fusion
// style with its own light palette (so the colours a program sets always
// show, whatever the desktop's theme), and the bundled fonts.

#include "platform/gui.h"
#include "platform/gui_internal.h"
#include "platform/gui_platform_start.h"

#include <QApplication>
#include <QPalette>
#include <QStyle>
#include <QStyleFactory>

#include <filesystem>
#include <string>
#include <system_error>

namespace {

// Disabled text as the Windows controls draw it (COLOR_GRAYTEXT); Fusion's
// own is too pale to read on the disabled text areas the programs show.
constexpr QRgb disabled_text_colour = qRgb(109, 109, 109);

std::string program_name()
{
    std::error_code error;
    auto exe = std::filesystem::read_symlink("/proc/self/exe", error);
    return error ? std::string("suite") : exe.filename().string();
}

QPalette suite_palette(const QStyle& style)
{
    QPalette palette = style.standardPalette();
    for (auto role : {QPalette::Text, QPalette::WindowText, QPalette::ButtonText})
        palette.setColor(QPalette::Disabled, role, QColor(disabled_text_colour));
    return palette;
}

} // namespace

void start_gui()
{
    if (QApplication::instance())
        return;
    // QApplication keeps references to argc and argv for its whole life.
    static std::string name = program_name();
    static int argc = 1;
    static char* argv[] = {name.data(), nullptr};
    make_application(argc, argv, name);

    QApplication::setStyle(QStyleFactory::create(QStringLiteral("Fusion")));
    QApplication::setPalette(suite_palette(*QApplication::style()));
    // A close box only queues an event; the program decides when it ends.
    QApplication::setQuitOnLastWindowClosed(false);
    install_fonts();
}

void set_busy_cursor(bool busy)
{
    if (busy)
        QApplication::setOverrideCursor(Qt::WaitCursor);
    else
        QApplication::restoreOverrideCursor();
}
