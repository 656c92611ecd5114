// The Save on the real widgets: the file it leaves in data/, the blink of
// "Save", and what the user is told when the files cannot be made.

#include "benchmark/profile_save.h"

#include "benchmark/app_globals.h"
#include "benchmark/save_message.h"
#include "benchmark/system_report.h"
#include "platform/gui.h"
#include "platform/gui_testing.h"
#include "profile/cipher.h"
#include "profile/profile_name.h"
#include "profile/result_profile.h"
#include "profile/save_files.h"
#include "tests/benchmark/profile_window_fixture.h"
#include "tests/support/sample_profiles.h"
#include "tests/support/window_script.h"

#include <gtest/gtest.h>

#include <QLabel>
#include <QLineEdit>
#include <QTest>

#include <cstdint>
#include <filesystem>
#include <string>
#include <vector>

namespace fs = std::filesystem;

namespace {

// Title of the window shown when a Save fails: the failure test finds that window by it, and the
// message cases expect it as the window's first label.
constexpr const char* save_failed_title = "Save Failed";

// Lists the names directly inside folder without descending. The order is whatever the directory
// gives, so a comparison with a vector holds regardless of order only when one entry is expected.
// A missing folder makes directory_iterator throw.
std::vector<std::string> files_in(const fs::path& folder)
{
    std::vector<std::string> names;
    for (const auto& entry : fs::directory_iterator(folder))
        names.push_back(entry.path().filename().string());
    return names;
}

/// The file cut at each CR LF; a trailing piece without CR LF is kept too.
std::vector<std::string> crlf_lines(const std::string& bytes, bool& ends_with_crlf)
{
    std::vector<std::string> lines;
    std::size_t start = 0;
    // Each search starts just past the previous CR LF; for "a\r\nb\r\n" the lines are "a" and "b",
    // and start ends at 6.
    for (std::size_t at = bytes.find("\r\n"); at != std::string::npos; at = bytes.find("\r\n", start)) {
        lines.push_back(bytes.substr(start, at - start));
        start = at + 2;
    }
    // True when the last CR LF ends the bytes, as in "a\r\nb\r\n" (start 6 equals size 6). An
    // empty input also gives true, with no lines; "a\r\nb" gives false and keeps "b" as a last
    // line.
    ends_with_crlf = start == bytes.size();
    if (!ends_with_crlf)
        lines.push_back(bytes.substr(start));
    return lines;
}

// Builds on profile_window_test, takes a sample run in SetUp, and blanks one report item so an
// empty line is among the saved ones.
class save_test : public profile_window_test {
protected:
    void SetUp() override
    {
        profile_window_test::SetUp();
        take_sample_run();
        // Item 2 of the 13 saved items is now empty, so the first test meets an empty plaintext
        // line; that line is checked only for deciphering back to empty.
        sysinfo_values[2] = ""; // an item the report did not hold
    }

    /// Where a Save of "user1" and "run1" writes, at the fixture's clock.
    const std::string saved_path = saved_profile_path("user1", "run1");
    // The plaintext's path, built from the same base name as the profile; one failure case plants
    // a link here.
    const std::string plaintext_path = profile_base_name("user1", "run1") + profile_plain_extension;
};

} // namespace

TEST_F(save_test, writes_18_enciphered_lines_with_crlf_and_blinks_ok)
{
    // One event waits at each blink; its poll pair must take it.
    clock.during_pause = [](int ms) {
        // Only the 125 ms pause posts a tick; the 250 ms pause posts none. queued_event_count() of
        // zero at the end shows every tick was taken.
        if (ms == 125)
            post_event(TimerTick, main_window);
    };
    // One key per step, so that every key is a notification of its own.
    std::vector<std::function<void()>> typing;
    // which selects the dialog's first or second line edit. key points into a string literal,
    // which lives for the whole program, so the pointer is still good when the step runs later.
    for (auto [which, text] : {std::pair {0, "user1"}, std::pair {1, "run1"}})
        for (const char* key = text; *key; ++key)
            typing.push_back([which, key] {
                QTest::keyClicks(shown_window(name_dialog_title)->findChildren<QLineEdit*>().at(which),
                                 QString(QLatin1Char(*key)));
            });
    typing.push_back([] { click_window_button(shown_window(name_dialog_title), "OK"); });
    // 5 keys for "user1", 4 for "run1" and the OK click make the expected 10 steps.
    std::size_t steps = run_scripted(save_profile, typing);
    EXPECT_EQ(steps, 10u);

    // The data folder holds exactly one entry, the profile, so no plaintext copy remains after a
    // good Save.
    EXPECT_EQ(files_in(folder.path() / "data"), std::vector<std::string> {saved_profile_file_name("user1", "run1")})
        << "the profile alone, no .tmp";
    std::string bytes = folder.read(saved_path);
    bool ends_with_crlf = false;
    std::vector<std::string> raw = crlf_lines(bytes, ends_with_crlf);
    // 13 report items, the time, "8", user name, test name and the checksum make 18 lines.
    ASSERT_EQ(raw.size(), 18u);
    EXPECT_TRUE(ends_with_crlf);

    std::vector<std::string> expected;
    for (int k = 0; k < 13; ++k)
        expected.push_back(sysinfo_values[k]);
    for (const char* line : {"00:01:23:45", "8", "user1", "run1"})
        expected.push_back(line);
    // The checksum is the sum of the unsigned byte values of all 17 lines, written in decimal;
    // "user1" alone adds 117+115+101+114+49 = 496.
    std::int32_t sum = 0;
    std::size_t length = 0;
    for (const auto& line : expected) {
        for (char c : line)
            sum += static_cast<unsigned char>(c);
        length += line.size();
    }
    expected.push_back(std::to_string(sum));
    length += expected.back().size();
    // 18 CR LF pairs add 36 bytes, so every enciphered line must have exactly the length of its
    // plaintext.
    EXPECT_EQ(bytes.size(), length + 36);

    cifratura cipher = cifratura::Create(profile_cipher_seed);
    for (std::size_t i = 0; i < raw.size(); ++i) {
        SCOPED_TRACE(i);
        // Built with an explicit length of 3 so the NUL is part of the set; a plain char*
        // constructor would stop before it.
        EXPECT_EQ(raw[i].find_first_of(std::string("\r\n\0", 3)), std::string::npos);
        EXPECT_EQ(cipher.cifraoff(raw[i]), expected[i]);
        // Lengths are kept on disk, so an empty line stays empty and cannot differ from its
        // plaintext.
        if (!expected[i].empty()) {
            EXPECT_NE(raw[i], expected[i]) << "enciphered on disk";
        }
    }

    // Ten blinks, each a 250 ms pause showing "OK" followed by a 125 ms pause showing "Save": the
    // 20 pauses the other tests count.
    std::vector<std::pair<std::string, int>> blink;
    for (int i = 0; i < 10; ++i) {
        blink.emplace_back("OK", 250);
        blink.emplace_back("Save", 125);
    }
    // Each pause notes the caption it began with: "OK" before 250 ms, "Save" before 125.
    EXPECT_EQ(clock.pauses, blink);
    // After the last blink the button reads "Save" again.
    EXPECT_EQ(gadget_text(save_button), "Save");
    EXPECT_EQ(queued_event_count(), 0u) << "each blink ran a poll pair";
}

TEST_F(save_test, first_save_closed_without_typing_uses_empty_names)
{
    // The close box is the only action, so both names stay empty; indices 15 and 16 are the user
    // and test names.
    run_scripted(save_profile, {[] { press_window_close_box(shown_window(name_dialog_title)); }});
    profile_read_result profile = read_profile(saved_profile_path("", ""));
    EXPECT_TRUE(profile.valid);
    EXPECT_EQ(profile.lines[15], "");
    EXPECT_EQ(profile.lines[16], "");
    // Twenty pauses means all ten blinks ran, just as after a named Save.
    EXPECT_EQ(clock.pauses.size(), 20u) << "the Save went on and blinked";
}

TEST_F(save_test, main_window_close_box_during_the_dialog_saves_and_the_program_goes_on)
{
    // The names are set beforehand, and the script presses the main window's close box while the
    // name dialog is up.
    profile_user_name = "user1";
    profile_test_name = "run1";
    ASSERT_NO_THROW(run_scripted(save_profile, {[] { press_window_close_box(find_window(main_window_title)); }}));
    EXPECT_TRUE(read_profile(saved_path).valid);
    // The main window is still shown, so that close box did not end the program during the Save.
    EXPECT_TRUE(window_shown(main_window));
}

namespace {

// One way the Save's files cannot be made. prepare breaks the folder, and both named_file and
// reason must appear in the failure message.
struct failure_case {
    const char* name;
    std::function<void(const temp_folder&)> prepare;
    std::string named_file;
    std::string reason;
    /// Files that were there before and must be there after, with their bytes.
    std::vector<std::pair<std::string, std::string>> kept;
};

/// The cases for a Save whose profile goes to saved_path, its plaintext
/// first to plaintext_path.
std::vector<failure_case> failure_cases(const std::string& saved_path, const std::string& plaintext_path)
{
    return {
        {"no data folder",
         [](const temp_folder& f) { fs::remove(f.path() / "data"); },
         "Cannot open data", "No such file or directory", {}},
        {"data is a plain file",
         [](const temp_folder& f) {
             fs::remove(f.path() / "data");
             f.write("data", "not a folder");
         },
         "Cannot open data", "Not a directory", {{"data", "not a folder"}}},
        {"data is a link to nothing",
         [](const temp_folder& f) {
             fs::remove(f.path() / "data");
             // The target "elsewhere" is relative to the link and is never created, so the link
             // dangles.
             fs::create_directory_symlink("elsewhere", f.path() / "data");
         },
         "Cannot open data", "No such file or directory", {}},
        {"the profile's name is taken by an earlier profile",
         [saved_path](const temp_folder& f) { f.write(saved_path, "an earlier profile"); },
         saved_path, "File exists", {{saved_path, "an earlier profile"}}},
        {"the profile's name is taken by a folder",
         [saved_path](const temp_folder& f) {
             // A folder takes the profile's name; an unrelated older profile beside it must
             // survive.
             fs::create_directory(f.path() / saved_path);
             f.write("data/older.css", "an older profile");
         },
         saved_path, "File exists", {{"data/older.css", "an older profile"}}},
        {"a link planted at the plaintext's name",
         [plaintext_path](const temp_folder& f) {
             f.write("outside.txt", "not to be written");
             // The link lives in data/, so "../outside.txt" resolves to the file at the folder's
             // root, whose bytes must stay unchanged.
             fs::create_symlink("../outside.txt", f.path() / plaintext_path);
         },
         plaintext_path, "File exists", {{"outside.txt", "not to be written"}}},
        {"a symbolic link planted at the profile's name",
         [saved_path](const temp_folder& f) {
             f.write("outside.txt", "not to be written");
             fs::create_symlink("../outside.txt", f.path() / saved_path);
         },
         saved_path, "File exists", {{"outside.txt", "not to be written"}}},
        {"a hard link planted at the profile's name",
         [saved_path](const temp_folder& f) {
             f.write("outside.txt", "not to be written");
             // A hard link shares the data of outside.txt, so writing through the profile's name
             // would change that file.
             fs::create_hard_link(f.path() / "outside.txt", f.path() / saved_path);
         },
         saved_path, "File exists", {{"outside.txt", "not to be written"}}},
    };
}

} // namespace

TEST_F(save_test, files_that_cannot_be_made_are_reported_without_blink_and_nothing_is_lost)
{
    // Each case gets a fresh temp_folder, and the pauses are cleared so "no blink" is judged for
    // that case alone.
    for (const failure_case& c : failure_cases(saved_path, plaintext_path)) {
        SCOPED_TRACE(c.name);
        temp_folder place;
        c.prepare(place);
        clock.pauses.clear();
        profile_user_name = "user1";
        profile_test_name = "run1";
        std::string message;
        // The steps are: close the name dialog (the names are preset), read the failure labels and
        // press that window's close box, press the main window's close box, then click OK. Neither
        // close box may dismiss the message.
        std::size_t steps = run_scripted(save_profile, {
            [] { press_window_close_box(shown_window(name_dialog_title)); },
            [&] {
                QWidget* window = shown_window(save_failed_title);
                ASSERT_NE(window, nullptr) << "the user is told";
                for (auto* label : window->findChildren<QLabel*>())
                    message += label->text().toStdString() + "\n";
                press_window_close_box(window);
            },
            [] { press_window_close_box(find_window(main_window_title)); },
            [] {
                EXPECT_NE(shown_window(save_failed_title), nullptr) << "only OK ends the message";
                click_window_button(shown_window(save_failed_title), "OK");
            },
        });
        EXPECT_EQ(steps, 4u);
        EXPECT_NE(message.find(c.named_file), std::string::npos) << message;
        EXPECT_NE(message.find(c.reason), std::string::npos) << message;
        EXPECT_EQ(find_window(save_failed_title), nullptr) << "freed after OK";
        EXPECT_TRUE(clock.pauses.empty()) << "no blink";
        EXPECT_EQ(gadget_text(save_button), "Save");
        for (const auto& [file, bytes] : c.kept)
            EXPECT_EQ(place.read(file), bytes) << file;
        // No plaintext is left; a link planted in the way stays where it was.
        for (const auto& entry : fs::recursive_directory_iterator(place.path())) {
            if (!entry.is_symlink()) {
                EXPECT_NE(entry.path().extension(), ".tmp") << entry.path();
            }
        }
    }
}

TEST_F(save_test, a_linked_data_folder_takes_the_profile_and_blinks)
{
    // data/ kept elsewhere by a link: the profile lands in the link's target.
    temp_folder place;
    fs::remove(place.path() / "data");
    fs::create_directory(place.path() / "elsewhere");
    // The relative target makes data a link to place/elsewhere, which exists here, unlike the
    // dangling-link failure case.
    fs::create_directory_symlink("elsewhere", place.path() / "data");
    profile_user_name = "user1";
    profile_test_name = "run1";
    run_scripted(save_profile, {[] { press_window_close_box(shown_window(name_dialog_title)); }});
    EXPECT_EQ(files_in(place.path() / "elsewhere"), std::vector<std::string> {saved_profile_file_name("user1", "run1")});
    EXPECT_TRUE(read_profile(saved_path).valid);
    EXPECT_EQ(clock.pauses.size(), 20u) << "blinked";
}

TEST_F(save_test, what_is_left_is_told_after_a_complete_profile_and_after_a_failure)
{
    const file_left plaintext {file_left::kind::plaintext, "data/user1_run1.tmp", "Operation not permitted"};
    const file_left other {file_left::kind::other, "data/user1_run1.tmp", "Another file has taken its name"};
    const file_left profile {file_left::kind::unfinished_profile, "data/user1_run1.css", "Operation not permitted"};
    struct case_t {
        profile_save_error error;
        const char* title;
        std::vector<std::string> told;
    };
    // Only a failed removal of a leftover after a complete profile gives "Profile Saved"; a failed
    // create or write gives the failure title. Each left-over file adds one label after the error
    // line.
    const case_t cases[] = {
        {{save_action::remove, plaintext.path, plaintext.reason, {plaintext}}, "Profile Saved",
         {"Profile Saved", "The plain-text copy is left: data/user1_run1.tmp (Operation not permitted)"}},
        {{save_action::remove, other.path, other.reason, {other}}, "Profile Saved",
         {"Profile Saved",
          "Not this Save's file, left as it is: data/user1_run1.tmp (Another file has taken its name)"}},
        {{save_action::create, "data/user1_run1.css", "File exists", {plaintext}}, save_failed_title,
         {save_failed_title, "Cannot create data/user1_run1.css: File exists",
          "The plain-text copy is left: data/user1_run1.tmp (Operation not permitted)"}},
        {{save_action::write, "data/user1_run1.css", "File too large", {profile, plaintext}}, save_failed_title,
         {save_failed_title, "Cannot write data/user1_run1.css: File too large",
          "The unfinished profile is left: data/user1_run1.css (Operation not permitted)",
          "The plain-text copy is left: data/user1_run1.tmp (Operation not permitted)"}},
    };
    for (const case_t& c : cases) {
        // The last expected label names the case in failure output.
        SCOPED_TRACE(c.told.back());
        std::vector<std::string> told;
        run_scripted([&] { show_save_message(c.error); }, {
            [&] {
                QWidget* window = shown_window(c.title);
                ASSERT_NE(window, nullptr);
                // previous starts as a null QRect, which intersects nothing, so the first label
                // passes; after that each label is checked only against the one before it.
                QRect previous;
                for (auto* label : window->findChildren<QLabel*>()) {
                    told.push_back(label->text().toStdString());
                    const QRect on_window(label->mapTo(window, QPoint(0, 0)), label->size());
                    EXPECT_TRUE(window->rect().contains(on_window)) << told.back();
                    EXPECT_FALSE(on_window.intersects(previous)) << told.back();
                    previous = on_window;
                }
                click_window_button(window, "OK");
            },
        });
        EXPECT_EQ(told, c.told);
    }
}
