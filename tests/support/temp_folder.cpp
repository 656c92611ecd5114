/*
 * Gives each test its own scratch folder. The constructor makes a unique folder with mkdtemp, adds
 * data/, remembers the old working directory and moves into the new folder. The destructor first
 * goes back to that directory and only then removes the tree. write and read join their argument
 * to the folder's own path, so they do not depend on the working directory.
 */
#include "tests/support/temp_folder.h"

#include <cstdlib>
#include <fstream>
#include <iterator>
#include <stdexcept>

temp_folder::temp_folder()
{
    std::string pattern = (std::filesystem::temp_directory_path() / "suite-test-XXXXXX").string();
    // mkdtemp fills in the trailing X's in place, which is why pattern is a mutable string; when
    // it fails no folder exists and the constructor throws.
    if (!mkdtemp(pattern.data()))
        throw std::runtime_error("cannot make a temporary folder");
    path_ = pattern;
    std::filesystem::create_directory(path_ / "data");
    previous_ = std::filesystem::current_path();
    std::filesystem::current_path(path_);
}

temp_folder::~temp_folder()
{
    std::error_code ignored;
    // Every step here uses the error_code overloads so the destructor cannot throw, and the
    // working directory leaves the folder before the folder is removed.
    std::filesystem::current_path(previous_, ignored);
    // A test may have made data/ read-only; give the removal its rights back.
    for (auto& entry : std::filesystem::recursive_directory_iterator(path_, ignored))
        std::filesystem::permissions(entry.path(), std::filesystem::perms::owner_all,
                                     std::filesystem::perm_options::add, ignored);
    std::filesystem::remove_all(path_, ignored);
}

void temp_folder::write(const std::string& relative, const std::string& bytes) const
{
    std::ofstream out(path_ / relative, std::ios::binary);
    out << bytes;
}

std::string temp_folder::read(const std::string& relative) const
{
    std::ifstream in(path_ / relative, std::ios::binary);
    // A missing file leaves the stream failed, so the iterator range is empty and "" comes back.
    return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}
