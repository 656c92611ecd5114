// An empty window title, kept empty on X11. Qt's X11 platform writes the
// application's name into the window's name property when the title is
// empty, so the title bar would show "quorvane" where the program asked
// for no title; this writes the empty name back.

#include "platform/gui_internal.h"

#include <QGuiApplication>
#include <QWidget>
#include <QWindow>

#include <xcb/xcb.h>

#include <cstdint>
#include <cstdlib>
#include <cstring>

namespace {

xcb_atom_t atom_named(xcb_connection_t* connection, const char* name)
{
    const auto length = static_cast<std::uint16_t>(std::strlen(name));
    xcb_intern_atom_reply_t* reply = xcb_intern_atom_reply(connection, xcb_intern_atom(connection, 0, length, name), nullptr);
    if (!reply)
        return XCB_ATOM_NONE;
    const xcb_atom_t atom = reply->atom;
    std::free(reply);
    return atom;
}

} // namespace

void keep_native_title_empty(QWidget* window)
{
    if (QGuiApplication::platformName() != QLatin1String("xcb"))
        return;
    auto* x11 = qGuiApp->nativeInterface<QNativeInterface::QX11Application>();
    const QWindow* handle = window->windowHandle();
    if (!x11 || !handle || !handle->handle())
        return;
    xcb_connection_t* connection = x11->connection();
    static const xcb_atom_t net_wm_name = atom_named(connection, "_NET_WM_NAME");
    static const xcb_atom_t utf8_string = atom_named(connection, "UTF8_STRING");
    const auto id = static_cast<xcb_window_t>(handle->winId());
    // Both names, the one window managers prefer and the older one.
    xcb_change_property(connection, XCB_PROP_MODE_REPLACE, id, net_wm_name, utf8_string, 8, 0, nullptr);
    xcb_change_property(connection, XCB_PROP_MODE_REPLACE, id, XCB_ATOM_WM_NAME, XCB_ATOM_STRING, 8, 0, nullptr);
    xcb_flush(connection);
}
