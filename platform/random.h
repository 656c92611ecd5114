#pragma once
// The program's one seeded pseudo-random generator. Written here, not taken
// from a library, because the profile cipher's tables are built from its
// draws and must come out the same in every build on every machine.

#include <cstdint>

/// Sets the generator's state from a 32-bit seed; the same seed gives the
/// same sequence of draws.
void seed_rnd(std::int32_t seed);
/// The next draw, uniform over lo..hi with both ends included (lo <= hi).
std::int32_t rand_range(std::int32_t lo, std::int32_t hi);
