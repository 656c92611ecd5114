// The main() of every GUI test program: the tests run on Qt's offscreen
// platform unless QT_QPA_PLATFORM asks for another, with the GUI library
// started once for the whole run.

#include "platform/gui_offscreen.h"

#include <QString>
#include <QtGlobal>

#include <gtest/gtest.h>

#include <cstdio>

namespace {

// The offscreen platform says so each time it is asked for opacity, a window
// shape or raising; the tests read those back from the widgets instead.
void quiet_about_offscreen_limits(QtMsgType, const QMessageLogContext&, const QString& message)
{
    if (!message.startsWith(QLatin1String("This plugin does not support")))
        std::fprintf(stderr, "%s\n", qPrintable(message));
}

} // namespace

int main(int argc, char** argv)
{
    qInstallMessageHandler(quiet_about_offscreen_limits);
    testing::InitGoogleTest(&argc, argv);
    start_offscreen_gui();
    return RUN_ALL_TESTS();
}
