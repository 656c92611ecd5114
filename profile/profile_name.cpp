/*
 * Builds a profile's path from the typed names and the clock, turning each '/' and a leading '.'
 * into '_' before the Latin-1 text becomes UTF-8.
 */
#include "profile/profile_name.h"

#include "platform/clock.h"
#include "platform/text.h"

#include <algorithm>

namespace {

constexpr char folder_separator = '/';
// A file whose name begins with it is hidden from listings.
constexpr char hiding_mark = '.';
constexpr char file_name_replacement = '_';

} // namespace

std::string profile_base_name(const std::string& user_name, const std::string& test_name)
{
    // string_mid counts from 1, so positions 1, 4 and 7 take the two-digit pieces of an "HH:MM:SS"
    // reading, each from a separate call.
    std::string hours = string_mid(current_time(), 1, 2);
    std::string minutes = string_mid(current_time(), 4, 2);
    std::string seconds = string_mid(current_time(), 7, 2);
    std::string date = current_date();
    std::string file_name = user_name + "_" + test_name + "__" + date + "_" + hours + "_" + minutes + "_" + seconds;
    std::replace(file_name.begin(), file_name.end(), folder_separator, file_name_replacement);
    if (file_name.front() == hiding_mark)
        file_name.front() = file_name_replacement;
    return profile_folder + latin1_to_utf8(file_name);
}
