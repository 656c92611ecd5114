#pragma once
// Files that are no regular files, made where a program expects one of its
// input files: a FIFO without a writer, a folder, a device, a link to a FIFO
// and a socket. Reading any of them the usual way would block or make no
// sense; the programs must take each as a file that cannot be opened.

#include <gtest/gtest.h>

#include <cerrno>
#include <cstring>
#include <filesystem>
#include <ostream>
#include <string>
#include <sys/socket.h>
#include <sys/stat.h>
#include <sys/sysmacros.h>
#include <sys/un.h>
#include <unistd.h>

enum class special_kind { fifo, folder, device, fifo_link, socket };

struct special_file_case {
    const char* name;
    special_kind kind;
};

inline void PrintTo(const special_file_case& c, std::ostream* out)
{
    *out << c.name;
}

inline constexpr special_file_case special_file_cases[] = {
    {"fifo", special_kind::fifo},           {"folder", special_kind::folder},
    {"device", special_kind::device},       {"link_to_fifo", special_kind::fifo_link},
    {"socket", special_kind::socket},
};

/// Makes the kind of file at path, whose folder exists and where nothing
/// is yet. The device is a node like /dev/zero where this process may make
/// one, else a symbolic link to /dev/zero; the link to a FIFO points to a
/// FIFO of the same name with ".fifo" added.
inline void make_special_file(special_kind kind, const std::filesystem::path& path)
{
    namespace fs = std::filesystem;
    constexpr mode_t mode = 0666;
    constexpr unsigned zero_major = 1;
    constexpr unsigned zero_minor = 5;
    switch (kind) {
    case special_kind::fifo:
        ASSERT_EQ(mkfifo(path.c_str(), mode), 0) << path << ": " << std::strerror(errno);
        break;
    case special_kind::folder:
        ASSERT_TRUE(fs::create_directory(path)) << path;
        break;
    case special_kind::device:
        if (mknod(path.c_str(), S_IFCHR | mode, makedev(zero_major, zero_minor)) != 0)
            fs::create_symlink("/dev/zero", path);
        break;
    case special_kind::fifo_link: {
        fs::path fifo = path;
        fifo += ".fifo";
        ASSERT_EQ(mkfifo(fifo.c_str(), mode), 0) << fifo << ": " << std::strerror(errno);
        fs::create_symlink(fifo.filename(), path);
        break;
    }
    case special_kind::socket: {
        sockaddr_un address {};
        address.sun_family = AF_UNIX;
        ASSERT_LT(path.native().size(), sizeof address.sun_path) << path;
        std::strcpy(address.sun_path, path.c_str());
        const int s = ::socket(AF_UNIX, SOCK_STREAM, 0);
        ASSERT_GE(s, 0);
        const int bound = ::bind(s, reinterpret_cast<const sockaddr*>(&address), sizeof address);
        ::close(s);
        ASSERT_EQ(bound, 0) << path << ": " << std::strerror(errno);
        break;
    }
    }
    ASSERT_FALSE(fs::is_regular_file(path)) << path;
}
