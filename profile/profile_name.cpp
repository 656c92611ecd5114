#include "profile/profile_name.h"

#include "platform/clock.h"
#include "platform/text.h"

#include <string_view>

namespace {

constexpr unsigned char first_printable = 32;
constexpr unsigned char delete_code = 127;
// Separators of either system, and what a Windows file name cannot hold.
constexpr std::string_view file_name_forbidden = "/\\<>:\"|?*";
constexpr char file_name_replacement = '_';

std::string file_name_part(const std::string& name)
{
    std::string part = name;
    for (char& c : part) {
        auto code = static_cast<unsigned char>(c);
        if (code < first_printable || code == delete_code || file_name_forbidden.find(c) != std::string_view::npos)
            c = file_name_replacement;
    }
    return part;
}

} // namespace

std::string profile_base_name(const std::string& user_name, const std::string& test_name)
{
    std::string hours = string_mid(current_time(), 1, 2);
    std::string minutes = string_mid(current_time(), 4, 2);
    std::string seconds = string_mid(current_time(), 7, 2);
    std::string date = current_date();
    return profile_folder + file_name_part(user_name) + "_" + file_name_part(test_name) + "__" + date + "_"
           + hours + "_" + minutes + "_" + seconds;
}
