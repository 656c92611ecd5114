#pragma once
// The whole start-up of zendaric on the offscreen platform, on a fake clock
// in a folder of its own: a test prepares the folder and the opener, starts
// the program, looks at the state in which the event loop is entered, and
// the main window's close box ends the program.

#include "benchmark/app_globals.h"
#include "benchmark/startup.h"
#include "benchmark/system_report.h"
#include "platform/gui_testing.h"
#include "platform/program.h"
#include "platform/shell.h"
#include "sysinfo/sysinfo_items.h"
#include "tests/benchmark/system_report_checks.h"
#include "tests/support/fake_clock.h"
#include "tests/support/hang_watchdog.h"
#include "tests/support/temp_folder.h"
#include "tests/support/window_script.h"

#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

class start_up_test : public ::testing::Test {
protected:
    void SetUp() override { clear_import(); }

    void TearDown() override
    {
        set_idle_hook({});
        replace_open_url({});
        replace_end_program({});
        free_gadget(monitor_timer);
        free_gadget(verify_window);
        free_gadget(main_window);
    }

    /// Starts the program; once it waits for the user, inspect runs and the
    /// main window's close box is pressed. Fails when the loop is not reached.
    void start_up(const std::function<void()>& inspect)
    {
        end_program_by_throwing();
        bool reached = false;
        set_idle_hook([&] {
            if (reached)
                return;
            reached = true;
            EXPECT_EQ(window_title(main_window), "Zendaric V3.1.0");
            EXPECT_TRUE(window_shown(main_window));
            inspect();
            press_close_box(main_window);
        });
        hang_watchdog watchdog("zendaric's start-up");
        EXPECT_THROW(run_benchmark_app(), program_ended);
        EXPECT_TRUE(reached) << "the event loop was never reached";
    }

    /// The info area shows 13 empty lines, and every item is empty.
    static void expect_no_items_shown()
    {
        EXPECT_EQ(gadget_text(info_area), std::string(sysinfo_item_count, '\r'));
        for (int k = 0; k < sysinfo_item_count; ++k)
            EXPECT_EQ(sysinfo_values[static_cast<std::size_t>(k)], "") << k;
    }

    /// The reporter was started and the probes went on to the wait's limit.
    void expect_waited_to_the_limit() const
    {
        std::vector<int> waits {reporter_start_pause_ms};
        waits.insert(waits.end(), report_wait_limit_ms / probe_pause_ms, probe_pause_ms);
        EXPECT_EQ(clock.delays, waits);
    }

    temp_folder folder;
    fake_clock clock;
};
