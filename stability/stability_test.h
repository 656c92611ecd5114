#pragma once
// The stability test from start to end: banner, timed sieve with its
// floating-point runs, timed count and sum, results, verdict, pause.

/// Runs the whole test once on the console; returns the exit code, 0.
int run_stability_test();
