#pragma once
// A fixture for the Save and the view on the real widgets: a stand-in main
// window with its "Save" button, font_clock, the pictures, a temporary
// folder with data/, a clock fixed at 5 Feb 2010 14:07:09 that records each
// pause with the "Save" caption it found, and a program end that throws.

#include "benchmark/app_globals.h"
#include "platform/gui.h"
#include "tests/support/fake_clock.h"
#include "tests/support/temp_folder.h"
#include "tests/support/window_script.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <functional>
#include <string>
#include <utility>
#include <vector>

/// A fake clock at 5 Feb 2010 14:07:09 whose pauses also note the caption
/// of save_button when they began, and may act (post an event) while the
/// thread sleeps.
class caption_clock final : public fake_clock {
public:
    caption_clock();

    void delay_ms(int ms) override;

    std::vector<std::pair<std::string, int>> pauses;
    std::function<void(int ms)> during_pause;
};

/// What the shown profile view of that title shows (detail_window_texts);
/// none when no such view is shown.
std::vector<std::string> view_texts(const std::string& title);

class profile_window_test : public testing::Test {
protected:
    static void SetUpTestSuite();
    void SetUp() override;
    /// Also empties the system values a test gave the Save.
    void TearDown() override;

    /// Gives the Save the run of sample_profile_lines(user, test,
    /// sample_cores): the sample system values, time and cores.
    static void take_sample_run();
    static constexpr std::int32_t sample_cores = 8;

    temp_folder folder;
    caption_clock clock;
};

inline constexpr const char* name_dialog_title = "User Name And Test Name ( Min. 4 + 4 characters )";
inline constexpr const char* main_window_title = "Zendaric V3.1.0";
