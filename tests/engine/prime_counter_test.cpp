#include "engine/odd_prime_bitmap.h"
#include "engine/prime_counter.h"
#include "engine/sieve_internals.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdint>
#include <fcntl.h>
#include <random>
#include <sys/mman.h>
#include <unistd.h>
#include <vector>

namespace {

void fill_with_garbage(std::span<std::uint32_t, sieve_words> bits, std::uint32_t seed)
{
    std::mt19937 generator(seed);
    std::generate(bits.begin(), bits.end(), generator);
}

/// A plain sieve over every number below count_limit, written independently
/// of the engine's odd-only layout.
std::vector<bool> composites_below_limit()
{
    std::vector<bool> composite(count_limit, false);
    for (std::uint32_t p = 2; p * p < count_limit; ++p) {
        if (composite[p])
            continue;
        for (std::uint32_t m = p * p; m < count_limit; m += p)
            composite[m] = true;
    }
    return composite;
}

/// The page-map entry of each page that lies wholly within the bitmap: what
/// a count can give back to the system.
std::vector<std::uint64_t> whole_page_entries(std::span<std::uint32_t, sieve_words> bits)
{
    const auto page = static_cast<std::uintptr_t>(sysconf(_SC_PAGESIZE));
    const auto first = (reinterpret_cast<std::uintptr_t>(bits.data()) + page - 1) / page;
    const auto end = reinterpret_cast<std::uintptr_t>(bits.data() + bits.size()) / page;
    std::vector<std::uint64_t> entries(end - first);
    const std::size_t bytes = entries.size() * sizeof(std::uint64_t);
    const auto offset = static_cast<off_t>(first * sizeof(std::uint64_t));
    const int map = open("/proc/self/pagemap", O_RDONLY);
    EXPECT_GE(map, 0);
    EXPECT_EQ(pread(map, entries.data(), bytes, offset), static_cast<ssize_t>(bytes));
    close(map);
    return entries;
}

constexpr std::uint64_t page_present = std::uint64_t {1} << 63;
/// Mapped by this process alone: a page of its own, not the shared zero
/// page that a read of a given-back page maps on most systems.
constexpr std::uint64_t page_exclusive = std::uint64_t {1} << 56;

std::size_t pages_with(const std::vector<std::uint64_t>& entries, std::uint64_t flags)
{
    return static_cast<std::size_t>(std::count_if(entries.begin(), entries.end(),
                                                  [flags](std::uint64_t e) { return (e & flags) == flags; }));
}

/// Gives the bitmap's whole pages back as a count does, without its work.
void give_back(std::span<std::uint32_t, sieve_words> bits)
{
    const auto page = static_cast<std::uintptr_t>(sysconf(_SC_PAGESIZE));
    const auto first = (reinterpret_cast<std::uintptr_t>(bits.data()) + page - 1) / page * page;
    const auto end = reinterpret_cast<std::uintptr_t>(bits.data() + bits.size()) / page * page;
    ASSERT_EQ(madvise(reinterpret_cast<void*>(first), end - first, MADV_DONTNEED), 0);
}

struct test_step_case {
    std::uint32_t n;
    std::uint32_t prime;
};

constexpr test_step_case test_step_cases[] = {
    {0, 0},
    {1, 0},
    {2, 1},
    {3, 1},
    {9, 0},
    {4, 0},
    {123456, 0},
    {count_limit, 0},
    {199999991, 1}, // the largest prime below 200,000,000
    {199999999, 0}, // 89 x 1447 x 1553
    {199007449, 0}, // 14,107 squared: only the largest marking p crosses it out
    {14143, 1},     // i = 7071: a prime whose square lies beyond the bitmap
};

TEST(prime_counter, test_step_after_a_build_gives_the_known_table)
{
    sieve_internals core = inspect_core(3);
    core.build_sieve();
    for (const test_step_case& c : test_step_cases)
        EXPECT_EQ(core.is_prime(c.n), c.prime) << "n = " << c.n;
}

TEST(prime_counter, test_step_reads_the_bit_of_n_and_no_other)
{
    sieve_internals core = inspect_core(5);
    std::fill(core.bits.begin(), core.bits.end(), 0u);
    // Bits at word edges catch a wrong shift or mask.
    for (std::uint32_t k : {1u, 4u, 31u, 32u, 33u, 63u, 64u, sieve_last_bit}) {
        set_odd_bit(core.bits.data(), k);
        EXPECT_EQ(core.is_prime(2 * k + 1), 0u) << "bit " << k;
        if (k > 1) {
            EXPECT_EQ(core.is_prime(2 * k - 1), 1u) << "below bit " << k;
        }
        if (k < sieve_last_bit) {
            EXPECT_EQ(core.is_prime(2 * k + 3), 1u) << "above bit " << k;
        }
        core.bits[k / 32] = 0;
    }
}

TEST(prime_counter, build_marks_exactly_the_odd_composites_over_any_content)
{
    sieve_internals core = inspect_core(7);
    fill_with_garbage(core.bits, 7);
    core.build_sieve();

    const std::vector<bool> composite = composites_below_limit();
    EXPECT_FALSE(odd_bit_is_set(core.bits.data(), 0)) << "the number 1 is never marked";
    std::uint32_t wrong = 0;
    for (std::uint32_t k = 1; k <= sieve_last_bit; ++k) {
        if (odd_bit_is_set(core.bits.data(), k) != composite[2 * k + 1])
            ++wrong;
    }
    EXPECT_EQ(wrong, 0u);
    // The layout itself, read apart from the shared bit helpers: word 0 holds
    // the odd numbers 1..63, its set bits the composites 9, 15, 21, ..., 63.
    EXPECT_EQ(core.bits[0], 0x9B4B3490u);
    // 14,107 is the largest p that marks anything, and its square is marked by it alone.
    EXPECT_TRUE(odd_bit_is_set(core.bits.data(), (14107u * 14107u - 1) / 2));
}

TEST(prime_counter, build_leaves_every_other_instance_untouched)
{
    constexpr std::uint32_t pattern = 0x5A5A5A5Au;
    constexpr int built = 24;
    for (int k = first_core_number; k <= last_core_number; ++k) {
        if (k == built)
            continue;
        std::span<std::uint32_t, sieve_words> bits = inspect_core(k).bits;
        std::fill(bits.begin(), bits.end(), pattern);
    }
    // Sieving values i = 7071 and 7072 start beyond the bitmap and must mark
    // nothing; a mark there would land in a neighbour's storage.
    inspect_core(built).build_sieve();
    for (int k = first_core_number; k <= last_core_number; ++k) {
        if (k == built)
            continue;
        std::span<std::uint32_t, sieve_words> bits = inspect_core(k).bits;
        EXPECT_TRUE(std::all_of(bits.begin(), bits.end(), [](std::uint32_t w) { return w == pattern; }))
            << "instance " << k;
    }
}

TEST(prime_counter, count_over_a_garbage_bitmap_gives_the_expected_result_with_five_rebuilds)
{
    sieve_internals core = inspect_core(11);
    fill_with_garbage(core.bits, 11);
    const std::uint32_t builds_before = core.build_count();

    EXPECT_EQ(count_primes_core(11), expected_core_result);
    EXPECT_EQ(core.build_count() - builds_before, 6u) << "one build and five rebuilds";
}

TEST(prime_counter, count_gives_the_pages_of_its_bitmap_back_to_the_system)
{
    sieve_internals core = inspect_core(13);
    core.build_sieve();
    const std::vector<std::uint64_t> built = whole_page_entries(core.bits);
    ASSERT_EQ(pages_with(built, page_present), built.size()) << "a built bitmap is in memory";

    EXPECT_EQ(count_primes_core(13), expected_core_result);
    EXPECT_EQ(pages_with(whole_page_entries(core.bits), page_present), 0u);

    // Brought back before the next count, as a run does before its clock
    // starts: the count works on them as on any and gives them back again.
    populate_core_bitmap(13);
    EXPECT_EQ(count_primes_core(13), expected_core_result);
    EXPECT_EQ(pages_with(whole_page_entries(core.bits), page_present), 0u);
}

TEST(prime_counter, populate_brings_every_page_of_its_own_bitmap_back_as_a_page_of_its_own)
{
    constexpr int populated = 17;
    for (int k : {populated - 1, populated, populated + 1})
        give_back(inspect_core(k).bits);

    populate_core_bitmap(populated);
    const std::vector<std::uint64_t> entries = whole_page_entries(inspect_core(populated).bits);
    EXPECT_EQ(pages_with(entries, page_present | page_exclusive), entries.size());
    const std::span<std::uint32_t, sieve_words> bits = inspect_core(populated).bits;
    EXPECT_TRUE(std::all_of(bits.begin(), bits.end(), [](std::uint32_t w) { return w == 0; }))
        << "given-back pages read as zeros";
    for (int k : {populated - 1, populated + 1})
        EXPECT_EQ(pages_with(whole_page_entries(inspect_core(k).bits), page_present), 0u) << "instance " << k;
}

TEST(prime_counter, populate_keeps_what_the_bitmap_holds)
{
    sieve_internals core = inspect_core(19);
    core.build_sieve();
    const std::vector<std::uint32_t> built(core.bits.begin(), core.bits.end());

    populate_core_bitmap(19);
    EXPECT_TRUE(std::equal(core.bits.begin(), core.bits.end(), built.begin()));
}

TEST(prime_counter, second_count_on_one_instance_gives_the_same_result)
{
    sieve_internals core = inspect_core(48);
    EXPECT_EQ(count_primes_core(48), expected_core_result);
    const std::uint32_t builds_before = core.build_count();
    EXPECT_EQ(count_primes_core(48), expected_core_result);
    EXPECT_EQ(core.build_count() - builds_before, 6u);
}

} // namespace
