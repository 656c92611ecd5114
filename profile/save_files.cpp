#include "profile/save_files.h"

#include "platform/clock.h"
#include "platform/signals.h"
#include "platform/text.h"
#include "profile/cipher.h"

#include <cerrno>
#include <cstring>

namespace {

constexpr const char* not_regular = "Not a regular file";
constexpr const char* io_error = "Input/output error";
constexpr const char* planted_link = "Is a symbolic link";
constexpr const char* working_folder = ".";

// errno is cleared before each step, so a failure that sets none (a path
// that exists but is no regular file) gets the fallback. Names are opened
// without following a link, which the system reports as a loop of links.
profile_save_error failure(save_action action, const std::string& path, const char* fallback)
{
    if (errno == ELOOP)
        return {action, path, planted_link, std::nullopt};
    return {action, path, errno != 0 ? std::strerror(errno) : fallback, std::nullopt};
}

/// Removes the ".tmp" after a failed step; the error then tells whether the
/// plaintext stays.
profile_save_error with_plaintext_removed(profile_save_error error, const profile_save_place& place)
{
    if (auto not_removed = remove_profile_plaintext(place))
        error.left = not_removed->left;
    return error;
}

} // namespace

std::string plaintext_left::text() const
{
    return "The plain-text copy is left: " + utf8_to_latin1(path) + " (" + reason + ")";
}

std::string profile_save_error::text() const
{
    const char* verb = "";
    switch (action) {
    case save_action::create: verb = "Cannot create "; break;
    case save_action::write: verb = "Cannot write "; break;
    case save_action::open: verb = "Cannot open "; break;
    case save_action::read: verb = "Cannot read "; break;
    case save_action::remove: verb = "Cannot remove "; break;
    }
    return verb + utf8_to_latin1(path) + ": " + reason;
}

std::optional<profile_save_error> open_save_place(const std::string& base_name, profile_save_place& place)
{
    const std::size_t slash = base_name.rfind('/');
    place.folder_path = slash == std::string::npos ? working_folder : base_name.substr(0, slash);
    const std::string file_base = slash == std::string::npos ? base_name : base_name.substr(slash + 1);
    place.tmp_name = file_base + profile_plain_extension;
    place.css_name = file_base + profile_extension;
    errno = 0;
    place.dir = open_folder(place.folder_path);
    if (!place.dir)
        return failure(save_action::open, place.folder_path, not_regular);
    return std::nullopt;
}

std::optional<profile_save_error> write_profile_plaintext(const profile_save_place& place,
                                                          std::span<const std::string> lines)
{
    errno = 0;
    stream out = create_file_in(place.dir, place.tmp_name);
    if (!out)
        return failure(save_action::create, place.tmp_path(), not_regular);
    for (const std::string& line : lines)
        stream_write_line(*out, line);
    errno = 0;
    if (!close_file(std::move(out)))
        return with_plaintext_removed(failure(save_action::write, place.tmp_path(), io_error), place);
    return std::nullopt;
}

std::optional<profile_save_error> encipher_profile_file(const profile_save_place& place)
{
    errno = 0;
    stream in = read_file_in(place.dir, place.tmp_name);
    if (!in)
        return failure(save_action::open, place.tmp_path(), not_regular);
    errno = 0;
    // Never over an earlier profile: two Saves of the same names in one
    // second would lose the first without a word.
    stream out = create_file_in(place.dir, place.css_name);
    if (!out)
        return failure(save_action::create, place.css_path(), not_regular);

    cifratura cipher = cifratura::Create(profile_cipher_seed);
    while (!stream_eof(*in))
        stream_write_line(*out, cipher.cifraon(stream_read_line(*in)));

    // A read error would leave the copy short, so it counts as a failure too.
    errno = 0;
    std::optional<profile_save_error> error;
    if (!close_file(std::move(in)))
        error = failure(save_action::read, place.tmp_path(), io_error);
    errno = 0;
    if (!close_file(std::move(out)) && !error)
        error = failure(save_action::write, place.css_path(), io_error);
    // A cut-off profile is no profile: it would only read as invalid. The
    // file is this Save's own, created new above.
    if (error)
        delete_file_in(place.dir, place.css_name);
    return error;
}

std::optional<profile_save_error> remove_profile_plaintext(const profile_save_place& place)
{
    for (int attempt = 1;; ++attempt) {
        errno = 0;
        if (delete_file_in(place.dir, place.tmp_name) == 1)
            return std::nullopt;
        if (attempt == tmp_remove_attempts) {
            profile_save_error error = failure(save_action::remove, place.tmp_path(), io_error);
            error.left = plaintext_left {error.path, error.reason};
            return error;
        }
        delay_ms(tmp_remove_pause_ms);
    }
}

std::optional<profile_save_error> save_profile_files(const std::string& base_name,
                                                     std::span<const std::string> lines)
{
    // Ending the program now would leave the plaintext behind.
    termination_deferred deferred;
    profile_save_place place;
    if (auto error = open_save_place(base_name, place))
        return error;
    if (auto error = write_profile_plaintext(place, lines))
        return error;
    if (auto error = encipher_profile_file(place))
        return with_plaintext_removed(*error, place);
    return remove_profile_plaintext(place);
}
