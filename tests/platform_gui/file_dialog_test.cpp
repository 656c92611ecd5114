// The file-open dialog: its filters, start folder and modes, its results, the
// working directory it leaves alone, and its replacement in tests.

#include "tests/platform_gui/gui_fixture.h"

#include "tests/support/temp_folder.h"

#include <QApplication>
#include <QDir>
#include <QFileDialog>
#include <QMessageBox>
#include <QTimer>

#include <filesystem>
#include <functional>

namespace {

using file_dialog = gui_test;

/// Runs request_file with the real dialog and acts on it once it is up.
std::string run_dialog(const std::function<void(QFileDialog&)>& act)
{
    // The single shot fires inside the dialog's modal loop, once the dialog is the active modal
    // widget, so act can inspect it and close it. request_file returns only after act accepts or
    // rejects.
    QTimer::singleShot(0, [act] {
        auto* dialog = qobject_cast<QFileDialog*>(QApplication::activeModalWidget());
        ASSERT_NE(dialog, nullptr);
        act(*dialog);
    });
    // The filter is name:pattern pairs joined by ';'; the test below expects "DB file:css" to
    // become "DB file (*.css)". The folder is relative and ends in a backslash.
    return request_file("Profile Load", "DB file:css;All Files:*", 0, "data\\");
}

// The relative "data\\" must be found under the temp folder. The working directory must still be
// that folder after the dialog closes.
TEST_F(file_dialog, opens_modal_in_the_given_folder_with_the_given_filters)
{
    temp_folder folder;
    folder.write("data/a.css", "x");
    const std::string chosen = run_dialog([&](QFileDialog& dialog) {
        EXPECT_EQ(dialog.windowTitle(), QStringLiteral("Profile Load"));
        EXPECT_EQ(dialog.nameFilters(), (QStringList{"DB file (*.css)", "All Files (*)"}));
        EXPECT_EQ(dialog.directory().canonicalPath(), QDir(QString::fromStdString((folder.path() / "data").string())).canonicalPath());
        EXPECT_EQ(dialog.fileMode(), QFileDialog::ExistingFile);
        EXPECT_EQ(dialog.acceptMode(), QFileDialog::AcceptOpen);
        EXPECT_TRUE(dialog.testOption(QFileDialog::DontUseNativeDialog));
        EXPECT_TRUE(dialog.isModal());
        dialog.selectFile(QStringLiteral("a.css"));
        // QFileDialog declares its accept override protected, so it is called through the public
        // QDialog::accept; the virtual call still reaches the file dialog's check.
        static_cast<QDialog&>(dialog).accept();
    });
    EXPECT_TRUE(std::filesystem::equivalent(chosen, folder.path() / "data" / "a.css"));
    EXPECT_EQ(std::filesystem::current_path(), folder.path());
}

TEST_F(file_dialog, cancel_gives_the_empty_text)
{
    temp_folder folder;
    EXPECT_EQ(run_dialog([](QFileDialog& dialog) { dialog.reject(); }), "");
    EXPECT_EQ(std::filesystem::current_path(), folder.path());
}

// The dialog accepts only existing files. Accepting a missing name raises a message box, which the
// nested single shot dismisses; the dialog then stays up until it is rejected, which gives "".
TEST_F(file_dialog, a_file_that_does_not_exist_cannot_be_chosen)
{
    temp_folder folder;
    bool told = false;
    const std::string chosen = run_dialog([&](QFileDialog& dialog) {
        // The dialog says the file is not there; the user acknowledges.
        QTimer::singleShot(0, [&] {
            auto* box = qobject_cast<QMessageBox*>(QApplication::activeModalWidget());
            told = box != nullptr;
            if (box)
                box->accept();
        });
        dialog.selectFile(QStringLiteral("missing.css"));
        static_cast<QDialog&>(dialog).accept();
        // accept returns only after the message box's own loop has ended, so the inner single shot
        // has already run by this point.
        EXPECT_TRUE(dialog.isVisible());
        dialog.reject();
    });
    EXPECT_TRUE(told);
    EXPECT_EQ(chosen, "");
}

// The replacement receives title, filter and folder unchanged, but not the mode argument. TearDown
// of the fixture clears the replacement.
TEST_F(file_dialog, a_test_can_replace_it)
{
    std::string seen;
    replace_request_file([&](const std::string& title, const std::string& filter, const std::string& folder) {
        seen = title + "|" + filter + "|" + folder;
        return std::string("data/x.css");
    });
    EXPECT_EQ(request_file("Profile Load", "DB file:css;All Files:*", 0, "data\\"), "data/x.css");
    EXPECT_EQ(seen, "Profile Load|DB file:css;All Files:*|data\\");
}

} // namespace
