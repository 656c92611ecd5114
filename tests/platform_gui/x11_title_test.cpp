// Window titles as the X server holds them, in both name properties a
// window manager reads: an empty title stays empty. Runs in Xvfb on the xcb
// platform (see CMakeLists.txt); the offscreen platform has no X names.

#include "tests/platform_gui/gui_fixture.h"

#include "platform/gui_testing.h"

#include <QGuiApplication>
#include <QWidget>

#include <X11/Xatom.h>
#include <X11/Xlib.h>

#include <memory>
#include <string>

namespace {

/// The bytes of a window property; "<none>" when the window lacks it.
std::string property_text(Display* display, Window window, const char* name)
{
    Atom type = None;
    int format = 0;
    unsigned long items = 0, after = 0;
    unsigned char* data = nullptr;
    constexpr long max_longs = 1024;
    const Atom atom = XInternAtom(display, name, False);
    if (XGetWindowProperty(display, window, atom, 0, max_longs, False, AnyPropertyType, &type, &format, &items,
                           &after, &data) != Success ||
        type == None) {
        if (data)
            XFree(data);
        return "<none>";
    }
    std::string text(reinterpret_cast<const char*>(data), items);
    XFree(data);
    return text;
}

class x11_title : public gui_test {
protected:
    void SetUp() override
    {
        ASSERT_EQ(QGuiApplication::platformName(), QStringLiteral("xcb")) << "run with QT_QPA_PLATFORM=xcb";
        gui_test::SetUp();
        display.reset(XOpenDisplay(nullptr));
        ASSERT_NE(display, nullptr);
    }

    /// The window's two names once the X server has every request the
    /// program made so far (Qt writes one of them through Xlib, buffered).
    std::pair<std::string, std::string> names(gadget window)
    {
        poll_system();
        XSync(qGuiApp->nativeInterface<QNativeInterface::QX11Application>()->display(), False);
        const auto id = static_cast<Window>(gadget_widget(window)->winId());
        return {property_text(display.get(), id, "WM_NAME"), property_text(display.get(), id, "_NET_WM_NAME")};
    }

    struct closer {
        void operator()(Display* d) const { XCloseDisplay(d); }
    };
    std::unique_ptr<Display, closer> display;
};

using name_pair = std::pair<std::string, std::string>;

TEST_F(x11_title, empty_title_is_empty_in_both_names)
{
    // The viewer's detail window of a profile without test name: created
    // visible with the empty title.
    gadget shown = make_window(525, 520, window_title_bar | window_centred, "");
    EXPECT_EQ(names(shown), name_pair("", ""));

    // Created hidden and shown later: the window system's window is made then.
    gadget hidden = make_window(300, 200, window_title_bar | window_hidden, "");
    show_gadget(hidden);
    EXPECT_EQ(names(hidden), name_pair("", ""));
}

TEST_F(x11_title, title_set_to_empty_empties_both_names_and_a_later_title_shows_again)
{
    gadget w = make_window(525, 520, window_title_bar, "Zendaric View");
    EXPECT_EQ(names(w), name_pair("Zendaric View", "Zendaric View"));
    set_gadget_text(w, "");
    EXPECT_EQ(names(w), name_pair("", ""));
    set_gadget_text(w, "Zendaric Quorvane V0.5.0 ");
    EXPECT_EQ(names(w), name_pair("Zendaric Quorvane V0.5.0 ", "Zendaric Quorvane V0.5.0 "));
}

} // namespace
