// Qt tries the platforms of a list in turn and skips those it has no plugin
// for. Without QT_QPA_PLATFORM, Qt 6 puts Wayland first in a Wayland session
// (WAYLAND_DISPLAY set, or XDG_SESSION_TYPE "wayland") and X last. The X
// display is checked when X is the first platform of that list whose plugin
// is installed: then it is the display Qt would open.

#include "platform/gui_display.h"

#include <QCoreApplication>
#include <QDir>
#include <QFileInfo>
#include <QJsonArray>
#include <QJsonObject>
#include <QJsonValue>
#include <QLatin1String>
#include <QPluginLoader>
#include <QString>
#include <QStringList>

#include <xcb/xcb.h>

#include <cstdio>
#include <cstdlib>

namespace {

constexpr int no_display_status = 1;

constexpr QLatin1String x_platform("xcb");

/// The platform names Qt tries, in its order.
QStringList platforms_qt_tries()
{
    const QString named = qEnvironmentVariable("QT_QPA_PLATFORM");
    QStringList platforms;
    if (!named.isEmpty()) {
        // Each entry is a name with optional ":arguments".
        for (const QString& entry : named.split(u';'))
            platforms.append(entry.section(u':', 0, 0).toLower());
        return platforms;
    }
    if (qEnvironmentVariableIsSet("WAYLAND_DISPLAY") || qgetenv("XDG_SESSION_TYPE") == "wayland")
        platforms.append(QStringLiteral("wayland"));
    platforms.append(QString(x_platform));
    return platforms;
}

/// The folders Qt loads platform plugins from.
QStringList plugin_folders()
{
    QStringList folders;
    const QString given = qEnvironmentVariable("QT_QPA_PLATFORM_PLUGIN_PATH");
    if (!given.isEmpty())
        folders.append(given);
    for (const QString& path : QCoreApplication::libraryPaths())
        folders.append(path + QStringLiteral("/platforms"));
    return folders;
}

/// True when a platform plugin names this platform among its keys; the
/// plugins' metadata is read without loading them.
bool plugin_installed(const QString& platform)
{
    for (const QString& folder : plugin_folders()) {
        for (const QFileInfo& file : QDir(folder).entryInfoList(QDir::Files)) {
            const QJsonObject metadata =
                QPluginLoader(file.absoluteFilePath()).metaData().value(QStringLiteral("MetaData")).toObject();
            const QJsonArray keys = metadata.value(QStringLiteral("Keys")).toArray();
            for (const QJsonValue& key : keys) {
                if (key.toString().compare(platform, Qt::CaseInsensitive) == 0)
                    return true;
            }
        }
    }
    return false;
}

bool qt_starts_on_x()
{
    for (const QString& platform : platforms_qt_tries()) {
        if (platform == x_platform)
            return true;
        if (plugin_installed(platform))
            return false;
    }
    return false;
}

/// Opens and closes the display; refused where Qt's X platform would refuse
/// it: no server, no access, or a screen number the server lacks.
bool x_display_opens(const char* name)
{
    int screen = 0;
    xcb_connection_t* connection = xcb_connect(name, &screen);
    const bool opened = xcb_connection_has_error(connection) == 0
                        && screen < xcb_setup_roots_length(xcb_get_setup(connection));
    xcb_disconnect(connection);
    return opened;
}

} // namespace

void require_x_display(const std::string& program)
{
    if (!qt_starts_on_x())
        return;
    const char* display = std::getenv("DISPLAY");
    if (!display || !*display) {
        std::fprintf(stderr, "%s: cannot open display: DISPLAY is not set\n", program.c_str());
        std::exit(no_display_status);
    }
    if (!x_display_opens(display)) {
        std::fprintf(stderr, "%s: cannot open display \"%s\"\n", program.c_str(), display);
        std::exit(no_display_status);
    }
}
