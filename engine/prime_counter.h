#pragma once
// The prime sieve engine: 48 independent counters, one per core number, each
// counting the primes up to 200,000,000 on its own static bitmap. Instances
// share no storage, so up to 48 threads count at once without a lock.

#include <cstdint>

/// Five times the number of primes not greater than 200,000,000: what every
/// count returns on a sound machine.
inline constexpr std::int32_t expected_core_result = 55394685;

inline constexpr int first_core_number = 1;
inline constexpr int last_core_number = 48;

/// Runs the count of instance core_number (first_core_number..last_core_number)
/// on the calling thread and returns five times the primes it found; the
/// instance's bitmap then gives its memory back to the system. One instance
/// must not count on two threads at once.
std::int32_t count_primes_core(int core_number);

/// Brings the pages of instance core_number's bitmap into memory and keeps
/// what the bitmap holds. A count that starts on given-back pages waits for
/// the system to hand each one over; a caller that times the count calls
/// this before its clock starts, so that the time is the count's work. Not
/// while the instance counts.
void populate_core_bitmap(int core_number);
