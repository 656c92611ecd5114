#include "platform/files.h"

#include <cerrno>
#include <sys/stat.h>
#include <unistd.h>

namespace {

bool is_regular_file(std::FILE* f)
{
    struct stat st {};
    return fstat(fileno(f), &st) == 0 && S_ISREG(st.st_mode);
}

stream open_regular(const std::string& path, const char* mode)
{
    std::FILE* f = std::fopen(path.c_str(), mode);
    if (!f)
        return nullptr;
    // A folder opens for reading on Linux but holds no lines of ours.
    if (!is_regular_file(f)) {
        std::fclose(f);
        return nullptr;
    }
    return std::make_unique<file_stream>(f);
}

} // namespace

file_stream::~file_stream()
{
    if (file_)
        std::fclose(file_);
}

stream read_file(const std::string& path)
{
    return open_regular(path, "rb");
}

stream write_file(const std::string& path)
{
    return open_regular(path, "wb");
}

stream open_file(const std::string& path, bool read, bool write)
{
    if (read && write)
        return open_regular(path, "r+b");
    if (write)
        return open_regular(path, "wb");
    return open_regular(path, "rb");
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
    int c = std::getc(s.handle());
    if (c == EOF)
        return true;
    std::ungetc(c, s.handle());
    return false;
}

std::string stream_read_line(file_stream& s)
{
    std::string line;
    for (int c = std::getc(s.handle()); c != EOF && c != '\n' && c != 0; c = std::getc(s.handle())) {
        if (c != '\r')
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
