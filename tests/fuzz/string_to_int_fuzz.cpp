// Feeds arbitrary text to string_to_int, which reads numbers out of profiles,
// and checks the rules its callers rely on: no trap on any text, leading
// white space and trailing text after the number change nothing, a minus
// sign negates with 32-bit wrap-around, a run of decimal digits gives its
// value modulo 2^32, and every number reads back from its decimal text.

#include "platform/text.h"
#include "tests/fuzz/fuzz_support.h"

#include <cctype>
#include <cstdint>
#include <cstring>
#include <string>

namespace {

std::int32_t negated(std::int32_t v)
{
    return static_cast<std::int32_t>(0u - static_cast<std::uint32_t>(v));
}

/// The value of the leading decimal digits of text modulo 2^32, counted in a
/// wider type than the function uses.
std::int32_t decimal_prefix_value(const std::string& text)
{
    std::uint64_t value = 0;
    for (char c : text) {
        if (c < '0' || c > '9')
            break;
        value = (value * 10 + static_cast<std::uint64_t>(c - '0')) % (std::uint64_t {1} << 32);
    }
    return static_cast<std::int32_t>(static_cast<std::uint32_t>(value));
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    const std::string text(reinterpret_cast<const char*>(data), size);
    const std::int32_t value = string_to_int(text);

    check(string_to_int(" \t" + text) == value);
    // "g" is a digit in no base the function knows, so the number ends there.
    check(string_to_int(text + "g") == value);
    const bool starts_plainly = !text.empty() && !std::isspace(static_cast<unsigned char>(text[0]))
                                && text[0] != '-' && text[0] != '+';
    if (starts_plainly) {
        check(string_to_int("-" + text) == negated(value));
        check(string_to_int("+" + text) == value);
    }
    if (!text.empty() && text[0] >= '0' && text[0] <= '9')
        check(value == decimal_prefix_value(text));

    std::int32_t from_bytes = 0;
    std::memcpy(&from_bytes, data, size < sizeof from_bytes ? size : sizeof from_bytes);
    check(string_to_int(string_from_int(from_bytes)) == from_bytes);
    return 0;
}
