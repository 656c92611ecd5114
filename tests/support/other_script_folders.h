#pragma once
// Profiles in folders named in other scripts, which both programs must open
// by the path the user types into the real file dialog: each case saves its
// profile as <profile_folder>/p, working from its program folder.

#include <filesystem>
#include <string>

struct other_script_folder_case {
    const char* name;
    const char* program_folder;   // the working folder, under the test's folder
    const char* profile_folder;   // where the profile lies, from there
    const char* typed;            // what the user types in the dialog's data folder

    /// Makes both folders under root and works from the program folder,
    /// until the test goes back; gives the program folder.
    std::filesystem::path enter_under(const std::filesystem::path& root) const
    {
        const std::filesystem::path program = root / program_folder;
        std::filesystem::create_directories(program / profile_folder);
        std::filesystem::current_path(program);
        return program;
    }
    /// The base name the profile is saved under, from the program folder.
    std::string profile_base() const { return std::string(profile_folder) + "/p"; }
};

inline constexpr other_script_folder_case other_script_folder_cases[] = {
    {"a Cyrillic folder in data", ".", "data/Профили тестов", "Профили тестов/p.css"},
    {"the program in a CJK folder", "基准 测试", "data", "p.css"},
};
