#include "platform/files.h"

#include <cerrno>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

namespace {

constexpr mode_t new_file_mode = 0666; // less the umask, as any new file

/// Opens without blocking (a FIFO with no writer would wait for one), keeps
/// only regular files, then gives the descriptor its usual blocking mode.
stream open_regular(const std::string& path, int flags, const char* mode)
{
    const int fd = ::open(path.c_str(), flags | O_NONBLOCK | O_CLOEXEC, new_file_mode);
    if (fd < 0)
        return nullptr;
    struct stat st {};
    if (::fstat(fd, &st) != 0 || !S_ISREG(st.st_mode) || ::fcntl(fd, F_SETFL, flags & O_APPEND) != 0) {
        const int cause = errno;
        ::close(fd);
        errno = cause;
        return nullptr;
    }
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
    if (s.bytes_read >= file_read_limit)
        return EOF;
    const int c = std::getc(s.handle());
    if (c != EOF)
        ++s.bytes_read;
    return c;
}

} // namespace

file_stream::~file_stream()
{
    if (file_)
        std::fclose(file_);
}

stream read_file(const std::string& path)
{
    return open_regular(path, O_RDONLY, "rb");
}

stream write_file(const std::string& path)
{
    return open_regular(path, O_WRONLY | O_CREAT | O_TRUNC | O_NOFOLLOW, "wb");
}

stream create_file(const std::string& path)
{
    return open_regular(path, O_WRONLY | O_CREAT | O_EXCL, "wb");
}

stream open_file(const std::string& path, bool read, bool write)
{
    if (read && write)
        return open_regular(path, O_RDWR, "r+b");
    if (write)
        return write_file(path);
    return read_file(path);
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
    for (int c = next_byte(s); c != EOF && c != '\n' && c != 0; c = next_byte(s)) {
        if (c != '\r' && line.size() < line_length_limit)
            line.push_back(static_cast<char>(c));
    }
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
    if (::unlink(path.c_str()) == 0 || errno == ENOENT)
        return 1;
    struct stat st {};
    return ::lstat(path.c_str(), &st) != 0 && errno == ENOENT ? 1 : 0;
}
