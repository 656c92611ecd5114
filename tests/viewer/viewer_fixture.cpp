/*
 * Supplies the profile helpers and the viewer_test fixture behind the viewer's tests.
 * profile_lines_of builds checksummed profile lines, and save_profile_as writes them through the
 * Save's file steps. SetUp swaps the program's end for an exception and the file dialog for a
 * queue of answers, then starts the viewer. run_viewer adds a final press of the main close box
 * and runs the script in the viewer's event loop, expecting exactly one end. TearDown clears the
 * hooks, frees every window and resets the viewer's global slot state so the next test starts
 * fresh.
 */
#include "tests/viewer/viewer_fixture.h"

#include "platform/gui_testing.h"
#include "platform/program.h"
#include "profile/result_profile.h"
#include "profile/save_files.h"
#include "tests/support/detail_window_texts.h"
#include "tests/support/drain_events.h"
#include "tests/support/window_script.h"
#include "viewer/event_loop.h"
#include "viewer/main_window.h"
#include "viewer/viewer_state.h"

#include <filesystem>

namespace {

constexpr const char* invalid_profile_title = "Invalid Profile";

} // namespace

std::vector<std::string> profile_lines_of(const std::string& elapsed, const std::string& cores,
                                          const std::string& user, const std::string& test)
{
    // The vector is sized to the whole profile. Slots not set below, other than the system values,
    // stay empty.
    std::vector<std::string> lines(profile_line_count);
    for (int i = 0; i < profile_sysinfo_lines; ++i)
        lines[i] = user + " item " + std::to_string(i);
    lines[profile_line::elapsed_time] = elapsed;
    lines[profile_line::test_cores] = cores;
    lines[profile_line::user_name] = user;
    lines[profile_line::test_name] = test;
    // The checksum is computed last, over all the other lines already in place; changing any line
    // afterwards makes it mismatch.
    lines[profile_line::profile_checksum] = profile_checksum_text(lines);
    return lines;
}

std::vector<std::string> with_bad_checksum(std::vector<std::string> lines)
{
    // A leading zero is enough: the check compares text, not numbers.
    lines[profile_line::profile_checksum] = "0" + lines[profile_line::profile_checksum];
    return lines;
}

std::string save_profile_as(const std::string& name, const std::vector<std::string>& lines)
{
    const std::string base = "data/" + name;
    // A test may write a profile of the same name anew, which a Save refuses.
    std::filesystem::remove(base + profile_extension);
    const auto error = save_profile_files(base, lines);
    // gtest evaluates the streamed message only on failure, so error is dereferenced only when it
    // holds an error; the path is returned either way.
    EXPECT_FALSE(error) << error->text();
    return base + profile_extension;
}

bool invalid_profile_shown()
{
    return shown_window(invalid_profile_title) != nullptr;
}

void press_invalid_profile_ok()
{
    click_window_button(shown_window(invalid_profile_title), "OK");
}

std::vector<std::string> detail_texts(int k)
{
    return detail_window_texts(gadget_widget(detail_windows[k]));
}

std::vector<std::string> row_texts(int k)
{
    return {gadget_text(time_label[k]), gadget_text(cores_label[k]), gadget_text(user_label[k]),
            gadget_text(test_name_label[k])};
}

void viewer_test::SetUp()
{
    // A fixed local time, so the names a Save derives from the clock are the same on every run.
    clock.local = calendar_time(2010, 2, 5, 14, 7, 9);
    // Records the detail windows' visibility before throwing. The throw is what unwinds the
    // script's event loop back into run_viewer.
    replace_end_program([this] {
        ++end_calls;
        detail_shown_at_end.clear();
        for (int k = 1; k <= slot_count; ++k)
            detail_shown_at_end.push_back(window_shown(detail_windows[k]));
        throw program_ended {};
    });
    replace_request_file([this](const std::string& title, const std::string& filter, const std::string& initial) {
        dialog_requests.push_back({title, filter, initial});
        // When the queue is empty the dialog answers "", which the viewer takes as a cancel.
        if (dialog_answers.empty())
            return std::string();
        std::string answer = dialog_answers.front();
        dialog_answers.pop_front();
        return answer;
    });
    start_viewer();
    // Lets the new window settle before a test inspects its gadgets.
    drain_events();
}

void viewer_test::TearDown()
{
    // The hooks are removed first, so nothing freed below can reach the lambdas that capture this
    // fixture.
    set_idle_hook({});
    replace_request_file({});
    replace_end_program({});
    for (int k = 1; k <= slot_count; ++k) {
        // The slot globals outlive the fixture, so each one is reset to its start value.
        free_gadget(detail_windows[k]);
        detail_windows[k] = nullptr;
        detail_open[k] = 0;
        slot_file_names[k] = "";
        slot_test_names[k] = "";
    }
    free_gadget(compare_window);
    compare_window = nullptr;
    current_slot = 0;
    slot_score = 0;
    drain_events();
}

void viewer_test::run_viewer(std::vector<step> steps)
{
    bool close_pressed = false;
    // Always the last step. close_pressed shows whether the script got this far before the program
    // ended.
    steps.push_back([&] {
        close_pressed = true;
        press_close_box(compare_window);
    });
    const int ends_before = end_calls;
    try {
        // program_ended is the expected exit. script_ran_out means the close box left the loop
        // running.
        run_scripted(viewer_event_loop, std::move(steps));
    } catch (const program_ended&) {
    } catch (const script_ran_out&) {
        ADD_FAILURE() << "the main window's close box did not end the program";
    }
    EXPECT_TRUE(close_pressed) << "the program ended before the script did";
    // Exactly one end per run, counted from the value before this run.
    EXPECT_EQ(end_calls, ends_before + 1);
}

void viewer_test::load(int k, const std::string& path)
{
    // The answer is queued before the click, because the click's dialog takes it from the queue.
    dialog_answers.push_back(path);
    click_gadget(load_button[k]);
}

void viewer_test::display(int k)
{
    click_gadget(display_check[k]);
}
