#pragma once
// A user at the real file-open dialog that request_file shows: waits for it
// to come up inside the code under test, looks at what its list shows,
// chooses a listed file or types a name into its file-name box and opens
// it. Whatever the test does with it, the dialog is closed afterwards, so
// that no test can stay in its modal loop.

#include <QString>
#include <QStringList>

#include <functional>

class QFileDialog;

/// Runs act inside the modal loop of the next file dialog that opens; a
/// dialog that act leaves open is cancelled. Fails the test when none opens.
void when_file_dialog_opens(std::function<void(QFileDialog&)> act);

/// True once the dialog's list shows name in its folder; false when it has
/// not within a bounded wait for the folder to be read.
bool dialog_lists(QFileDialog& dialog, const QString& name);

/// The names the dialog's list shows now.
QStringList listed_names(QFileDialog& dialog);

/// Clicks name in the dialog's list, then "Open"; false when it is not listed.
bool open_listed(QFileDialog& dialog, const QString& name);

/// Types text key by key into the file-name box, over what it held; true
/// when the dialog then offers "Open".
bool open_enabled_for(QFileDialog& dialog, const QString& text);

/// Once the dialog lists the first part of text (up to a "/"), types text
/// into the file-name box and clicks "Open"; false when that part is not
/// listed or "Open" stays disabled.
bool open_typed(QFileDialog& dialog, const QString& text);
