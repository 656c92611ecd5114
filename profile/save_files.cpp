#include "profile/save_files.h"

#include "platform/clock.h"
#include "platform/files.h"
#include "platform/signals.h"
#include "platform/text.h"
#include "profile/cipher.h"

#include <cerrno>
#include <cstring>

namespace {

constexpr const char* not_regular = "Not a regular file";
constexpr const char* io_error = "Input/output error";
constexpr const char* planted_link = "Is a symbolic link";

// errno is cleared before each step, so a failure that sets none (a path
// that exists but is no regular file) gets the fallback. Files are opened
// without following a link at their name, which the system reports as a
// loop of links.
profile_save_error failure(save_action action, const std::string& path, const char* fallback)
{
    if (errno == ELOOP)
        return {action, path, planted_link};
    return {action, path, errno != 0 ? std::strerror(errno) : fallback};
}

} // namespace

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

std::optional<profile_save_error> write_profile_plaintext(const std::string& tmp_path,
                                                          std::span<const std::string> lines)
{
    errno = 0;
    // A new file only: whatever stands at the name (a link planted there,
    // another file) is left alone.
    stream out = create_file(tmp_path);
    if (!out)
        return failure(save_action::create, tmp_path, not_regular);
    for (const std::string& line : lines)
        stream_write_line(*out, line);
    errno = 0;
    if (!close_file(std::move(out))) {
        profile_save_error e = failure(save_action::write, tmp_path, io_error);
        delete_file(tmp_path);
        return e;
    }
    return std::nullopt;
}

std::optional<profile_save_error> encipher_profile_file(const std::string& tmp_path, const std::string& css_path)
{
    errno = 0;
    stream in = read_file(tmp_path);
    if (!in)
        return failure(save_action::open, tmp_path, not_regular);
    errno = 0;
    stream out = write_file(css_path);
    if (!out)
        return failure(save_action::create, css_path, not_regular);

    cifratura cipher = cifratura::Create(profile_cipher_seed);
    while (!stream_eof(*in))
        stream_write_line(*out, cipher.cifraon(stream_read_line(*in)));

    // A read error would leave the copy short, so it counts as a failure too.
    errno = 0;
    std::optional<profile_save_error> error;
    if (!close_file(std::move(in)))
        error = failure(save_action::read, tmp_path, io_error);
    errno = 0;
    if (!close_file(std::move(out)) && !error)
        error = failure(save_action::write, css_path, io_error);
    // A cut-off profile is no profile: it would only read as invalid.
    if (error)
        delete_file(css_path);
    return error;
}

std::optional<profile_save_error> remove_profile_plaintext(const std::string& tmp_path)
{
    for (int attempt = 1;; ++attempt) {
        errno = 0;
        if (delete_file(tmp_path) == 1)
            return std::nullopt;
        if (attempt == tmp_remove_attempts)
            return failure(save_action::remove, tmp_path, io_error);
        delay_ms(tmp_remove_pause_ms);
    }
}

std::optional<profile_save_error> save_profile_files(const std::string& base_name,
                                                     std::span<const std::string> lines)
{
    const std::string tmp_path = base_name + profile_plain_extension;
    const std::string css_path = base_name + profile_extension;
    // Ending the program now would leave the plaintext behind.
    termination_deferred deferred;
    if (auto error = write_profile_plaintext(tmp_path, lines))
        return error;
    if (auto error = encipher_profile_file(tmp_path, css_path)) {
        remove_profile_plaintext(tmp_path);
        return error;
    }
    return remove_profile_plaintext(tmp_path);
}
