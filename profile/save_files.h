#pragma once
// The file steps of a Save: the plaintext ".tmp" twin, its enciphered ".css"
// copy and the removal of the twin, all in the one profile folder held open
// for the Save. A step that fails says which file and why, and what was left
// behind, for the message the Save shows; the GUI (name dialog, blink) is
// left to the caller.

#include "platform/files.h"

#include <optional>
#include <span>
#include <string>
#include <vector>

inline constexpr const char* profile_plain_extension = ".tmp";
inline constexpr const char* profile_extension = ".css";
/// How often a ".tmp" that will not go is removed again, and the pause between.
inline constexpr int tmp_remove_attempts = 10;
inline constexpr int tmp_remove_pause_ms = 50;

enum class save_action { create, write, open, read, remove };

/// A file at one of the Save's names that a removal left there, and why.
struct file_left {
    enum class kind {
        /// The Save's own plaintext.
        plaintext,
        /// The Save's own profile, cut off by the failure.
        unfinished_profile,
        /// Another program's file, found where the Save's file was.
        other,
    };
    kind what;
    std::string path;
    std::string reason;

    /// E.g. "The plain-text copy is left: <path> (<reason>)", the path as the
    /// widgets show a file name.
    std::string text() const;
};

struct profile_save_error {
    save_action action;
    std::string path;
    /// The system's text for the cause, e.g. "No such file or directory".
    std::string reason;
    /// What stays at the Save's names after this failure. A failed removal
    /// alone (action remove) comes only after a complete ".css".
    std::vector<file_left> left;

    /// One line of text for a message, e.g. "Cannot create data/a.tmp: No
    /// such file or directory"; the path as the widgets show a file name.
    std::string text() const;
};

/// The folder of a Save, held open from its first step to its last, the
/// names of its two files in it, and the plaintext as it was created, open
/// until it is removed. folder_path names the folder in messages.
struct profile_save_place {
    held_folder dir;
    std::string folder_path;
    std::string tmp_name;
    std::string css_name;
    stream tmp;

    std::string tmp_path() const { return folder_path + "/" + tmp_name; }
    std::string css_path() const { return folder_path + "/" + css_name; }
};

/// Opens the folder of base_name (its part before the last "/") once,
/// following a symbolic link at its name, and names the two files of
/// base_name in it.
std::optional<profile_save_error> open_save_place(const std::string& base_name, profile_save_place& place);

/// Writes the lines as plaintext to the ".tmp", a new file kept open in
/// place: anything already at that name (a file, a link) fails the step and
/// stays as it is. A file that cannot be written completely is removed again.
std::optional<profile_save_error> write_profile_plaintext(profile_save_place& place,
                                                          std::span<const std::string> lines);

/// Reads the ".tmp" back through the descriptor that wrote it and copies it
/// line by line, enciphered, into the ".css", a new file: a profile, link or
/// anything else already at that name fails the step and stays as it is. A
/// ".css" that cannot be written completely is removed again while it is
/// still this Save's file; the ".tmp" is left alone.
std::optional<profile_save_error> encipher_profile_file(profile_save_place& place);

/// Removes the ".tmp" while its name is still the file this Save wrote,
/// trying tmp_remove_attempts times with a pause between; another file at
/// the name stays as it is. Closes the plaintext.
std::optional<profile_save_error> remove_profile_plaintext(profile_save_place& place);

/// The steps for base_name + ".tmp" and base_name + ".css", in the one folder
/// opened at the start, with the signals that end the program held back
/// meanwhile. On any failure the ".tmp" is removed where it can be, and
/// nothing but the two files of this Save is touched.
std::optional<profile_save_error> save_profile_files(const std::string& base_name,
                                                     std::span<const std::string> lines);
