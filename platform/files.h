#pragma once
// Line-oriented files of one byte per character, as both windowed programs
// keep profiles and the system report. Writing puts the low byte of each
// character and CR LF; reading ends a line at LF, at a 0 byte or at the end
// of the file, and drops every CR.
//
// Everything read comes from outside the program, so reading is bounded and
// only regular files are opened: a FIFO, device, socket or folder reads as a
// file that cannot be opened, at once.

#include <cstdint>
#include <cstdio>
#include <memory>
#include <string>

/// Bytes of one line that a reader keeps; the rest of the line is skipped.
/// Far above any real report value or profile line (a typed name holds at
/// most 32,767 characters).
inline constexpr std::size_t line_length_limit = 65536;
/// Bytes of one file that a reader takes; then the stream is at its end.
/// A real report or profile is a few kilobytes, at most about 70 KB.
inline constexpr std::uint64_t file_read_limit = 1 << 20;

class file_stream {
public:
    explicit file_stream(std::FILE* file) : file_(file) {}
    ~file_stream();
    file_stream(const file_stream&) = delete;
    file_stream& operator=(const file_stream&) = delete;

    std::FILE* handle() const { return file_; }
    /// True once a write has failed (a full disk, a lost folder, a size limit).
    bool write_failed = false;
    /// Bytes taken so far by the readers.
    std::uint64_t bytes_read = 0;

private:
    friend bool close_file(std::unique_ptr<file_stream> s);
    std::FILE* file_;
};

using stream = std::unique_ptr<file_stream>;

/// An existing regular file opened for reading; null when it cannot be opened.
stream read_file(const std::string& path);
/// A regular file created or emptied for writing; null when it cannot be, or
/// when the name is a symbolic link (a planted link never redirects a write).
stream write_file(const std::string& path);
/// A new regular file for writing; null when the name exists in any form
/// (a file, a link, anything else).
stream create_file(const std::string& path);
/// An existing regular file opened for reading and/or writing; null when it
/// cannot be opened that way (read and write together needs a writable file).
stream open_file(const std::string& path, bool read, bool write);
/// Closes the stream; false when a write or the close itself failed.
bool close_file(stream s);

bool stream_eof(file_stream& s);
std::string stream_read_line(file_stream& s);
void stream_write_line(file_stream& s, const std::string& text);

/// 1 when no file of that name exists afterwards, else 0.
int delete_file(const std::string& path);
