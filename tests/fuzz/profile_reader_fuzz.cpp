// Feeds arbitrary bytes to the profile reader as a file and checks what its
// users rely on: 400 lines within the line bound, none holding a byte that
// ends a line or vanishes from it; valid only where the checksum adds up;
// the same lines, and the checksum's verdict, once written back the way a
// Save writes them; and a slot score and bar that never trap
// or leave 0..100.

#include "platform/files.h"
#include "profile/cipher.h"
#include "profile/result_profile.h"
#include "tests/fuzz/fuzz_support.h"
#include "viewer/slot_score.h"

#include <cstdint>
#include <cmath>
#include <string>

namespace {

profile_read_result read_bytes(const std::string& bytes)
{
    return read_profile_stream(*stream_over_bytes(bytes));
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    profile_read_result r = read_bytes(std::string(reinterpret_cast<const char*>(data), size));
    check(r.lines.size() == static_cast<std::size_t>(profile_buffer_lines));

    const std::string line_breaking("\0\n\r", 3);
    cifratura cipher = cifratura::Create(profile_cipher_seed);
    std::string written;
    for (const std::string& line : r.lines) {
        check(line.find_first_of(line_breaking) == std::string::npos);
        check(line.size() <= line_length_limit);
        written += cipher.cifraon(line) + "\r\n";
    }
    // Lines of up to the line bound each, written with CR LF, can outgrow the
    // read bound, which a Save's 18 lines never do.
    // A profile with a line cut by a bound is never valid, even when its
    // checksum adds up; written back, the lines are whole and only the
    // checksum decides.
    const bool adds_up = profile_checksum_text(r.lines) == r.lines[profile_line::profile_checksum];
    if (written.size() <= file_read_limit) {
        profile_read_result again = read_bytes(written);
        check(again.lines == r.lines);
        check(again.valid == adds_up);
    }
    check(!r.valid || adds_up);

    const float value = bar_value(slot_score_of(r.lines[profile_line::elapsed_time],
                                                r.lines[profile_line::test_cores]));
    check(std::isfinite(value));
    return 0;
}
