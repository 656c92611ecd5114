#pragma once
// Line-oriented files of one byte per character, as both windowed programs
// keep profiles and the system report. Writing puts the low byte of each
// character and CR LF; reading ends a line at LF, at a 0 byte or at the end
// of the file, and drops every CR.
//
// Everything read comes from outside the program, so reading is bounded and
// only regular files are opened: a FIFO, device, socket or folder reads as a
// file that cannot be opened, at once, and is never opened itself (opening a
// device can act on it, a terminal could become the program's own).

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
    /// Bytes taken so far by the readers, and the most they take; a reader
    /// of a file known to be larger may raise the bound.
    std::uint64_t bytes_read = 0;
    std::uint64_t read_limit = file_read_limit;
    /// True when the last line read was longer than the bounds let through:
    /// cut at line_length_limit bytes, or at read_limit with more of the
    /// file left.
    bool line_cut = false;

private:
    friend bool close_file(std::unique_ptr<file_stream> s);
    std::FILE* file_;
};

using stream = std::unique_ptr<file_stream>;

/// A folder held open, so that the steps done in it all reach the folder it
/// was when opened, whatever its name comes to point at meanwhile.
class held_folder {
public:
    held_folder() = default;
    explicit held_folder(int descriptor) : descriptor_(descriptor) {}
    ~held_folder();
    held_folder(held_folder&& other) noexcept;
    held_folder& operator=(held_folder&& other) noexcept;

    explicit operator bool() const { return descriptor_ >= 0; }
    int descriptor() const { return descriptor_; }

private:
    int descriptor_ = -1;
};

/// The folder at path, held open; empty when it cannot be opened or the name
/// is a symbolic link (errno tells why).
held_folder open_folder(const std::string& path);

/// An existing regular file opened for reading; null when it cannot be opened.
stream read_file(const std::string& path);
/// An existing regular file opened for reading and/or writing; null when it
/// cannot be opened that way (read and write together needs a writable file).
stream open_file(const std::string& path, bool read, bool write);

/// The regular file name in dir, opened for reading; null when it cannot be,
/// or when the name is a symbolic link.
stream read_file_in(const held_folder& dir, const std::string& name);
/// A new regular file name in dir, for writing; null when the name exists in
/// any form (a file, a link to anywhere, a hard link, anything else), which
/// then stays as it is.
stream create_file_in(const held_folder& dir, const std::string& name);

/// Closes the stream; false when a write or the close itself failed.
bool close_file(stream s);

bool stream_eof(file_stream& s);
std::string stream_read_line(file_stream& s);
void stream_write_line(file_stream& s, const std::string& text);

/// 1 when no file of that name exists afterwards, else 0.
int delete_file(const std::string& path);
/// delete_file for the name in dir.
int delete_file_in(const held_folder& dir, const std::string& name);
