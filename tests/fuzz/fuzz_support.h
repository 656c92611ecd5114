#pragma once
// What every fuzz target shares: a check that stops the run on a broken rule,
// and bytes opened as a file stream for the line readers.

#include "platform/files.h"

#include <cstdlib>
#include <memory>
#include <string>
#include <sys/mman.h>
#include <unistd.h>

/// Aborts, so that libFuzzer keeps the input, when condition is false.
inline void check(bool condition)
{
    if (!condition)
        std::abort();
}

/// A read stream over bytes, in a file of memory.
inline stream stream_over_bytes(const std::string& bytes)
{
    const int fd = memfd_create("fuzz input", MFD_CLOEXEC);
    check(fd >= 0);
    check(::write(fd, bytes.data(), bytes.size()) == static_cast<ssize_t>(bytes.size()));
    check(::lseek(fd, 0, SEEK_SET) == 0);
    return std::make_unique<file_stream>(fd);
}
