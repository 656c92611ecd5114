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

enum class non_regular_kind { fifo, folder, device, fifo_link, socket };

struct non_regular_case {
    const char* name;
    non_regular_kind kind;
};

inline void PrintTo(const non_regular_case& c, std::ostream* out)
{
    *out << c.name;
}

/// The case's name, for the names of parameterised tests.
inline std::string non_regular_case_name(const ::testing::TestParamInfo<non_regular_case>& info)
{
    return info.param.name;
}

inline constexpr non_regular_case non_regular_cases[] = {
    {"fifo", non_regular_kind::fifo},           {"folder", non_regular_kind::folder},
    {"device", non_regular_kind::device},       {"link_to_fifo", non_regular_kind::fifo_link},
    {"socket", non_regular_kind::socket},
};

/// Makes the kind of file at path, whose folder exists and where nothing
/// is yet. The device is a node like /dev/zero where this process may make
/// one, else a symbolic link to /dev/zero; the link to a FIFO points to a
/// FIFO of the same name with ".fifo" added.
inline void make_non_regular_file(non_regular_kind kind, const std::filesystem::path& path)
{
    namespace fs = std::filesystem;
    constexpr mode_t mode = 0666;
    constexpr unsigned zero_major = 1;
    constexpr unsigned zero_minor = 5;
    switch (kind) {
    case non_regular_kind::fifo:
        ASSERT_EQ(mkfifo(path.c_str(), mode), 0) << path << ": " << std::strerror(errno);
        break;
    case non_regular_kind::folder:
        ASSERT_TRUE(fs::create_directory(path)) << path;
        break;
    case non_regular_kind::device:
        if (mknod(path.c_str(), S_IFCHR | mode, makedev(zero_major, zero_minor)) != 0)
            fs::create_symlink("/dev/zero", path);
        break;
    case non_regular_kind::fifo_link: {
        fs::path fifo = path;
        fifo += ".fifo";
        ASSERT_EQ(mkfifo(fifo.c_str(), mode), 0) << fifo << ": " << std::strerror(errno);
        fs::create_symlink(fifo.filename(), path);
        break;
    }
    case non_regular_kind::socket: {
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
