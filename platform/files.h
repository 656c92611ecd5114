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
//
// Every failure keeps its cause as a value, taken where the system call
// failed, so that a message can tell the true reason.

#include <cstdint>
#include <memory>
#include <string>
#include <string_view>
#include <system_error>
#include <sys/types.h>
#include <vector>

/// Bytes of one line that a reader keeps; the rest of the line is skipped.
/// Far above any real report value or profile line (a typed name holds at
/// most 32,767 characters).
inline constexpr std::size_t line_length_limit = 65536;
/// Bytes of one file that a reader takes; then the stream is at its end.
/// A real report or profile is a few kilobytes, at most about 70 KB.
inline constexpr std::uint64_t file_read_limit = 1 << 20;

/// Causes of a failed file step that the system has no error number for.
enum class file_errc {
    not_regular = 1,
    symbolic_link,
    /// A file opened by path is reopened through /proc/self/fd, and that is
    /// not there.
    no_proc,
    /// The name holds another file than the one expected there.
    replaced,
};
const std::error_category& file_category();
std::error_code make_error_code(file_errc e);
template <>
struct std::is_error_code_enum<file_errc> : std::true_type {};

/// Which file a name or a descriptor reaches.
struct file_identity {
    dev_t device = 0;
    ino_t inode = 0;
    bool operator==(const file_identity&) const = default;
};

class file_stream {
public:
    /// Takes the open descriptor fd; its identity is taken from it.
    explicit file_stream(int fd);
    ~file_stream();
    file_stream(const file_stream&) = delete;
    file_stream& operator=(const file_stream&) = delete;

    int descriptor() const { return fd_; }
    /// The file the stream has open, as it was when opened.
    file_identity identity;
    /// The first failure of a read, a write or a seek; a stream that failed
    /// reads as at its end and writes nothing more.
    std::error_code error;
    /// Bytes taken so far by the readers, and the most they take; a reader
    /// of a file known to be larger may raise the bound.
    std::uint64_t bytes_read = 0;
    std::uint64_t read_limit = file_read_limit;
    /// True when the last line read was longer than the bounds let through:
    /// cut at line_length_limit bytes, or at read_limit with more of the
    /// file left.
    bool line_cut = false;

private:
    friend std::error_code close_file(std::unique_ptr<file_stream> s);
    friend std::error_code flush_file(file_stream& s);
    friend std::error_code rewind_file(file_stream& s);
    friend bool stream_eof(file_stream& s);
    friend std::string stream_read_line(file_stream& s);
    friend std::string stream_read_bytes(file_stream& s);
    friend void stream_write_bytes(file_stream& s, std::string_view bytes);

    /// The next byte within the read limit without taking it, or -1 at the
    /// end or after a failure; beyond_limit looks past the limit.
    int peek(bool beyond_limit = false);
    void take() { ++in_at_, ++bytes_read; }
    void fail(int cause);

    int fd_;
    std::vector<char> in_;
    std::size_t in_at_ = 0;
    bool at_end_ = false;
    std::string out_;
};

using stream = std::unique_ptr<file_stream>;

/// A stream, or why none could be opened.
struct opened_stream {
    stream file;
    std::error_code error;
};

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

/// A folder, or why it could not be opened.
struct opened_folder {
    held_folder folder;
    std::error_code error;
};

/// The folder at path, held open. A symbolic link at the path is followed,
/// as for any folder the system opens: a data/ linked to another disk is the
/// folder it leads to.
opened_folder open_folder(const std::string& path);

/// An existing regular file opened for reading, following links: the file a
/// user chose.
opened_stream read_file(const std::string& path);

/// The regular file name in dir, opened for reading; never through a
/// symbolic link at the name.
opened_stream read_file_in(const held_folder& dir, const std::string& name);
/// The regular file name in dir, opened for reading and writing, which needs
/// a file that may be written; never through a symbolic link at the name.
opened_stream open_file_in(const held_folder& dir, const std::string& name);
/// A new regular file name in dir, for writing and then reading back; fails
/// with EEXIST when the name exists in any form (a file, a link to anywhere,
/// a hard link, anything else), which then stays as it is.
opened_stream create_file_in(const held_folder& dir, const std::string& name);

/// Writes what is buffered, then closes; the stream's first failure, else
/// the close's, else none.
std::error_code close_file(stream s);
/// Writes what is buffered; the stream's first failure, else none.
std::error_code flush_file(file_stream& s);
/// Writes what is buffered and goes back to the start of the file, so that
/// a file just written can be read back through the same descriptor.
std::error_code rewind_file(file_stream& s);

bool stream_eof(file_stream& s);
std::string stream_read_line(file_stream& s);
void stream_write_line(file_stream& s, const std::string& text);
/// The rest of the file within its read limit, as bytes.
std::string stream_read_bytes(file_stream& s);
/// The bytes as they are, no line end added.
void stream_write_bytes(file_stream& s, std::string_view bytes);

/// 1 when no file of that name exists afterwards, else 0.
int delete_file(const std::string& path);
/// Removes name from dir only while it is the file own (a link at the name
/// is not followed): none when it is gone afterwards; file_errc::replaced,
/// and nothing touched, when another file has taken the name.
std::error_code delete_own_file_in(const held_folder& dir, const std::string& name, const file_identity& own);
