/*
 * Supplies the expected side of the profile tests. Each item's sample system value is handed, with
 * the fixed run time, to build_profile_lines. The detail texts and the saved names are then
 * derived from those lines and from profile_base_name. A change to the line format or the name
 * rule therefore moves these expectations with it.
 */
#include "tests/support/sample_profiles.h"

#include "platform/files.h"
#include "profile/profile_name.h"
#include "profile/save_files.h"

#include <filesystem>

std::string sample_sysinfo_value(int k)
{
    return "value " + std::to_string(k);
}

std::array<std::string, profile_sysinfo_lines> sample_sysinfo_values()
{
    std::array<std::string, profile_sysinfo_lines> values;
    for (int k = 0; k < profile_sysinfo_lines; ++k)
        values[static_cast<std::size_t>(k)] = sample_sysinfo_value(k);
    return values;
}

std::vector<std::string> sample_profile_lines(const std::string& user, const std::string& test, std::int32_t cores)
{
    // The last argument is an empty callable, so nothing extra runs while the lines are built.
    return build_profile_lines(sample_sysinfo_values(), sample_elapsed_ms, cores, user, test, [] {});
}

std::vector<std::string> sample_profile_lines_with_long_names(const std::string& user, const std::string& test,
                                                               std::int32_t cores)
{
    // Builds with cut names first so the checksum covers only what a reader keeps, then writes the
    // full names back over their lines; a name one character past line_length_limit is stored
    // whole but summed as its first line_length_limit characters.
    std::vector<std::string> lines =
        sample_profile_lines(user.substr(0, line_length_limit), test.substr(0, line_length_limit), cores);
    lines[profile_line::user_name] = user;
    lines[profile_line::test_name] = test;
    return lines;
}

std::vector<std::string> expected_detail_texts(const std::vector<std::string>& lines)
{
    // The system lines come first in their own order; cores, user and time follow in the window's
    // order, not the file's.
    std::vector<std::string> texts(lines.begin(), lines.begin() + profile_sysinfo_lines);
    texts.push_back(lines[profile_line::test_cores]);
    texts.push_back(lines[profile_line::user_name]);
    texts.push_back(lines[profile_line::elapsed_time]);
    return texts;
}

std::vector<std::string> empty_detail_texts()
{
    // detail_text_count empty strings, one per field.
    return std::vector<std::string>(detail_text_count);
}

std::string saved_profile_path(const std::string& user, const std::string& test)
{
    return profile_base_name(user, test) + profile_extension;
}

std::string saved_profile_file_name(const std::string& user, const std::string& test)
{
    // Only the last path component, since profile_base_name may put a folder in front of the name.
    return std::filesystem::path(saved_profile_path(user, test)).filename().string();
}
