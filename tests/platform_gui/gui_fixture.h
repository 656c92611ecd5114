#pragma once
// A fixture for the toolkit's tests: starts each test with an empty event
// queue and frees what the test created, so tests do not see each other's
// windows, timers, hooks or events.

#include "platform/gui.h"
#include "platform/gui_seams.h"
#include "tests/support/drain_events.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

class gui_test : public testing::Test {
protected:
    void SetUp() override { drain_events(); }

    void TearDown() override
    {
        for (gadget g : owned)
            free_gadget(g);
        set_idle_hook({});
        replace_request_file({});
        drain_events();
    }

    /// A window freed after the test; shown unless the style hides it.
    gadget make_window(int w = 300, int h = 200, int style = window_title_bar, const std::string& title = "test")
    {
        return own(create_window(title, 20, 20, w, h, nullptr, style));
    }

    gadget own(gadget g)
    {
        owned.push_back(g);
        return g;
    }

    std::vector<gadget> owned;
};
