#include "stability/fp_workload.h"

#include <cmath>
#include <cstdlib>
#include <vector>

// Built with -ffp-contract=off and no fast-math: every operation below is one
// rounded double operation in the written order, which fixes the last digits
// of fp_vectors_sum on every x86-64 machine.

double fp_vectors_sum = 0.0;

namespace {

constexpr std::int32_t park_miller_multiplier = 16807;
constexpr std::int32_t park_miller_modulus = 2147483647;
constexpr std::int32_t park_miller_quotient = 127773; // modulus / multiplier
constexpr std::int32_t park_miller_remainder = 2836;  // modulus % multiplier
constexpr double park_miller_scale = 4.656612875e-10;

constexpr double fp_half_pi = 1.5707963267948966;
/// sin(-2 * pi/2) in double precision: the force factor of every pair at pi/2 or beyond.
constexpr double fp_far_force_sine = -1.2246467991473532e-16;
/// The single-precision pi, widened: each run adds it to the sum.
constexpr double fp_single_pi = 3.1415927410125732;

constexpr int fp_body_count = 1000;
constexpr int fp_components = 3;
constexpr double fp_box_extent = 10.0;
constexpr double fp_mass = 1.0;
constexpr double fp_time_step = 1e-4;
constexpr int fp_steps = 8;
constexpr std::int32_t fp_seed = 123456789;
constexpr std::size_t fp_block_bytes = sizeof(double) * fp_body_count * fp_components;
constexpr std::size_t fp_box_bytes = sizeof(double) * fp_components;

/// The sine-shaped potential of one pair at distance r: adds the pair's
/// energy to pot and returns the factor of its force. From pi/2 on the
/// potential is flat at its top.
double add_pair_potential(double r, double& pot)
{
    double s;
    double c;
    if (r < fp_half_pi) {
        s = std::sin(r);
        c = std::sin(-2.0 * r);
    } else {
        s = 1.0;
        c = fp_far_force_sine;
    }
    pot = (s * s) * 0.5 + pot;
    return c;
}

} // namespace

double park_miller_next(std::int32_t* state)
{
    // Schrage's method keeps 16807 * state within 32 bits.
    const std::int32_t hi = *state / park_miller_quotient;
    const std::int32_t lo = *state % park_miller_quotient;
    std::int32_t next = park_miller_multiplier * lo - park_miller_remainder * hi;
    if (next < 0)
        next += park_miller_modulus;
    *state = next;
    return static_cast<double>(next) * park_miller_scale;
}

void random_init_bodies(int count, int n, const double* box, std::int32_t* state,
                        double* positions, double* velocities, double* accelerations)
{
    std::int32_t local = *state;
    for (int i = 0; i < count; ++i) {
        for (int j = 0; j < n; ++j) {
            const int at = i * n + j;
            positions[at] = park_miller_next(&local) * box[j];
            velocities[at] = 0.0;
            accelerations[at] = 0.0;
        }
    }
    *state = local;
}

double vector_distance(int n, const double* a, const double* b, double* d)
{
    double sum = 0.0;
    for (int k = 0; k < n; ++k) {
        d[k] = a[k] - b[k];
        sum = d[k] * d[k] + sum;
    }
    return std::sqrt(sum);
}

void compute_pair_forces_nd(int count, int n, const double* positions, const double* velocities,
                            double mass, double* forces, double* potential, double* kinetic)
{
    std::vector<double> d(static_cast<std::size_t>(n));
    double pot = 0.0;
    double kin = 0.0;
    for (int i = 0; i < count; ++i) {
        double* force = forces + i * n;
        for (int k = 0; k < n; ++k)
            force[k] = 0.0;
        for (int j = 0; j < count; ++j) {
            if (j == i)
                continue;
            const double r = vector_distance(n, positions + i * n, positions + j * n, d.data());
            const double c = add_pair_potential(r, pot);
            if (r != 0.0) {
                for (int k = 0; k < n; ++k)
                    force[k] = (d[k] * c) / r + force[k];
            }
        }
        for (int k = 0; k < n; ++k)
            kin = velocities[i * n + k] * velocities[i * n + k] + kin;
    }
    *potential = pot;
    *kinetic = (kin * 0.5) * mass;
}

void compute_pair_forces(const double* positions, const double* velocities, double* forces,
                         double* potential, double* kinetic)
{
    double pot = 0.0;
    double kin = 0.0;
    for (int i = 0; i < fp_body_count; ++i) {
        const double* position = positions + i * fp_components;
        // The three sums stay in named locals until the body is done, which
        // lets the compiler keep them in registers and pair x with y.
        double force_x = 0.0;
        double force_y = 0.0;
        double force_z = 0.0;
        for (int j = 0; j < fp_body_count; ++j) {
            if (j == i)
                continue;
            double d[fp_components];
            const double r = vector_distance(fp_components, position, positions + j * fp_components, d);
            const double c = add_pair_potential(r, pot);
            if (r != 0.0) {
                force_x = (d[0] * c) / r + force_x;
                force_y = (d[1] * c) / r + force_y;
                force_z = (d[2] * c) / r + force_z;
            }
        }
        forces[i * fp_components] = force_x;
        forces[i * fp_components + 1] = force_y;
        forces[i * fp_components + 2] = force_z;
        for (int k = 0; k < fp_components; ++k)
            kin = velocities[i * fp_components + k] * velocities[i * fp_components + k] + kin;
    }
    *potential = pot;
    *kinetic = kin * 0.5;
}

void verlet_step(int count, int n, double* positions, double* velocities, const double* forces,
                 double* accelerations, double mass, double dt)
{
    const double w = 1.0 / mass;
    for (int at = 0; at < count * n; ++at) {
        positions[at] = ((velocities[at] * dt) + positions[at]) + (((accelerations[at] * 0.5) * dt) * dt);
        velocities[at] = (((forces[at] * w) + accelerations[at]) * (dt * 0.5)) + velocities[at];
        accelerations[at] = forces[at] * w;
    }
}

void fp_vectors_test()
{
    auto* accelerations = static_cast<double*>(std::malloc(fp_block_bytes));
    auto* box = static_cast<double*>(std::malloc(fp_box_bytes));
    auto* forces = static_cast<double*>(std::malloc(fp_block_bytes));
    auto* positions = static_cast<double*>(std::malloc(fp_block_bytes));
    auto* velocities = static_cast<double*>(std::malloc(fp_block_bytes));
    // Without its blocks a run adds nothing; the printed sum then falls short.
    if (accelerations && box && forces && positions && velocities) {
        for (int j = 0; j < fp_components; ++j)
            box[j] = fp_box_extent;
        std::int32_t state = fp_seed;
        random_init_bodies(fp_body_count, fp_components, box, &state, positions, velocities, accelerations);

        double pot0 = 0.0;
        double kin0 = 0.0;
        compute_pair_forces(positions, velocities, forces, &pot0, &kin0);
        for (int step = 0; step < fp_steps; ++step) {
            double potential = 0.0;
            double kinetic = 0.0;
            compute_pair_forces(positions, velocities, forces, &potential, &kinetic);
            verlet_step(fp_body_count, fp_components, positions, velocities, forces, accelerations,
                        fp_mass, fp_time_step);
        }
        fp_vectors_sum = ((pot0 + kin0) + fp_vectors_sum) + fp_single_pi;
    }
    std::free(accelerations);
    std::free(box);
    std::free(forces);
    std::free(positions);
    std::free(velocities);
}
