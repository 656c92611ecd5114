#include "platform/files.h"

#include <algorithm>
#include <cerrno>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>
#include <utility>

namespace {

constexpr mode_t new_file_mode = 0666; // less the umask, as any new file
// Opening this with a descriptor's number opens the file that descriptor
// names, not whatever stands at its path now.
constexpr std::string_view own_descriptors = "/proc/self/fd/";
/// Bytes read from the system at a time, and written once this many wait.
constexpr std::size_t buffer_bytes = 64 * 1024;

class file_category_t : public std::error_category {
public:
    const char* name() const noexcept override { return "file"; }
    std::string message(int e) const override
    {
        switch (static_cast<file_errc>(e)) {
        case file_errc::not_regular: return "Not a regular file";
        case file_errc::symbolic_link: return "Is a symbolic link";
        case file_errc::no_proc: return "/proc is not mounted or shows no /proc/self/fd";
        case file_errc::replaced: return "Another file has taken its name";
        }
        return "Unknown file error";
    }
};

std::error_code system_cause(int number)
{
    return {number, std::system_category()};
}

file_identity identity_of(const struct stat& st)
{
    return {st.st_dev, st.st_ino};
}

/// Opens name in dir (AT_FDCWD: the working folder) as a regular file only.
/// The name is first taken as a mere place (O_PATH), which opens nothing:
/// a FIFO cannot block, a device cannot act, a terminal cannot become the
/// program's own. Only a regular file is then opened, through that same
/// place, so nothing can be swapped in between.
opened_stream open_regular(int dir, const std::string& name, int access, bool follow_link)
{
    const int place = ::openat(dir, name.c_str(), O_PATH | O_CLOEXEC | (follow_link ? 0 : O_NOFOLLOW));
    if (place < 0)
        return {nullptr, system_cause(errno)};
    struct stat st {};
    std::error_code error;
    int fd = -1;
    if (::fstat(place, &st) != 0) {
        error = system_cause(errno);
    } else if (S_ISLNK(st.st_mode)) {
        error = file_errc::symbolic_link;
    } else if (!S_ISREG(st.st_mode)) {
        error = file_errc::not_regular;
    } else {
        const std::string reopen = std::string(own_descriptors) + std::to_string(place);
        fd = ::open(reopen.c_str(), access | O_NOCTTY | O_CLOEXEC);
        // The place holds the file, so only /proc can be missing here.
        if (fd < 0)
            error = errno == ENOENT ? std::error_code(file_errc::no_proc) : system_cause(errno);
    }
    ::close(place);
    if (fd < 0)
        return {nullptr, error};
    return {std::make_unique<file_stream>(fd), {}};
}

} // namespace

const std::error_category& file_category()
{
    static const file_category_t category;
    return category;
}

std::error_code make_error_code(file_errc e)
{
    return {static_cast<int>(e), file_category()};
}

file_stream::file_stream(int fd) : fd_(fd)
{
    struct stat st {};
    if (::fstat(fd_, &st) == 0)
        identity = identity_of(st);
    else
        fail(errno);
}

file_stream::~file_stream()
{
    if (fd_ >= 0) {
        flush_file(*this);
        ::close(fd_);
    }
}

void file_stream::fail(int cause)
{
    if (!error)
        error = system_cause(cause);
}

int file_stream::peek(bool beyond_limit)
{
    if (!beyond_limit && bytes_read >= read_limit)
        return -1;
    if (in_at_ == in_.size()) {
        if (at_end_ || error || fd_ < 0)
            return -1;
        in_.resize(buffer_bytes);
        in_at_ = 0;
        ssize_t n = 0;
        while ((n = ::read(fd_, in_.data(), in_.size())) < 0 && errno == EINTR) {
        }
        if (n < 0)
            fail(errno);
        in_.resize(static_cast<std::size_t>(std::max<ssize_t>(n, 0)));
        at_end_ = n == 0;
        if (n <= 0)
            return -1;
    }
    return static_cast<unsigned char>(in_[in_at_]);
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

opened_folder open_folder(const std::string& path)
{
    // A mere place is enough to work in a folder, and needs no right to list it.
    const int place = ::open(path.c_str(), O_PATH | O_DIRECTORY | O_CLOEXEC);
    if (place < 0)
        return {held_folder(), system_cause(errno)};
    return {held_folder(place), {}};
}

opened_stream read_file(const std::string& path)
{
    return open_regular(AT_FDCWD, path, O_RDONLY, true);
}

opened_stream read_file_in(const held_folder& dir, const std::string& name)
{
    return open_regular(dir.descriptor(), name, O_RDONLY, false);
}

opened_stream open_file_in(const held_folder& dir, const std::string& name)
{
    return open_regular(dir.descriptor(), name, O_RDWR, false);
}

opened_stream create_file_in(const held_folder& dir, const std::string& name)
{
    // O_EXCL refuses any name that exists, a link included, so what is made
    // is always a new regular file.
    const int fd = ::openat(dir.descriptor(), name.c_str(),
                            O_RDWR | O_CREAT | O_EXCL | O_NOFOLLOW | O_NOCTTY | O_CLOEXEC, new_file_mode);
    if (fd < 0)
        return {nullptr, system_cause(errno)};
    auto s = std::make_unique<file_stream>(fd);
    // Without its identity the new file could never be told from another
    // file at its name, so it is not used.
    if (s->error)
        return {nullptr, s->error};
    return {std::move(s), {}};
}

std::error_code flush_file(file_stream& s)
{
    std::string_view pending = s.out_;
    while (!s.error && !pending.empty()) {
        const ssize_t n = ::write(s.fd_, pending.data(), pending.size());
        if (n > 0)
            pending.remove_prefix(static_cast<std::size_t>(n));
        else if (n < 0 && errno != EINTR)
            s.fail(errno);
        else if (n == 0)
            s.fail(EIO); // a file that takes no byte and tells no cause
    }
    s.out_.clear();
    return s.error;
}

std::error_code rewind_file(file_stream& s)
{
    if (flush_file(s))
        return s.error;
    if (::lseek(s.fd_, 0, SEEK_SET) != 0)
        s.fail(errno);
    s.in_.clear();
    s.in_at_ = 0;
    s.at_end_ = false;
    s.bytes_read = 0;
    return s.error;
}

std::error_code close_file(stream s)
{
    if (!s)
        return std::make_error_code(std::errc::bad_file_descriptor);
    flush_file(*s);
    const int fd = std::exchange(s->fd_, -1);
    if (::close(fd) != 0)
        s->fail(errno);
    return s->error;
}

bool stream_eof(file_stream& s)
{
    return s.peek() < 0;
}

std::string stream_read_line(file_stream& s)
{
    std::string line;
    s.line_cut = false;
    int c = s.peek();
    for (; c >= 0; c = s.peek()) {
        s.take();
        if (c == '\n' || c == 0)
            break;
        if (c == '\r')
            continue;
        if (line.size() < line_length_limit)
            line.push_back(static_cast<char>(c));
        else
            s.line_cut = true;
    }
    if (c < 0 && s.bytes_read >= s.read_limit && s.peek(true) >= 0)
        s.line_cut = true;
    return line;
}

void stream_write_line(file_stream& s, const std::string& text)
{
    stream_write_bytes(s, text);
    stream_write_bytes(s, "\r\n");
}

std::string stream_read_bytes(file_stream& s)
{
    std::string bytes;
    while (s.peek() >= 0) {
        const std::size_t n =
            static_cast<std::size_t>(std::min<std::uint64_t>(s.in_.size() - s.in_at_, s.read_limit - s.bytes_read));
        bytes.append(s.in_.data() + s.in_at_, n);
        s.in_at_ += n;
        s.bytes_read += n;
    }
    return bytes;
}

void stream_write_bytes(file_stream& s, std::string_view bytes)
{
    if (s.error)
        return;
    s.out_.append(bytes);
    if (s.out_.size() >= buffer_bytes)
        flush_file(s);
}

int delete_file(const std::string& path)
{
    if (::unlinkat(AT_FDCWD, path.c_str(), 0) == 0 || errno == ENOENT)
        return 1;
    struct stat st {};
    return ::fstatat(AT_FDCWD, path.c_str(), &st, AT_SYMLINK_NOFOLLOW) != 0 && errno == ENOENT ? 1 : 0;
}

std::error_code delete_own_file_in(const held_folder& dir, const std::string& name, const file_identity& own)
{
    // The name is looked at just before it goes: whatever another program
    // has put there in the meantime stays.
    struct stat st {};
    if (::fstatat(dir.descriptor(), name.c_str(), &st, AT_SYMLINK_NOFOLLOW) != 0)
        return errno == ENOENT ? std::error_code() : system_cause(errno);
    if (identity_of(st) != own)
        return file_errc::replaced;
    if (::unlinkat(dir.descriptor(), name.c_str(), 0) != 0 && errno != ENOENT)
        return system_cause(errno);
    return {};
}
