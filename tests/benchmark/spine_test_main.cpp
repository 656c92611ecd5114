// Runs the spine's tests on Qt's offscreen platform unless a display is asked
// for, with the GUI library started and the pictures registered once.

#include "assets/pictures.h"
#include "platform/gui.h"

#include <gtest/gtest.h>

#include <cstdlib>

int main(int argc, char** argv)
{
    setenv("QT_QPA_PLATFORM", "offscreen", 0);
    testing::InitGoogleTest(&argc, argv);
    for (const embedded_picture& p : zendaric_picture_table())
        incbin_register(p.name, p.data, p.size);
    start_gui();
    return RUN_ALL_TESTS();
}
