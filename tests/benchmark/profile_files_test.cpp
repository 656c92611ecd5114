// The profile files the view is given, from the user's side: a Save under
// Latin-1 names that the real "Profile Load" dialog lists and opens with the
// names read back exactly, profiles in folders named in other scripts,
// chosen files that are no regular files, and names at and past the line
// bound.

#include "benchmark/profile_save.h"
#include "benchmark/profile_view.h"
#include "platform/files.h"
#include "platform/gui.h"
#include "platform/gui_seams.h"
#include "profile/save_files.h"
#include "tests/benchmark/profile_window_fixture.h"
#include "tests/profile/enciphered_file.h"
#include "tests/support/detail_window_texts.h"
#include "tests/support/file_dialog_user.h"
#include "tests/support/hang_watchdog.h"
#include "tests/support/non_regular_files.h"
#include "tests/support/other_script_folders.h"
#include "tests/support/sample_profiles.h"
#include "tests/support/window_script.h"

#include <gtest/gtest.h>

#include <QFileDialog>
#include <QLineEdit>

#include <filesystem>
#include <string>
#include <vector>

namespace fs = std::filesystem;

namespace {

// Title of the message window raised for a rejected profile; the tests check that it is absent for
// a good file and click its OK for a bad one.
constexpr const char* invalid_title = "Invalid Profile";
constexpr const char* titled_view_prefix = "Zendaric View  -  Test Name  << ";
constexpr const char* titled_view_suffix = " >>";

// Plain concatenation with no trimming, so view_title_for("") gives the empty view's title and
// view_title_for("run1") the filled one; callers must pass the name the view kept, which for
// over-long names is the cut one.
std::string view_title_for(const std::string& test_name)
{
    return titled_view_prefix + test_name + titled_view_suffix;
}

// Lists bare file names of one folder without recursing; the order is whatever directory_iterator
// yields, so an exact vector comparison is only stable when the folder holds a single entry.
std::vector<std::string> names_in(const fs::path& folder)
{
    std::vector<std::string> names;
    for (const auto& entry : fs::directory_iterator(folder))
        names.push_back(entry.path().filename().string());
    return names;
}

// Empty subclass, so these tests get their own suite name while sharing the window fixture's setup
// and teardown.
class profile_files : public profile_window_test {};

} // namespace

TEST_F(profile_files, a_save_under_latin1_names_is_listed_by_the_real_dialog_and_opens_with_the_names_exact)
{
    // Fills the system values, time and cores the Save writes, so the read-back can be compared
    // with sample_profile_lines for the same names.
    take_sample_run();
    const std::string user = "caf\xE9";
    const std::string test = "\xFC" "ber";

    // The user types each letter, the accented ones too, then presses "OK".
    std::vector<std::function<void()>> typing;
    // Field 0 of the name dialog takes the user name and field 1 the test name. Each byte becomes
    // one step that looks the dialog up again and types it through QChar::fromLatin1, so a byte
    // above 0x7F arrives as one Latin-1 character, not as a multi-byte sequence.
    for (auto [which, name] : {std::pair {0, user}, std::pair {1, test}})
        for (char key : name)
            typing.push_back([which, key] {
                type_keys(shown_window(name_dialog_title)->findChildren<QLineEdit*>().at(which),
                          QString(QChar::fromLatin1(key)));
            });
    typing.push_back([] { click_window_button(shown_window(name_dialog_title), "OK"); });
    run_scripted(save_profile, typing);

    // The Save must leave exactly one file in data/, under the name saved_profile_file_name
    // derives from both names.
    const std::string file_name = saved_profile_file_name(user, test);
    EXPECT_EQ(names_in(folder.path() / "data"), std::vector<std::string> {file_name});

    bool listed = false;
    // listed is only set inside the dialog hook, so a false value covers both a dialog that never
    // opened and one that did not list the file.
    when_file_dialog_opens([&](QFileDialog& dialog) { listed = open_listed(dialog, QString::fromUtf8(file_name)); });
    const std::string title = view_title_for(test);
    std::vector<std::string> shown;
    // With the view up, no rejection message may be shown; the texts are captured before the close
    // box ends view_profile.
    ASSERT_NO_THROW(run_scripted(view_profile, {[&] {
        EXPECT_EQ(shown_window(invalid_title), nullptr);
        shown = view_texts(title);
        press_window_close_box(shown_window(title));
    }}));
    EXPECT_TRUE(listed) << "the dialog lists the saved profile";
    EXPECT_EQ(shown, expected_detail_texts(sample_profile_lines(user, test, sample_cores)))
        << "the user name read back exactly, the test name in the title";
}

TEST_F(profile_files, a_profile_in_a_folder_named_in_another_script_opens_by_its_typed_path)
{
    const std::vector<std::string> lines = sample_profile_lines("user1", "run1", sample_cores);
    // Each case enters its own folder under the temporary folder, saves by a relative base and
    // hands the dialog the typed path, so the path is resolved against that current folder.
    for (const auto& c : other_script_folder_cases) {
        SCOPED_TRACE(c.name);
        c.enter_under(folder.path());
        // A false return is the success this test relies on; otherwise no file would exist for the
        // dialog to open.
        ASSERT_FALSE(save_profile_files(c.profile_base(), lines));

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
        EXPECT_EQ(shown, expected_detail_texts(lines));
        // Going back to the temporary folder keeps the next case's enter_under and relative paths
        // from landing inside the previous case's folder.
        fs::current_path(folder.path());
    }
}

namespace {

// Parameterised over non_regular_cases; each case makes one kind of non-regular file at
// data/special.css.
class chosen_non_regular_file : public profile_files, public ::testing::WithParamInterface<non_regular_case> {};

} // namespace

TEST_P(chosen_non_regular_file, reads_at_once_as_an_invalid_profile)
{
    // Stops the test if the special file could not be made, since the rest would then only
    // exercise a missing file.
    ASSERT_NO_FATAL_FAILURE(make_non_regular_file(GetParam().kind, "data/special.css"));
    // The file request is answered with this path without any dialog; its three string arguments
    // are ignored.
    replace_request_file([](const std::string&, const std::string&, const std::string&) {
        return std::string("data/special.css");
    });
    const std::string empty_title = view_title_for("");
    std::size_t steps = 0;
    hang_watchdog watchdog("the profile view");
    ASSERT_NO_THROW(steps = run_scripted(view_profile, {
                        [] { click_window_button(shown_window(invalid_title), "OK"); },
                        [&] {
                            EXPECT_EQ(view_texts(empty_title), empty_detail_texts());
                            press_window_close_box(shown_window(empty_title));
                        },
                    }));
    // Exactly two steps, the rejection's OK and the empty view's close box; any other count means
    // a window appeared or stayed that should not have.
    EXPECT_EQ(steps, 2u);
}

INSTANTIATE_TEST_SUITE_P(kinds, chosen_non_regular_file, ::testing::ValuesIn(non_regular_cases), non_regular_case_name);

TEST_F(profile_files, the_real_dialog_neither_lists_nor_opens_a_file_that_is_not_regular)
{
    // Beside a sound profile, every kind but the folder (which the dialog
    // opens as a folder) under a profile's name.
    ASSERT_FALSE(save_profile_files("data/sound", sample_profile_lines("user1", "run1", sample_cores)));
    std::vector<QString> names;
    for (const non_regular_case& c : non_regular_cases) {
        if (c.kind == non_regular_kind::folder)
            continue;
        // The same text names the file on disk and is kept as a QString for the dialog checks
        // below.
        names.push_back(QString::fromLatin1(c.name) + QStringLiteral(".css"));
        ASSERT_NO_FATAL_FAILURE(make_non_regular_file(c.kind, "data/" + names.back().toStdString()));
    }
    bool looked = false;
    // The listing must hold sound.css alone, and Open must be disabled for every special name yet
    // enabled for sound.css, which shows the check is made per file rather than on a dead button.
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
        EXPECT_EQ(view_texts(empty_title), empty_detail_texts());
        press_window_close_box(shown_window(empty_title));
    }}));
    // Only the dialog hook sets looked, so this confirms the expectations inside the hook were
    // actually reached.
    EXPECT_TRUE(looked) << "the dialog read its folder";
}

TEST_F(profile_files, names_at_the_line_bound_open_and_one_character_more_is_an_invalid_profile)
{
    // Two rounds: names of exactly line_length_limit characters, which must open, and names one
    // character longer, which must be rejected; each round rewrites data/long.css.
    for (const std::size_t length : {line_length_limit, line_length_limit + 1}) {
        SCOPED_TRACE(length);
        const std::string user(length, 'u');
        const std::string test(length, 't');
        // The checksum adds up what the reader keeps of the names, as a
        // crafted file could; past the bound the profile is invalid all the
        // same, and the title shows the cut test name.
        folder.write("data/long.css", enciphered_file(sample_profile_lines_with_long_names(user, test, sample_cores)));
        replace_request_file([](const std::string&, const std::string&, const std::string&) {
            return std::string("data/long.css");
        });
        // Only the first round is valid; in the second a rejection message comes first and needs
        // its OK before the view step.
        const bool valid = length <= line_length_limit;
        // Both rounds expect the test name cut to line_length_limit, so with a limit N the second
        // round's N+1 't's show as N in the title.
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
        // The row count is asserted first so that the index below is in range.
        ASSERT_EQ(shown.size(), detail_text_count);
        // When valid, the User Name field shows at most text_field_capacity characters of the
        // name; after a rejection it is empty.
        EXPECT_EQ(shown[detail_user_row], valid ? user.substr(0, text_field_capacity) : "") << "the User Name field";
    }
}
