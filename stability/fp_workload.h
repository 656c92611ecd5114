#pragma once
// The floating-point half of the stability test: 1000 particles in a box,
// pair forces under a sine-shaped potential and velocity-Verlet steps. Every
// run is reseeded, so every run adds the same energy to fp_vectors_sum.

#include <cstdint>

/// What the runs have added up; printed at the end of the test.
extern double fp_vectors_sum;

/// Steps a Park-Miller state (1..2^31-2) and returns it scaled into (0, 1).
double park_miller_next(std::int32_t* state);

/// Places count bodies of n components at random inside the box, at rest.
void random_init_bodies(int count, int n, const double* box, std::int32_t* state,
                        double* positions, double* velocities, double* accelerations);

/// d = a - b per component; returns the length of d.
double vector_distance(int n, const double* a, const double* b, double* d);

/// Forces, potential and kinetic energy of count bodies of n components.
/// Two bodies at the same place exert no force on each other.
void compute_pair_forces_nd(int count, int n, const double* positions, const double* velocities,
                            double mass, double* forces, double* potential, double* kinetic);

/// compute_pair_forces_nd for the run's 1000 bodies of 3 components and mass 1.
void compute_pair_forces(const double* positions, const double* velocities, double* forces,
                         double* potential, double* kinetic);

/// One velocity-Verlet update of every component of every body.
void verlet_step(int count, int n, double* positions, double* velocities, const double* forces,
                 double* accelerations, double mass, double dt);

/// One floating-point run; adds its starting energy plus pi to fp_vectors_sum.
void fp_vectors_test();
