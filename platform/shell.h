#pragma once
// Opening a web address or starting a program of the program's own folder.

#include <functional>
#include <string>

/// A text that starts with a web scheme goes to the desktop's opener
/// (xdg-open); a plain file name (no separator) starts that program of the
/// working folder directly, without a shell and without waiting; anything
/// else is ignored. Returns at once.
void open_url(const std::string& text);

/// Installs a replacement that receives every text open_url is given; an
/// empty function restores the real behaviour. For tests.
void replace_open_url(std::function<void(const std::string&)> hook);
