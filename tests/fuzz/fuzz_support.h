#pragma once
// What every fuzz target shares: a check that stops the run on a broken rule,
// and bytes opened as a file stream for the line readers.

#include "platform/files.h"

#include <cstdio>
#include <cstdlib>
#include <memory>
#include <string>

/// Aborts, so that libFuzzer keeps the input, when condition is false.
inline void check(bool condition)
{
    if (!condition)
        std::abort();
}

/// A read stream over bytes, which must outlive it.
inline stream stream_over_bytes(const std::string& bytes)
{
    // fmemopen wants a buffer even for no bytes at all.
    static char no_bytes;
    void* buffer = bytes.empty() ? &no_bytes : const_cast<char*>(bytes.data());
    std::FILE* f = fmemopen(buffer, bytes.size(), "rb");
    check(f != nullptr);
    return std::make_unique<file_stream>(f);
}
