/*
 * Checks profile_base_name, which joins the user and test names with the local date and time from
 * the installed clock into a path under data/. The clock is replaced either by fake_clock or by
 * reading_clock. reading_clock returns a new reading each time, so the tests can show which
 * reading each piece of the name comes from.
 */
#include "profile/profile_name.h"

#include "tests/support/fake_clock.h"

#include <gtest/gtest.h>

#include <vector>

namespace {

// A clock whose every reading of the local time is the next of a list.
class reading_clock final : public clock_source {
public:
    // Installs itself as the clock for its lifetime; asking for more readings than it was given
    // throws from at().
    explicit reading_clock(std::vector<std::tm> readings) : readings_(std::move(readings)) { replace_clock(this); }
    ~reading_clock() override { replace_clock(nullptr); }
    std::uint32_t millisecs() override { return 0; }
    void delay_ms(int) override {}
    std::tm local_time() override { return readings_.at(next_++); }

private:
    std::vector<std::tm> readings_;
    std::size_t next_ = 0;
};

} // namespace

TEST(profile_name, joins_names_date_and_time_in_data)
{
    fake_clock clock;
    clock.local = calendar_time(2010, 2, 5, 14, 7, 9);
    EXPECT_EQ(profile_base_name("user1", "run1"), "data/user1_run1__05 Feb 2010_14_07_09");
    // Empty names still leave both joining underscores in place.
    EXPECT_EQ(profile_base_name("", ""), "data/___05 Feb 2010_14_07_09");
}

TEST(profile_name, takes_hours_minutes_seconds_and_date_from_separate_readings)
{
    // A Save across midnight: each piece comes from its own reading.
    reading_clock clock({calendar_time(2010, 2, 5, 23, 59, 59), calendar_time(2010, 2, 6, 0, 0, 0),
                         calendar_time(2010, 2, 6, 0, 0, 1), calendar_time(2010, 2, 6, 0, 0, 2)});
    // Hours 23 can only come from the first reading and seconds 01 only from the third, while the
    // date is the next day's.
    EXPECT_EQ(profile_base_name("u", "t"), "data/u_t__06 Feb 2010_23_00_01");
}

TEST(profile_name, keeps_the_names_as_typed_in_utf8_but_for_a_slash_and_a_hiding_dot)
{
    fake_clock clock;
    clock.local = calendar_time(2010, 2, 5, 14, 7, 9);
    const std::string prefix = "data/";
    const std::string suffix = "__05 Feb 2010_14_07_09";
    struct case_t {
        std::string user;   // Latin-1, as the name fields hold it
        std::string test;
        std::string file_name;   // UTF-8, as this source file
    };
    // Latin-1 bytes become UTF-8 and each slash becomes an underscore. A dot becomes an underscore
    // only at the very start of the name; a dot after the joining underscore stays.
    const case_t cases[] = {
        {"caf\xE9", "\xFC" "ber", "café_über"},
        {"\xA0\xC6\xD7\xDF\xFF", "\xA9\xB5", "\u00A0Æ×ßÿ_©µ"},
        {"a/b", "/", "a_b__"},
        {"../../etc/passwd", "..", "_._.._etc_passwd_.."},
        {".hidden", "t", "_hidden_t"},
        {"..", "t", "_._t"},
        {"a.b.", ".t", "a.b._.t"},
        {"", ".t", "_.t"},
        {"\\<>:\"|?*", "~ #%&'`$;!{}[]", "\\<>:\"|?*_~ #%&'`$;!{}[]"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.user + " " + c.test);
        const std::string base = profile_base_name(c.user, c.test);
        EXPECT_EQ(base, prefix + c.file_name + suffix);
        EXPECT_EQ(base.find('/', prefix.size()), std::string::npos);
        EXPECT_NE(base[prefix.size()], '.');
    }
}
