/*
 * Writes the stability test's console text: a banner before the calculations, then the results, in
 * which only the verdict line depends on the prime sum.
 */
#include "stability/console_text.h"

namespace {

/// Writes text and one line feed, as puts does.
void put_line(std::FILE* out, const char* text)
{
    // fputs adds no line feed of its own, unlike puts.
    std::fputs(text, out);
    std::fputc('\n', out);
}

} // namespace

void write_banner(std::FILE* out)
{
    put_line(out, "Zendaric Gravik (Floating Point + Primes Stability Test Module) V1.0.0 \n ");
    put_line(out, "Primes Expected     : 105097565 ");
    put_line(out, "Sum Primes Expected : 757631345 ");
    std::fprintf(out, "Sum FP Expected     : %f \n \n", expected_fp_sum);
    put_line(out, "Wait Please, Do Calculations...\n ");
}

const char* verdict_text(std::int32_t sum)
{
    // Only the prime sum decides the verdict; the count and the floating-point sum are printed but
    // never compared.
    return sum == expected_primes_sum ? "Gravik Test DONE. \n " : "Gravik Test FAILS. \n ";
}

void write_results(std::FILE* out, std::int32_t prime_count, std::int32_t sum, double fp_sum,
                   std::int32_t elapsed_ms)
{
    put_line(out, "\n ");
    std::fprintf(out, "Primes Found    : %d \n", prime_count);
    std::fprintf(out, "All Primes Sum  : %d \n", sum);
    std::fprintf(out, "FP Vectors Sum  : %f \n \n", fp_sum);
    put_line(out, verdict_text(sum));
    std::fprintf(out, "Milliseconds Elapsed : %d \n \n \n", elapsed_ms);
}
