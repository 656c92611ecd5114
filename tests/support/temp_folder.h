#pragma once
// A fresh temporary folder made the working directory for a test, with an
// empty data/ inside; the previous working directory and the folder's
// contents are restored and removed afterwards.

#include <filesystem>
#include <string>

class temp_folder {
public:
    temp_folder();
    ~temp_folder();
    temp_folder(const temp_folder&) = delete;
    temp_folder& operator=(const temp_folder&) = delete;

    const std::filesystem::path& path() const { return path_; }
    /// Writes bytes to a file relative to the folder.
    void write(const std::string& relative, const std::string& bytes) const;
    /// Reads a file relative to the folder; "" when missing.
    std::string read(const std::string& relative) const;

private:
    std::filesystem::path path_;
    std::filesystem::path previous_;
};
