/*
 * end_program calls the hook set by replace_end_program when there is one; otherwise it flushes
 * every C stream and exits 0 without running exit handlers. enter_program_folder moves into the
 * executable's folder.
 */
#include "platform/program.h"

#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <system_error>

namespace {
std::function<void()> end_hook;
}

void end_program()
{
    if (end_hook) {
        end_hook();
        std::abort(); // a replacement that returns is a test fault
    }
    std::fflush(nullptr);
    std::_Exit(0);
}

void replace_end_program(std::function<void()> hook)
{
    end_hook = std::move(hook);
}

void enter_program_folder()
{
    std::error_code error;
    // If the link cannot be read or the folder cannot be entered, the working directory stays as
    // it was.
    auto exe = std::filesystem::read_symlink("/proc/self/exe", error);
    if (!error)
        std::filesystem::current_path(exe.parent_path(), error);
}
