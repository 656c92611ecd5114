#include "tools/zorq5/report_file.h"

#include "platform/files.h"
#include "platform/signals.h"

#include <cstdint>
#include <cstdio>
#include <random>
#include <string>
#include <string_view>

namespace {

constexpr const char* report_name = "system.zorq";
// The temporary file: the report's name, a dot and random letters, made new.
constexpr std::string_view name_letters = "abcdefghijklmnopqrstuvwxyzABCDEFGHIJKLMNOPQRSTUVWXYZ0123456789";
constexpr int random_letters = 6;
constexpr int temporary_name_attempts = 100;

/// The longest report: every label, every value cut at the line bound, and
/// the line end of each.
constexpr std::uint64_t longest_report_bytes()
{
    std::uint64_t bytes = 0;
    for (const sysinfo_item& item : sysinfo_items)
        bytes += item.label.size() + 1 + line_length_limit + 1;
    return bytes;
}

// The benchmark keeps line_length_limit bytes of a line and reads
// file_read_limit bytes of the report: every item always reaches it whole.
static_assert(longest_report_bytes() <= file_read_limit, "the longest report must fit what the benchmark reads");

/// A new file of a random name beside the report in dir; null when none
/// could be made.
stream create_temporary(const held_folder& dir, std::string& name)
{
    std::random_device random;
    std::uniform_int_distribution<std::size_t> letter(0, name_letters.size() - 1);
    for (int attempt = 0; attempt < temporary_name_attempts; ++attempt) {
        name = std::string(report_name) + ".";
        for (int i = 0; i < random_letters; ++i)
            name += name_letters[letter(random)];
        opened_stream created = create_file_in(dir, name);
        if (created.file || created.error != std::errc::file_exists)
            return std::move(created.file);
    }
    return nullptr;
}

} // namespace

bool write_system_report(const std::filesystem::path& data_folder, const machine_facts& facts)
{
    std::string text;
    for (std::size_t k = 0; k < facts.size(); ++k) {
        text += sysinfo_items[k].label;
        text += '\n';
        text += std::string_view(facts[k]).substr(0, line_length_limit);
        text += '\n';
    }

    // Ending now would leave the temporary file; a size limit fails the write.
    termination_deferred deferred;
    // data/ is opened once and every step is done in it: a link at data/
    // itself is followed, none at the names inside, and no file but the
    // report is replaced.
    const opened_folder data = open_folder(data_folder.string());
    if (!data.folder)
        return false;
    std::string temporary;
    stream out = create_temporary(data.folder, temporary);
    if (!out)
        return false;
    const file_identity own = out->identity;
    stream_write_bytes(*out, text);
    bool ok = !flush_file(*out);
    if (!ok)
        delete_own_file_in(data.folder, temporary, own);
    ok = !close_file(std::move(out)) && ok;
    const int folder = data.folder.descriptor();
    ok = ok && ::renameat(folder, temporary.c_str(), folder, report_name) == 0;
    if (!ok)
        delete_own_file_in(data.folder, temporary, own);
    return ok;
}
