#pragma once
// A fixture for the viewer's tests: a fresh viewer window in a temporary
// folder, a clock at 5 Feb 2010 14:07:09 for the names a Save gives, the
// file dialog answered from a list, the program's end turned into an
// exception and the event loop driven by a script of user actions.
// Each step runs when the queue has run dry, in whatever loop is waiting then
// (the viewer's own or the "Invalid Profile" message's).

#include "platform/gui.h"
#include "tests/support/fake_clock.h"
#include "tests/support/sample_profiles.h"
#include "tests/support/temp_folder.h"

#include <gtest/gtest.h>

#include <deque>
#include <functional>
#include <string>
#include <vector>

class QWidget;

struct file_request {
    std::string title;
    std::string filter;
    std::string initial_folder;
};

/// Lines of a profile with a matching checksum: the 13 system values
/// "<user> item <i>", then time, cores, user and test name.
std::vector<std::string> profile_lines_of(const std::string& elapsed, const std::string& cores,
                                          const std::string& user, const std::string& test);
/// The lines with their checksum line made wrong.
std::vector<std::string> with_bad_checksum(std::vector<std::string> lines);
/// Writes the lines through the Save's file steps as data/<name>.css; gives that path.
std::string save_profile_as(const std::string& name, const std::vector<std::string>& lines);

/// True while an "Invalid Profile" message is on screen.
bool invalid_profile_shown();
/// Clicks "OK" of the "Invalid Profile" message on screen.
void press_invalid_profile_ok();

/// What slot k's detail window shows (detail_window_texts).
std::vector<std::string> detail_texts(int k);
/// The four labels of row k: time, cores, user, test name.
std::vector<std::string> row_texts(int k);

class viewer_test : public testing::Test {
protected:
    using step = std::function<void()>;

    void SetUp() override;
    void TearDown() override;

    /// Runs the viewer's event loop through the steps; then presses the main
    /// window's close box, which must end the program.
    void run_viewer(std::vector<step> steps);

    /// A Load of slot k whose dialog answers path ("" cancels).
    void load(int k, const std::string& path);
    void display(int k);

    temp_folder folder;
    fake_clock clock;
    /// The dialog's answers, taken in order; "" (cancel) when none is left.
    std::deque<std::string> dialog_answers;
    std::vector<file_request> dialog_requests;
    /// How often the program was ended, and whether the detail windows of
    /// slots 1..6 were on screen at the last end.
    int end_calls = 0;
    std::vector<bool> detail_shown_at_end;
};
