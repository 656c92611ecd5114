#pragma once
// The file steps of a Save: the plaintext ".tmp" twin, its enciphered ".css"
// copy and the removal of the twin. A step that fails says which file and
// why, for the message the Save shows; the GUI (name dialog, blink) is left
// to the caller.

#include <optional>
#include <span>
#include <string>

inline constexpr const char* profile_plain_extension = ".tmp";
inline constexpr const char* profile_extension = ".css";
/// How often a ".tmp" that will not go is removed again, and the pause between.
inline constexpr int tmp_remove_attempts = 10;
inline constexpr int tmp_remove_pause_ms = 50;

enum class save_action { create, write, open, read, remove };

struct profile_save_error {
    save_action action;
    std::string path;
    /// The system's text for the cause, e.g. "No such file or directory".
    std::string reason;

    /// One line of text for a message, e.g. "Cannot create data/a.tmp: No
    /// such file or directory"; the path as the widgets show a file name.
    std::string text() const;
};

/// Writes the lines as plaintext to tmp_path, a new file: anything already at
/// that name (a file, a link) fails the step and stays as it is. A file that
/// cannot be written completely is removed again.
std::optional<profile_save_error> write_profile_plaintext(const std::string& tmp_path,
                                                          std::span<const std::string> lines);

/// Copies tmp_path line by line, enciphered, into css_path (created or
/// emptied; an existing profile of that name is overwritten, a link at that
/// name is not followed). A ".css" that cannot be written completely is
/// removed again; tmp_path is left alone.
std::optional<profile_save_error> encipher_profile_file(const std::string& tmp_path, const std::string& css_path);

/// Removes tmp_path, trying tmp_remove_attempts times with a pause between.
std::optional<profile_save_error> remove_profile_plaintext(const std::string& tmp_path);

/// The three steps for base_name + ".tmp" and base_name + ".css", with the
/// signals that end the program held back meanwhile. On any failure the
/// ".tmp" is removed where it can be, and nothing but the two files of this
/// Save is touched. A failure to remove comes only after a complete ".css":
/// the profile is saved and the plaintext is left.
std::optional<profile_save_error> save_profile_files(const std::string& base_name,
                                                     std::span<const std::string> lines);
