// Runs the built gravik with standard input not a terminal and compares its
// whole console output; only the milliseconds may differ from run to run.
#include <gtest/gtest.h>

#include <cstdio>
#include <regex>
#include <string>
#include <sys/wait.h>

namespace {

// The report as printed, with the space before each line break, and the elapsed milliseconds
// written as MS.
const std::string expected_output =
    "Zendaric Gravik (Floating Point + Primes Stability Test Module) V1.0.0 \n"
    " \n"
    "Primes Expected     : 105097565 \n"
    "Sum Primes Expected : 757631345 \n"
    "Sum FP Expected     : 32878727.424903 \n"
    " \n"
    "Wait Please, Do Calculations...\n"
    " \n"
    "||||||||||||||||||||||||||||||||||||||||||||||||||||||||||||||||||\n"
    " \n"
    "Primes Found    : 105097565 \n"
    "All Primes Sum  : 757631345 \n"
    "FP Vectors Sum  : 32878727.424903 \n"
    " \n"
    "Gravik Test DONE. \n"
    " \n"
    "Milliseconds Elapsed : MS \n"
    " \n"
    " \n"
    "Press any key to continue . . . \n";

TEST(gravik_end_to_end, prints_the_whole_report_and_exits_with_zero)
{
    // exec makes the shell replace itself with the program, so pclose reports the program's own
    // status; /dev/null gives a standard input that is no terminal.
    std::FILE* program = popen("exec '" GRAVIK_PROGRAM "' </dev/null", "r");
    ASSERT_NE(program, nullptr);
    std::string output;
    char chunk[4096];
    // Reads until fread returns 0 at end of output, so the whole report is held before it is
    // compared.
    for (std::size_t got; (got = std::fread(chunk, 1, sizeof chunk, program)) > 0;)
        output.append(chunk, got);
    const int status = pclose(program);

    ASSERT_TRUE(WIFEXITED(status));
    EXPECT_EQ(WEXITSTATUS(status), 0);
    // The count must be digits and above zero; writing MS in its place leaves the rest to match
    // byte for byte.
    const std::regex elapsed("Milliseconds Elapsed : ([0-9]+) \n");
    std::smatch found;
    ASSERT_TRUE(std::regex_search(output, found, elapsed)) << output;
    EXPECT_GT(std::stol(found[1].str()), 0);
    EXPECT_EQ(std::regex_replace(output, elapsed, "Milliseconds Elapsed : MS \n"), expected_output);
}

} // namespace
