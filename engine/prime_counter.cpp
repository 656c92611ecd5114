#include "engine/prime_counter.h"
#include "engine/odd_prime_bitmap.h"
#include "engine/sieve_internals.h"

#include <array>
#include <atomic>
#include <cstdint>
#include <cstring>
#include <sys/mman.h>
#include <unistd.h>
#include <utility>

namespace {

/// Sieving values i stand for p = 2i+1 = 3..14,145; the last two start beyond
/// the bitmap and mark nothing.
constexpr std::uint32_t sieve_last_i = 7072;
/// The sieve is built anew once this many primes have been counted since the
/// last build.
constexpr std::uint32_t rebuild_after_primes = 2000000;
constexpr std::int32_t result_factor = 5;
/// The bitmaps start on a page (the x86-64 page size), so that all of a
/// bitmap's pages but its last, partial one can be given back after a count.
constexpr std::size_t bitmap_alignment = 4096;

std::uintptr_t page_size()
{
    static const auto page = static_cast<std::uintptr_t>(sysconf(_SC_PAGESIZE));
    return page;
}

/// Gives the whole pages within bytes from start back to the system; they
/// read as zeros when next touched. The partial pages at the ends may hold
/// other data and stay.
void release_whole_pages(void* start, std::size_t bytes)
{
    const std::uintptr_t page = page_size();
    const auto first = (reinterpret_cast<std::uintptr_t>(start) + page - 1) / page * page;
    const auto end = (reinterpret_cast<std::uintptr_t>(start) + bytes) / page * page;
    if (end > first)
        madvise(reinterpret_cast<void*>(first), end - first, MADV_DONTNEED);
}

/// Writes to every page of the words, which start on a page, keeping what
/// they hold, so that each page is in memory and writable. A write maps a
/// given-back page in one fault, where a read may map the shared zero page,
/// which the build's first write then replaces in a second fault. The
/// system's own prefault (MADV_POPULATE_WRITE) is cheaper, but a build on
/// pages mapped by it was measured some 15 % slower than on pages that were
/// written to.
void populate_pages(std::uint32_t* words, std::size_t count)
{
    const std::size_t words_per_page = page_size() / sizeof(std::uint32_t);
    for (std::size_t w = 0; w < count; w += words_per_page)
        std::atomic_ref<std::uint32_t>(words[w]).fetch_or(0, std::memory_order_relaxed);
}

/// One instance per core number. Each has its own bitmap, and its steps name
/// that bitmap directly, so no pointer or index is passed while counting.
template <int core>
struct sieve_instance {
    alignas(bitmap_alignment) static inline std::uint32_t sieve_bits[sieve_words];
    static inline std::uint32_t builds;

    static void build_sieve()
    {
        ++builds;
        std::memset(sieve_bits, 0, sieve_bytes);
        for (std::uint32_t i = 1; i <= sieve_last_i; ++i) {
            if (odd_bit_is_set(sieve_bits, i))
                continue;
            mark_odd_multiples(sieve_bits, i, sieve_last_bit);
        }
    }

    static std::uint32_t is_prime(std::uint32_t n) { return odd_bitmap_is_prime(sieve_bits, n); }

    static std::int32_t count_primes()
    {
        build_sieve();
        std::int32_t total = 0;
        std::uint32_t since = 0;
        for (std::uint32_t n = 0; n <= count_limit; ++n) {
            if (is_prime(n) == 0)
                continue;
            ++total;
            ++since;
            // The rebuilds repeat the sieve work inside the timed count; they
            // produce the same bitmap and leave the count unchanged.
            if (since > rebuild_after_primes) {
                build_sieve();
                since = 0;
            }
        }
        return total * result_factor;
    }

    static std::uint32_t build_count() { return builds; }

    static sieve_internals inspect()
    {
        return {sieve_bits, &build_sieve, &is_prime, &build_count};
    }
};

using core_counter = std::int32_t (*)();
using core_inspector = sieve_internals (*)();

template <std::size_t... k>
constexpr std::array<core_counter, sizeof...(k)> make_core_counters(std::index_sequence<k...>)
{
    return {&sieve_instance<static_cast<int>(k) + first_core_number>::count_primes...};
}

template <std::size_t... k>
constexpr std::array<std::uint32_t*, sizeof...(k)> make_core_bitmaps(std::index_sequence<k...>)
{
    return {sieve_instance<static_cast<int>(k) + first_core_number>::sieve_bits...};
}

template <std::size_t... k>
constexpr std::array<core_inspector, sizeof...(k)> make_core_inspectors(std::index_sequence<k...>)
{
    return {&sieve_instance<static_cast<int>(k) + first_core_number>::inspect...};
}

constexpr auto core_count = static_cast<std::size_t>(last_core_number - first_core_number + 1);
constexpr auto core_counters = make_core_counters(std::make_index_sequence<core_count>{});
constexpr auto core_bitmaps = make_core_bitmaps(std::make_index_sequence<core_count>{});
constexpr auto core_inspectors = make_core_inspectors(std::make_index_sequence<core_count>{});

} // namespace

std::int32_t count_primes_core(int core_number)
{
    const auto k = static_cast<std::size_t>(core_number - first_core_number);
    const std::int32_t result = core_counters[k]();
    // Every count builds its bitmap anew, so between counts it needs no
    // memory: an idle program does not keep 600 MB after a 48-core run.
    // Released here, apart from the count, so that the timed loops compile
    // exactly as they would without it.
    release_whole_pages(core_bitmaps[k], sieve_bytes);
    return result;
}

void populate_core_bitmap(int core_number)
{
    populate_pages(core_bitmaps[static_cast<std::size_t>(core_number - first_core_number)], sieve_words);
}

sieve_internals inspect_core(int core_number)
{
    return core_inspectors[static_cast<std::size_t>(core_number - first_core_number)]();
}
