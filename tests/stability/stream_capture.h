#pragma once
// A C stream that writes into memory, for checking console text exactly.

#include <cstdio>
#include <cstdlib>
#include <string>

class stream_capture {
public:
    stream_capture() : stream_(open_memstream(&buffer_, &size_)) {}
    ~stream_capture()
    {
        std::fclose(stream_);
        std::free(buffer_);
    }
    stream_capture(const stream_capture&) = delete;
    stream_capture& operator=(const stream_capture&) = delete;

    std::FILE* stream() const { return stream_; }
    /// Everything written so far.
    std::string text()
    {
        std::fflush(stream_);
        return std::string(buffer_, size_);
    }

private:
    char* buffer_ = nullptr;
    std::size_t size_ = 0;
    std::FILE* stream_;
};
