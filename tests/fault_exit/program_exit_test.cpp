// The built windowed programs end with exit code 0 by their own ways: an
// unhandled fault on the GUI thread or on a run's worker thread is reported
// in the "Windows exception" box naming its code, and the program ends once
// the box is accepted; Stop during a run ends the program. A preloaded test
// library (program_driver) plays the user and the fault after start-up.
// Where the toolkit cannot start (no display to open, no platform that
// starts) they end at once with exit status 1 and one line that names why.
// Each program runs from a copy in its own folder, so that the reports and
// data of parallel tests do not meet.

#include "tests/support/child_process.h"
#include "tests/support/temp_folder.h"

#include <gtest/gtest.h>

#include <chrono>
#include <cstdlib>
#include <filesystem>
#include <ostream>
#include <string>
#include <tuple>
#include <vector>

namespace fs = std::filesystem;

namespace {

// Start-up of zendaric alone waits 7.5 s for the system report.
constexpr auto program_deadline = std::chrono::seconds(90);
// Far above the moment a program takes to find that its toolkit cannot
// start: only a program that waits instead of ending meets it.
constexpr auto no_gui_deadline = std::chrono::seconds(20);

const std::string zendaric_title = "Zendaric V3.1.0";
const std::string quorvane_title = "Zendaric Quorvane V0.5.0 ";
// The run button of two cores, so that a second worker runs beside the faulting one.
const std::string two_core_button = "110.789.370";

std::string fault_message(const std::string& code)
{
    return "title: Windows exception\ntext: " + code + "\n";
}

std::vector<std::string> driver_environment(const std::string& action, const std::string& title)
{
    std::vector<std::string> environment =
        inherited_environment({"QT_QPA_PLATFORM=", "LD_PRELOAD=", "ASAN_OPTIONS="});
    environment.emplace_back("QT_QPA_PLATFORM=offscreen");
    environment.emplace_back(std::string("LD_PRELOAD=") + DRIVER_PATH);
    // In a sanitizer build the driver is loaded before the sanitizer's
    // runtime, which that runtime refuses unless told otherwise.
    std::string asan_options = "verify_asan_link_order=0";
    if (const char* given = std::getenv("ASAN_OPTIONS"))
        asan_options = std::string(given) + ":" + asan_options;
    environment.push_back("ASAN_OPTIONS=" + asan_options);
    environment.push_back("DRIVER_ACTION=" + action);
    environment.push_back("DRIVER_TITLE=" + title);
    environment.push_back("DRIVER_BUTTON=" + two_core_button);
    return environment;
}

/// The names in a folder, one per line.
std::string file_names(const fs::path& folder)
{
    std::string names;
    for (const auto& entry : fs::directory_iterator(folder))
        names += entry.path().filename().string() + "\n";
    return names;
}

struct program_case {
    const char* name;
    const char* program;       // built program, copied into the test's folder
    const char* action;        // what the driver does
    const std::string* title;  // the window that marks the end of start-up
    std::string output;        // what the driver prints, the box's text included
    std::vector<std::string> arguments {};   // given to the program, which takes none
};

void PrintTo(const program_case& c, std::ostream* out)
{
    *out << c.name;
}

/// Copies the program and the reporter beside the folder's empty data/.
fs::path install(const temp_folder& folder, const char* program)
{
    const fs::path copy = folder.path() / fs::path(program).filename();
    fs::copy_file(program, copy);
    fs::copy_file(ZORQ5_PATH, folder.path() / fs::path(ZORQ5_PATH).filename());
    return copy;
}

class program_exit : public ::testing::TestWithParam<program_case> {
protected:
    temp_folder folder;
};

TEST_P(program_exit, ends_with_exit_code_zero)
{
    const program_case& c = GetParam();
    std::vector<std::string> command {install(folder, c.program).string()};
    command.insert(command.end(), c.arguments.begin(), c.arguments.end());
    const child_result result = run_child(command, driver_environment(c.action, *c.title), program_deadline);
    EXPECT_FALSE(result.timed_out);
    EXPECT_EQ(result.signal, 0);
    EXPECT_EQ(result.exit_code, 0);
    EXPECT_EQ(result.output, c.output);
    // Nothing is saved at exit.
    EXPECT_EQ(file_names(folder.path() / "data"), "");
}

INSTANTIATE_TEST_SUITE_P(
    programs, program_exit,
    ::testing::Values(
        program_case {"zendaric_fault_on_the_gui_thread", ZENDARIC_PATH, "fault_gui", &zendaric_title,
                      "fault on the GUI thread\n" + fault_message("EXCEPTION_ACCESS_VIOLATION")},
        program_case {"zendaric_fault_on_a_worker_thread", ZENDARIC_PATH, "fault_worker", &zendaric_title,
                      "run started, its first worker faults\n" + fault_message("EXCEPTION_ACCESS_VIOLATION")},
        program_case {"quorvane_fault_on_the_gui_thread", QUORVANE_PATH, "fault_gui", &quorvane_title,
                      "fault on the GUI thread\n" + fault_message("EXCEPTION_ACCESS_VIOLATION")},
        // The report's GUI starts as the program's did, on its platform, not
        // on one the arguments name.
        program_case {"quorvane_fault_after_toolkit_arguments", QUORVANE_PATH, "fault_gui", &quorvane_title,
                      "fault on the GUI thread\n" + fault_message("EXCEPTION_ACCESS_VIOLATION"),
                      {"-platform", "nonesuch"}},
        program_case {"zendaric_stop_during_a_run", ZENDARIC_PATH, "stop", &zendaric_title,
                      "run started\nstop pressed\n"}),
    [](const ::testing::TestParamInfo<program_case>& info) { return std::string(info.param.name); });

struct windowed_program {
    const char* path;   // built program, copied into the test's folder

    std::string name() const { return fs::path(path).filename().string(); }
};

void PrintTo(const windowed_program& p, std::ostream* out)
{
    *out << p.name();
}

struct no_gui_case {
    const char* name;
    std::vector<std::string> environment;   // besides the inherited one without display or platform
    std::string line;                       // what follows "<program>: "
    bool tries_wayland = false;             // Qt tries Wayland, which may start where it is installed
    const char* qt_conf = nullptr;          // Qt's settings file beside the program
};

void PrintTo(const no_gui_case& c, std::ostream* out)
{
    *out << c.name;
}

const std::string display_not_set = "cannot open display: DISPLAY is not set\n";
const std::string no_server = "cannot open display \":4711\"\n";

// Qt's words where its default platform has no plugin.
const std::string no_plugin_installed =
    "cannot start the GUI platform: This application failed to start because no Qt platform plugin could be "
    "initialized. Reinstalling the application may fix this problem.\n";

const no_gui_case no_gui_cases[] = {
    {"display_unset", {}, display_not_set},
    {"display_empty", {"DISPLAY="}, display_not_set},
    {"display_naming_no_server", {"DISPLAY=:4711"}, no_server},
    {"display_naming_a_screen_of_no_server", {"DISPLAY=:4711.3"}, "cannot open display \":4711.3\"\n"},
    // Qt skips a platform it has no plugin for and goes on with X.
    {"platform_list_without_plugin_before_x", {"QT_QPA_PLATFORM=nonesuch;xcb", "DISPLAY=:4711"}, no_server},
    {"wayland_then_x_without_display", {"QT_QPA_PLATFORM=wayland;xcb"}, display_not_set, true},
    // A Wayland session puts Wayland first, then X.
    {"wayland_display_without_x", {"WAYLAND_DISPLAY=wayland-0"}, display_not_set, true},
    // A platform named that does not start: the display is not the cause.
    {"platform_misspelt", {"QT_QPA_PLATFORM=xbc", "DISPLAY=:4711"}, "cannot start the GUI platform \"xbc\"\n"},
    {"platform_misspelt_without_display", {"QT_QPA_PLATFORM=xbc"}, "cannot start the GUI platform \"xbc\"\n"},
    {"platform_wayland_not_installed", {"QT_QPA_PLATFORM=wayland", "DISPLAY=:4711"},
     "cannot start the GUI platform \"wayland\"\n", true},
    {"platform_list_of_none_that_starts", {"QT_QPA_PLATFORM=xbc;wayland"},
     "cannot start the GUI platform \"xbc;wayland\"\n", true},
    // An installation whose plugins folder lacks the platforms.
    {"default_platform_not_installed", {"DISPLAY=:4711"}, no_plugin_installed, false,
     "[Paths]\nPlugins=plugins\n"},
};

/// True when Qt here could start on Wayland.
bool qt_has_wayland_plugin()
{
    std::error_code error;
    for (const auto& entry : fs::directory_iterator(QT_PLATFORM_PLUGINS, error)) {
        if (entry.path().filename().string().find("wayland") != std::string::npos)
            return true;
    }
    return false;
}

class program_without_gui
    : public ::testing::TestWithParam<std::tuple<windowed_program, no_gui_case>> {
protected:
    temp_folder folder;
};

TEST_P(program_without_gui, ends_with_one_line_and_status_one)
{
    const auto& [program, c] = GetParam();
    if (c.tries_wayland && qt_has_wayland_plugin())
        GTEST_SKIP() << "Qt has a Wayland plugin here, which may start";
    // Start-up deletes this report, but only once the GUI has started.
    folder.write("data/system.zorq", "an earlier report\n");
    if (c.qt_conf) {
        folder.write("qt.conf", c.qt_conf);
        fs::create_directory(folder.path() / "plugins");
    }
    std::vector<std::string> environment = inherited_environment(
        {"DISPLAY=", "WAYLAND_DISPLAY=", "XDG_SESSION_TYPE=", "QT_QPA_PLATFORM=", "QT_QPA_PLATFORM_PLUGIN_PATH=",
         "QT_PLUGIN_PATH=", "LD_PRELOAD="});
    environment.insert(environment.end(), c.environment.begin(), c.environment.end());

    const child_result result = run_child({install(folder, program.path).string()}, environment, no_gui_deadline);
    EXPECT_FALSE(result.timed_out);
    EXPECT_EQ(result.signal, 0);
    EXPECT_EQ(result.exit_code, 1);
    EXPECT_EQ(result.output, "");
    EXPECT_EQ(result.errors, program.name() + ": " + c.line);
    EXPECT_EQ(file_names(folder.path() / "data"), "system.zorq\n");
}

INSTANTIATE_TEST_SUITE_P(
    programs, program_without_gui,
    ::testing::Combine(::testing::Values(windowed_program {ZENDARIC_PATH}, windowed_program {QUORVANE_PATH}),
                       ::testing::ValuesIn(no_gui_cases)),
    [](const ::testing::TestParamInfo<program_without_gui::ParamType>& info) {
        return std::get<0>(info.param).name() + "_" + std::get<1>(info.param).name;
    });

} // namespace
