#include "profile/open_dialog.h"

#include "platform/gui.h"

namespace {

constexpr const char* dialog_title = "Profile Load";
constexpr const char* dialog_filter = "DB file:css;All Files:*";
// Written as the programs have always passed it; the layer maps the separator.
constexpr const char* initial_folder = "data\\";

} // namespace

std::string profile_open_dialog()
{
    return request_file(dialog_title, dialog_filter, 0, initial_folder);
}
