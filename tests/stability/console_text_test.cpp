/*
 * Checks the fixed console text of the stability module: the banner with its expected values, the
 * results block and its verdict, each written to a stream_capture and compared exactly. The
 * verdict depends on the primes sum alone, and a sum of 2^31 or more is printed as its signed
 * 32-bit value.
 */
#include "stability/console_text.h"
#include "tests/stability/stream_capture.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <string>

namespace {

// Every line ends with a space before the newline, and each blank line is a single space; the
// comparison is exact.
const std::string expected_banner =
    "Zendaric Gravik (Floating Point + Primes Stability Test Module) V1.0.0 \n"
    " \n"
    "Primes Expected     : 105097565 \n"
    "Sum Primes Expected : 757631345 \n"
    "Sum FP Expected     : 32878727.424903 \n"
    " \n"
    "Wait Please, Do Calculations...\n"
    " \n";

TEST(console_text, banner_shows_the_expected_values)
{
    stream_capture out;
    write_banner(out.stream());
    EXPECT_EQ(out.text(), expected_banner);
}

TEST(console_text, results_of_a_sound_machine)
{
    stream_capture out;
    write_results(out.stream(), 105097565, 757631345, 32878727.424903, 10355);
    EXPECT_EQ(out.text(),
              "\n"
              " \n"
              "Primes Found    : 105097565 \n"
              "All Primes Sum  : 757631345 \n"
              "FP Vectors Sum  : 32878727.424903 \n"
              " \n"
              "Gravik Test DONE. \n"
              " \n"
              "Milliseconds Elapsed : 10355 \n"
              " \n"
              " \n");
}

struct verdict_case {
    std::int32_t sum;
    const char* verdict;
};

TEST(console_text, verdict_is_done_only_for_the_expected_sum)
{
    // Sums one above and one below the expected value, zero and a wrapped value all fail; only an
    // exact match passes.
    const verdict_case cases[] = {
        {757631345, "Gravik Test DONE. \n "},
        {757631346, "Gravik Test FAILS. \n "},
        {757631344, "Gravik Test FAILS. \n "},
        {0, "Gravik Test FAILS. \n "},
        // What a sum started from 0 instead of the last word gives.
        {static_cast<std::int32_t>(2909309300u), "Gravik Test FAILS. \n "},
    };
    for (const verdict_case& c : cases)
        EXPECT_STREQ(verdict_text(c.sum), c.verdict) << "sum " << c.sum;
}

TEST(console_text, only_the_sum_decides_the_verdict)
{
    stream_capture wrong_count_and_fp;
    // A wrong count and a zero FP sum with the right primes sum still give DONE.
    write_results(wrong_count_and_fp.stream(), 1, 757631345, 0.0, 0);
    EXPECT_NE(wrong_count_and_fp.text().find("Gravik Test DONE. \n \n"), std::string::npos);

    stream_capture wrong_sum;
    write_results(wrong_sum.stream(), 105097565, 757631344, 32878727.424903, 0);
    const std::string text = wrong_sum.text();
    EXPECT_NE(text.find("Gravik Test FAILS. \n \n"), std::string::npos);
    EXPECT_EQ(text.find("DONE"), std::string::npos);
}

TEST(console_text, sum_of_two_to_the_31_or_more_prints_negative)
{
    stream_capture out;
    // 2909309300 wraps to 2909309300 - 2^32 = -1385657996 in 32 bits, and that is what gets
    // printed.
    write_results(out.stream(), 105097565, static_cast<std::int32_t>(2909309300u), 32878727.424903, 0);
    EXPECT_NE(out.text().find("All Primes Sum  : -1385657996 \n"), std::string::npos);
}

} // namespace
