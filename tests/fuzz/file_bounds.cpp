// Prints the file layer's bounds, one "name=value" a line, so that the fuzz
// script reaches past the bounds the code has rather than a copy of them.

#include "platform/files.h"

#include <cstdio>

int main()
{
    std::printf("line_length_limit=%zu\n", line_length_limit);
    std::printf("file_read_limit=%llu\n", static_cast<unsigned long long>(file_read_limit));
    return 0;
}
