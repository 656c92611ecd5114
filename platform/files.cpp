#include "platform/files.h"

#include <cerrno>
#include <fcntl.h>
#include <string_view>
#include <sys/stat.h>
#include <unistd.h>
#include <utility>

namespace {

constexpr mode_t new_file_mode = 0666; // less the umask, as any new file
// Opening this with a descriptor's number opens the file that descriptor
// names, not whatever stands at its path now.
constexpr std::string_view own_descriptors = "/proc/self/fd/";

/// Opens name in dir (AT_FDCWD: the working folder) as a regular file only.
/// The name is first taken as a mere place (O_PATH), which opens nothing:
/// a FIFO cannot block, a device cannot act, a terminal cannot become the
/// program's own. Only a regular file is then opened, through that same
/// place, so nothing can be swapped in between. A non-regular file fails
/// with errno 0, a link at the name with ELOOP where links are not followed.
int open_regular(int dir, const std::string& name, int flags)
{
    const int place = ::openat(dir, name.c_str(), O_PATH | O_CLOEXEC | (flags & O_NOFOLLOW));
    if (place < 0)
        return -1;
    struct stat st {};
    int fd = -1;
    if (::fstat(place, &st) == 0) {
        if (S_ISREG(st.st_mode)) {
            const std::string reopen = std::string(own_descriptors) + std::to_string(place);
            fd = ::open(reopen.c_str(), (flags & ~O_NOFOLLOW) | O_NOCTTY | O_CLOEXEC);
        } else {
            errno = S_ISLNK(st.st_mode) ? ELOOP : 0;
        }
    }
    const int cause = errno;
    ::close(place);
    errno = cause;
    return fd;
}

stream as_stream(int fd, const char* mode)
{
    if (fd < 0)
        return nullptr;
    std::FILE* f = ::fdopen(fd, mode);
    if (!f) {
        ::close(fd);
        return nullptr;
    }
    return std::make_unique<file_stream>(f);
}

/// The next byte within the file's read limit, or EOF.
int next_byte(file_stream& s)
{
    if (s.bytes_read >= s.read_limit)
        return EOF;
    const int c = std::getc(s.handle());
    if (c != EOF)
        ++s.bytes_read;
    return c;
}

/// True when the file goes on past its read limit.
bool more_past_the_limit(file_stream& s)
{
    const int c = std::getc(s.handle());
    if (c == EOF)
        return false;
    std::ungetc(c, s.handle());
    return true;
}

int delete_at(int dir, const std::string& name)
{
    if (::unlinkat(dir, name.c_str(), 0) == 0 || errno == ENOENT)
        return 1;
    struct stat st {};
    return ::fstatat(dir, name.c_str(), &st, AT_SYMLINK_NOFOLLOW) != 0 && errno == ENOENT ? 1 : 0;
}

} // namespace

file_stream::~file_stream()
{
    if (file_)
        std::fclose(file_);
}

held_folder::~held_folder()
{
    if (descriptor_ >= 0)
        ::close(descriptor_);
}

held_folder::held_folder(held_folder&& other) noexcept : descriptor_(std::exchange(other.descriptor_, -1)) {}

held_folder& held_folder::operator=(held_folder&& other) noexcept
{
    std::swap(descriptor_, other.descriptor_);
    return *this;
}

held_folder open_folder(const std::string& path)
{
    // Taken as a mere place, a link at the name shows as the link it is; the
    // place serves as the folder for every step in it.
    const int place = ::open(path.c_str(), O_PATH | O_NOFOLLOW | O_CLOEXEC);
    if (place < 0)
        return {};
    struct stat st {};
    if (::fstat(place, &st) == 0 && S_ISDIR(st.st_mode))
        return held_folder(place);
    ::close(place);
    errno = S_ISLNK(st.st_mode) ? ELOOP : ENOTDIR;
    return {};
}

stream read_file(const std::string& path)
{
    return as_stream(open_regular(AT_FDCWD, path, O_RDONLY), "rb");
}

stream open_file(const std::string& path, bool read, bool write)
{
    const int access = read && write ? O_RDWR : write ? O_WRONLY : O_RDONLY;
    return as_stream(open_regular(AT_FDCWD, path, access), read && write ? "r+b" : write ? "wb" : "rb");
}

stream read_file_in(const held_folder& dir, const std::string& name)
{
    return as_stream(open_regular(dir.descriptor(), name, O_RDONLY | O_NOFOLLOW), "rb");
}

stream create_file_in(const held_folder& dir, const std::string& name)
{
    // O_EXCL refuses any name that exists, a link included, so what is made
    // is always a new regular file.
    return as_stream(::openat(dir.descriptor(), name.c_str(),
                              O_WRONLY | O_CREAT | O_EXCL | O_NOFOLLOW | O_NOCTTY | O_CLOEXEC, new_file_mode),
                     "wb");
}

bool close_file(stream s)
{
    if (!s)
        return false;
    std::FILE* f = s->file_;
    s->file_ = nullptr;
    bool ok = !s->write_failed && std::ferror(f) == 0;
    if (std::fclose(f) != 0)
        ok = false;
    return ok;
}

bool stream_eof(file_stream& s)
{
    const int c = next_byte(s);
    if (c == EOF)
        return true;
    std::ungetc(c, s.handle());
    --s.bytes_read;
    return false;
}

std::string stream_read_line(file_stream& s)
{
    std::string line;
    s.line_cut = false;
    int c = next_byte(s);
    for (; c != EOF && c != '\n' && c != 0; c = next_byte(s)) {
        if (c == '\r')
            continue;
        if (line.size() < line_length_limit)
            line.push_back(static_cast<char>(c));
        else
            s.line_cut = true;
    }
    if (c == EOF && s.bytes_read >= s.read_limit && more_past_the_limit(s))
        s.line_cut = true;
    return line;
}

void stream_write_line(file_stream& s, const std::string& text)
{
    if (std::fwrite(text.data(), 1, text.size(), s.handle()) != text.size()
        || std::fwrite("\r\n", 1, 2, s.handle()) != 2)
        s.write_failed = true;
}

int delete_file(const std::string& path)
{
    return delete_at(AT_FDCWD, path);
}

int delete_file_in(const held_folder& dir, const std::string& name)
{
    return delete_at(dir.descriptor(), name);
}
