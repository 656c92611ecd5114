#include "profile/save_files.h"

#include "platform/clock.h"
#include "platform/signals.h"
#include "platform/text.h"
#include "profile/cipher.h"

namespace {

constexpr const char* working_folder = ".";

profile_save_error failure(save_action action, const std::string& path, std::error_code cause)
{
    return {action, path, cause.message(), {}};
}

/// Removes name while it is still the Save's own file, own; what stays there
/// instead, and why.
std::optional<file_left> remove_own(const profile_save_place& place, const std::string& name,
                                    const file_identity& own, file_left::kind what)
{
    const std::error_code cause = delete_own_file_in(place.dir, name, own);
    if (!cause)
        return std::nullopt;
    return file_left {cause == file_errc::replaced ? file_left::kind::other : what,
                      place.folder_path + "/" + name, cause.message()};
}

/// Removes the ".tmp" after a failed step; the error then tells what stays.
profile_save_error with_plaintext_removed(profile_save_error error, profile_save_place& place)
{
    if (auto not_removed = remove_profile_plaintext(place))
        error.left.insert(error.left.end(), not_removed->left.begin(), not_removed->left.end());
    return error;
}

} // namespace

std::string file_left::text() const
{
    switch (what) {
    case kind::plaintext: return "The plain-text copy is left: " + utf8_to_latin1(path) + " (" + reason + ")";
    case kind::unfinished_profile:
        return "The unfinished profile is left: " + utf8_to_latin1(path) + " (" + reason + ")";
    case kind::other: return "Not this Save's file, left as it is: " + utf8_to_latin1(path) + " (" + reason + ")";
    }
    return {};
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
    opened_folder opened = open_folder(place.folder_path);
    if (!opened.folder)
        return failure(save_action::open, place.folder_path, opened.error);
    place.dir = std::move(opened.folder);
    return std::nullopt;
}

std::optional<profile_save_error> write_profile_plaintext(profile_save_place& place,
                                                          std::span<const std::string> lines)
{
    opened_stream created = create_file_in(place.dir, place.tmp_name);
    if (!created.file)
        return failure(save_action::create, place.tmp_path(), created.error);
    place.tmp = std::move(created.file);
    for (const std::string& line : lines)
        stream_write_line(*place.tmp, line);
    if (const std::error_code cause = flush_file(*place.tmp))
        return with_plaintext_removed(failure(save_action::write, place.tmp_path(), cause), place);
    return std::nullopt;
}

std::optional<profile_save_error> encipher_profile_file(profile_save_place& place)
{
    // Read back through the descriptor that wrote it: whatever another
    // program puts at the name meanwhile is never what is enciphered.
    if (!place.tmp)
        return failure(save_action::read, place.tmp_path(), std::make_error_code(std::errc::bad_file_descriptor));
    if (const std::error_code cause = rewind_file(*place.tmp))
        return failure(save_action::read, place.tmp_path(), cause);
    // Never over an earlier profile: two Saves of the same names in one
    // second would lose the first without a word.
    opened_stream created = create_file_in(place.dir, place.css_name);
    if (!created.file)
        return failure(save_action::create, place.css_path(), created.error);
    stream out = std::move(created.file);
    const file_identity css = out->identity;

    cifratura cipher = cifratura::Create(profile_cipher_seed);
    while (!stream_eof(*place.tmp))
        stream_write_line(*out, cipher.cifraon(stream_read_line(*place.tmp)));

    // A read error would leave the copy short, so it counts as a failure too.
    std::optional<profile_save_error> error;
    if (place.tmp->error)
        error = failure(save_action::read, place.tmp_path(), place.tmp->error);
    if (const std::error_code cause = flush_file(*out); cause && !error)
        error = failure(save_action::write, place.css_path(), cause);
    // A cut-off profile is no profile: it would only read as invalid. It is
    // removed while still open, so that its identity cannot pass to a new file.
    const auto remove_cut_profile = [&] {
        if (auto left = remove_own(place, place.css_name, css, file_left::kind::unfinished_profile))
            error->left.push_back(*left);
    };
    if (error)
        remove_cut_profile();
    if (const std::error_code cause = close_file(std::move(out)); cause && !error) {
        error = failure(save_action::write, place.css_path(), cause);
        remove_cut_profile();
    }
    return error;
}

std::optional<profile_save_error> remove_profile_plaintext(profile_save_place& place)
{
    if (!place.tmp)
        return std::nullopt;
    const file_identity own = place.tmp->identity;
    // Closed only once the name is settled: the open file keeps its identity
    // from being taken by a new file meanwhile.
    std::optional<file_left> left;
    for (int attempt = 1; attempt <= tmp_remove_attempts; ++attempt) {
        if (attempt > 1)
            delay_ms(tmp_remove_pause_ms);
        left = remove_own(place, place.tmp_name, own, file_left::kind::plaintext);
        if (!left || left->what == file_left::kind::other)
            break;
    }
    close_file(std::move(place.tmp));
    if (!left)
        return std::nullopt;
    return profile_save_error {save_action::remove, left->path, left->reason, {*left}};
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
