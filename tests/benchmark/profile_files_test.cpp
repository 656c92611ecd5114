// The profile files the view is given, from the user's side: a Save under
// Latin-1 names that the real "Profile Load" dialog lists and opens with the
// names read back exactly, profiles in folders named in other scripts,
// chosen files that are no regular files, and names at and past the line
// bound.

#include "benchmark/profile_save.h"
#include "benchmark/profile_view.h"
#include "benchmark/run_state.h"
#include "benchmark/system_report.h"
#include "platform/files.h"
#include "platform/gui.h"
#include "platform/gui_seams.h"
#include "profile/result_profile.h"
#include "profile/save_files.h"
#include "tests/benchmark/profile_window_fixture.h"
#include "tests/profile/enciphered_file.h"
#include "tests/support/file_dialog_user.h"
#include "tests/support/hang_watchdog.h"
#include "tests/support/non_regular_files.h"
#include "tests/support/window_script.h"

#include <gtest/gtest.h>

#include <QFileDialog>
#include <QLineEdit>

#include <array>
#include <filesystem>
#include <string>
#include <vector>

namespace fs = std::filesystem;

namespace {

constexpr const char* invalid_title = "Invalid Profile";
constexpr const char* titled_view_prefix = "Zendaric View  -  Test Name  << ";
constexpr const char* titled_view_suffix = " >>";
// A one-line text field holds at most this many characters, as many as a
// name field takes; a longer line shows its beginning.
constexpr std::size_t text_field_capacity = 32767;

std::string view_title_for(const std::string& test_name)
{
    return titled_view_prefix + test_name + titled_view_suffix;
}

/// The texts of the view's 15 fields and its time field, as Latin-1 bytes.
std::vector<std::string> view_texts(const std::string& title)
{
    std::vector<std::string> texts;
    if (QWidget* view = shown_window(title))
        for (QLineEdit* field : view->findChildren<QLineEdit*>())
            texts.push_back(field->text().toLatin1().toStdString());
    return texts;
}

/// What the view shows for these profile lines: lines 0..12, 14, 15, then 13.
std::vector<std::string> shown_texts(const std::vector<std::string>& lines)
{
    std::vector<std::string> texts(lines.begin(), lines.begin() + profile_sysinfo_lines);
    texts.push_back(lines[profile_line::test_cores]);
    texts.push_back(lines[profile_line::user_name]);
    texts.push_back(lines[profile_line::elapsed_time]);
    return texts;
}

/// A profile's lines under these names: the values "value 0".."value 12",
/// a run of 1 min 23.45 s on 8 cores.
std::vector<std::string> profile_lines_named(const std::string& user, const std::string& test)
{
    std::array<std::string, profile_sysinfo_lines> values;
    for (int k = 0; k < profile_sysinfo_lines; ++k)
        values[static_cast<std::size_t>(k)] = "value " + std::to_string(k);
    return build_profile_lines(values, 83450, 8, user, test);
}

std::vector<std::string> names_in(const fs::path& folder)
{
    std::vector<std::string> names;
    for (const auto& entry : fs::directory_iterator(folder))
        names.push_back(entry.path().filename().string());
    return names;
}

class profile_files : public profile_window_test {
protected:
    void TearDown() override
    {
        for (auto& value : sysinfo_values)
            value.clear();
        profile_window_test::TearDown();
    }
};

} // namespace

TEST_F(profile_files, a_save_under_latin1_names_is_listed_by_the_real_dialog_and_opens_with_the_names_exact)
{
    // What profile_lines_named holds.
    for (int k = 0; k < profile_sysinfo_lines; ++k)
        sysinfo_values[static_cast<std::size_t>(k)] = "value " + std::to_string(k);
    elapsed_ms = 83450;
    last_test_cores = 8;
    const std::string user = "caf\xE9";
    const std::string test = "\xFC" "ber";

    // The user types each letter, the accented ones too, then presses "OK".
    std::vector<std::function<void()>> typing;
    for (auto [which, name] : {std::pair {0, user}, std::pair {1, test}})
        for (char key : name)
            typing.push_back([which, key] {
                type_keys(shown_window(name_dialog_title)->findChildren<QLineEdit*>().at(which),
                          QString(QChar::fromLatin1(key)));
            });
    typing.push_back([] { click_window_button(shown_window(name_dialog_title), "OK"); });
    run_scripted(save_profile, typing);

    // The file name is UTF-8, as this source file is.
    const std::string file_name = "café_über__05 Feb 2010_14_07_09.css";
    EXPECT_EQ(names_in(folder.path() / "data"), std::vector<std::string> {file_name});

    bool listed = false;
    when_file_dialog_opens([&](QFileDialog& dialog) { listed = open_listed(dialog, QString::fromUtf8(file_name)); });
    const std::string title = view_title_for(test);
    std::vector<std::string> shown;
    ASSERT_NO_THROW(run_scripted(view_profile, {[&] {
        EXPECT_EQ(shown_window(invalid_title), nullptr);
        shown = view_texts(title);
        press_window_close_box(shown_window(title));
    }}));
    EXPECT_TRUE(listed) << "the dialog lists the saved profile";
    EXPECT_EQ(shown, shown_texts(profile_lines_named(user, test)))
        << "the user name read back exactly, the test name in the title";
}

TEST_F(profile_files, a_profile_in_a_folder_named_in_another_script_opens_by_its_typed_path)
{
    struct {
        const char* name;
        const char* program_folder;   // the working folder, under the test's folder
        const char* profile_folder;   // where the profile lies, from there
        const char* typed;            // what the user types in the dialog's data folder
    } const cases[] = {
        {"a Cyrillic folder in data", ".", "data/Профили тестов", "Профили тестов/p.css"},
        {"the program in a CJK folder", "基准 测试", "data", "p.css"},
    };
    const std::vector<std::string> lines = profile_lines_named("user1", "run1");
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        const fs::path program = folder.path() / c.program_folder;
        fs::create_directories(program / c.profile_folder);
        fs::current_path(program);
        ASSERT_FALSE(save_profile_files(std::string(c.profile_folder) + "/p", lines));

        bool opened = false;
        when_file_dialog_opens([&](QFileDialog& dialog) { opened = open_typed(dialog, QString::fromUtf8(c.typed)); });
        const std::string title = view_title_for("run1");
        std::vector<std::string> shown;
        ASSERT_NO_THROW(run_scripted(view_profile, {[&] {
            EXPECT_EQ(shown_window(invalid_title), nullptr);
            shown = view_texts(title);
            press_window_close_box(shown_window(title));
        }}));
        EXPECT_TRUE(opened);
        EXPECT_EQ(shown, shown_texts(lines));
        fs::current_path(folder.path());
    }
}

namespace {

class chosen_non_regular_file : public profile_files, public ::testing::WithParamInterface<non_regular_case> {};

} // namespace

TEST_P(chosen_non_regular_file, reads_at_once_as_an_invalid_profile)
{
    ASSERT_NO_FATAL_FAILURE(make_non_regular_file(GetParam().kind, "data/special.css"));
    replace_request_file([](const std::string&, const std::string&, const std::string&) {
        return std::string("data/special.css");
    });
    const std::string empty_title = view_title_for("");
    std::size_t steps = 0;
    hang_watchdog watchdog("the profile view");
    ASSERT_NO_THROW(steps = run_scripted(view_profile, {
                        [] { click_window_button(shown_window(invalid_title), "OK"); },
                        [&] {
                            EXPECT_EQ(view_texts(empty_title), std::vector<std::string>(16));
                            press_window_close_box(shown_window(empty_title));
                        },
                    }));
    EXPECT_EQ(steps, 2u);
}

INSTANTIATE_TEST_SUITE_P(kinds, chosen_non_regular_file, ::testing::ValuesIn(non_regular_cases), non_regular_case_name);

TEST_F(profile_files, the_real_dialog_neither_lists_nor_opens_a_file_that_is_not_regular)
{
    // Beside a sound profile, every kind but the folder (which the dialog
    // opens as a folder) under a profile's name.
    ASSERT_FALSE(save_profile_files("data/sound", profile_lines_named("user1", "run1")));
    std::vector<QString> names;
    for (const non_regular_case& c : non_regular_cases) {
        if (c.kind == non_regular_kind::folder)
            continue;
        names.push_back(QString::fromLatin1(c.name) + QStringLiteral(".css"));
        ASSERT_NO_FATAL_FAILURE(make_non_regular_file(c.kind, "data/" + names.back().toStdString()));
    }
    bool looked = false;
    when_file_dialog_opens([&](QFileDialog& dialog) {
        looked = dialog_lists(dialog, QStringLiteral("sound.css"));
        EXPECT_EQ(listed_names(dialog), QStringList {QStringLiteral("sound.css")});
        for (const QString& name : names)
            EXPECT_FALSE(open_enabled_for(dialog, name)) << name.toStdString() << " can be opened";
        EXPECT_TRUE(open_enabled_for(dialog, QStringLiteral("sound.css")));
    });
    // The dialog is cancelled in the end; the view stays empty.
    const std::string empty_title = view_title_for("");
    hang_watchdog watchdog("the profile view");
    ASSERT_NO_THROW(run_scripted(view_profile, {[&] {
        EXPECT_EQ(view_texts(empty_title), std::vector<std::string>(16));
        press_window_close_box(shown_window(empty_title));
    }}));
    EXPECT_TRUE(looked) << "the dialog read its folder";
}

TEST_F(profile_files, names_at_the_line_bound_open_and_one_character_more_is_an_invalid_profile)
{
    for (const std::size_t length : {line_length_limit, line_length_limit + 1}) {
        SCOPED_TRACE(length);
        const std::string user(length, 'u');
        const std::string test(length, 't');
        // The checksum adds up what the reader keeps of the names, as a
        // crafted file could; past the bound the profile is invalid all the
        // same, and the title shows the cut test name.
        std::vector<std::string> lines =
            profile_lines_named(user.substr(0, line_length_limit), test.substr(0, line_length_limit));
        lines[profile_line::user_name] = user;
        lines[profile_line::test_name] = test;
        folder.write("data/long.css", enciphered_file(lines));
        replace_request_file([](const std::string&, const std::string&, const std::string&) {
            return std::string("data/long.css");
        });
        const bool valid = length <= line_length_limit;
        const std::string title = view_title_for(test.substr(0, line_length_limit));
        std::vector<std::function<void()>> steps;
        if (!valid)
            steps.push_back([] { click_window_button(shown_window(invalid_title), "OK"); });
        std::vector<std::string> shown;
        steps.push_back([&] {
            shown = view_texts(title);
            press_window_close_box(shown_window(title));
        });
        ASSERT_NO_THROW(run_scripted(view_profile, steps));
        ASSERT_EQ(shown.size(), 16u);
        EXPECT_EQ(shown[14], valid ? user.substr(0, text_field_capacity) : "") << "the User Name field";
    }
}
