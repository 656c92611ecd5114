#include "engine/prime_counter.h"
#include "engine/odd_prime_bitmap.h"
#include "engine/sieve_internals.h"

#include <array>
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

/// Gives the whole pages within bytes from start back to the system; they
/// read as zeros when next touched. The partial pages at the ends may hold
/// other data and stay.
void release_whole_pages(void* start, std::size_t bytes)
{
    static const auto page = static_cast<std::uintptr_t>(sysconf(_SC_PAGESIZE));
    const auto first = (reinterpret_cast<std::uintptr_t>(start) + page - 1) / page * page;
    const auto end = (reinterpret_cast<std::uintptr_t>(start) + bytes) / page * page;
    if (end > first)
        madvise(reinterpret_cast<void*>(first), end - first, MADV_DONTNEED);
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

    static void release_bitmap() { release_whole_pages(sieve_bits, sieve_bytes); }

    static std::uint32_t build_count() { return builds; }

    static sieve_internals inspect()
    {
        return {sieve_bits, &build_sieve, &is_prime, &build_count};
    }
};

using core_counter = std::int32_t (*)();
using core_inspector = sieve_internals (*)();
using core_releaser = void (*)();

template <std::size_t... k>
constexpr std::array<core_counter, sizeof...(k)> make_core_counters(std::index_sequence<k...>)
{
    return {&sieve_instance<static_cast<int>(k) + first_core_number>::count_primes...};
}

template <std::size_t... k>
constexpr std::array<core_releaser, sizeof...(k)> make_core_releasers(std::index_sequence<k...>)
{
    return {&sieve_instance<static_cast<int>(k) + first_core_number>::release_bitmap...};
}

template <std::size_t... k>
constexpr std::array<core_inspector, sizeof...(k)> make_core_inspectors(std::index_sequence<k...>)
{
    return {&sieve_instance<static_cast<int>(k) + first_core_number>::inspect...};
}

constexpr auto core_count = static_cast<std::size_t>(last_core_number - first_core_number + 1);
constexpr auto core_counters = make_core_counters(std::make_index_sequence<core_count>{});
constexpr auto core_releasers = make_core_releasers(std::make_index_sequence<core_count>{});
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
    core_releasers[k]();
    return result;
}

sieve_internals inspect_core(int core_number)
{
    return core_inspectors[static_cast<std::size_t>(core_number - first_core_number)]();
}
