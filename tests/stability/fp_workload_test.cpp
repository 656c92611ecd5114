/*
 * Checks the floating-point workload piece by piece and then whole. The generator park_miller_next
 * and the placing of 1000 bodies in a 10-unit box are traced from a fixed seed. The distance
 * helper, the pair forces and energies in the fixed 1000-body, three-component form and in the
 * general form, and one Verlet step are checked on small hand-worked inputs. The full run adds to
 * the global fp_vectors_sum, and 66 runs must print the value the console banner expects.
 */
#include "stability/fp_workload.h"

#include <gtest/gtest.h>

#include <cmath>
#include <cstdint>
#include <cstdio>
#include <string>
#include <vector>

namespace {

constexpr int body_count = 1000;
constexpr int components = 3;
constexpr std::int32_t run_seed = 123456789;
constexpr double half_pi = 1.5707963267948966;
constexpr double far_force_sine = -1.2246467991473532e-16;
constexpr double single_pi = 3.1415927410125732;

/// The run's starting configuration: 1000 bodies in the 10 x 10 x 10 box.
struct starting_bodies {
    std::vector<double> positions = std::vector<double>(body_count * components);
    // Velocities and accelerations start at 7 so that the seed test can see random_init_bodies set
    // them to zero.
    std::vector<double> velocities = std::vector<double>(body_count * components, 7.0);
    std::vector<double> accelerations = std::vector<double>(body_count * components, 7.0);
    std::vector<double> forces = std::vector<double>(body_count * components);
    // The generator state, advanced in place while the bodies are placed; one test compares it
    // after construction.
    std::int32_t state = run_seed;

    starting_bodies()
    {
        const double box[components] = {10.0, 10.0, 10.0};
        random_init_bodies(body_count, components, box, &state, positions.data(), velocities.data(),
                           accelerations.data());
    }
};

TEST(fp_workload, generator_steps_like_the_minimal_standard_generator)
{
    // Schrage's method must agree with 16807 * state mod (2^31 - 1) in 64 bits,
    // also where it goes negative and wraps (state 127,773).
    for (std::int32_t start : {1, 127773, 123456789, 1043618065, 2147483646}) {
        std::int32_t state = start;
        const double value = park_miller_next(&state);
        // The reference product is taken in 64 bits, where 16807 times any state below 2^31 - 1
        // cannot overflow.
        EXPECT_EQ(state, static_cast<std::int32_t>(16807 * static_cast<std::int64_t>(start) % 2147483647))
            << "from " << start;
        // The returned value is the new state times a fixed scale, and stays strictly between 0
        // and 1 for every start tried.
        EXPECT_EQ(value, state * 4.656612875e-10);
        EXPECT_GT(value, 0.0);
        EXPECT_LT(value, 1.0);
    }
}

TEST(fp_workload, seed_gives_the_first_states_and_body_zero_position)
{
    std::int32_t state = run_seed;
    park_miller_next(&state);
    EXPECT_EQ(state, 469049721);
    park_miller_next(&state);
    EXPECT_EQ(state, 2053676357);
    park_miller_next(&state);
    EXPECT_EQ(state, 1781357515);

    starting_bodies bodies;
    // Body 0's coordinates come from the first three states, each scaled into the 10-unit box.
    EXPECT_EQ(bodies.positions[0], 2.184182969823758);
    EXPECT_EQ(bodies.positions[1], 9.563175765089296);
    EXPECT_EQ(bodies.positions[2], 8.295092339327006);
    for (std::size_t at = 0; at < bodies.velocities.size(); ++at) {
        ASSERT_EQ(bodies.velocities[at], 0.0);
        ASSERT_EQ(bodies.accelerations[at], 0.0);
    }
}

TEST(fp_workload, placing_stores_the_state_after_one_step_per_component)
{
    starting_bodies bodies;
    std::int32_t state = run_seed;
    // One generator step per coordinate: 1000 bodies times 3 components, 3000 steps.
    for (int step = 0; step < body_count * components; ++step)
        park_miller_next(&state);
    EXPECT_EQ(bodies.state, state);
}

TEST(fp_workload, distance_is_the_length_of_the_difference)
{
    const double a[3] = {4.0, 6.0, 15.0};
    const double b[3] = {1.0, 2.0, 3.0};
    double d[3] = {};
    EXPECT_EQ(vector_distance(3, a, b, d), 13.0);
    EXPECT_EQ(d[0], 3.0);
    EXPECT_EQ(d[1], 4.0);
    EXPECT_EQ(d[2], 12.0);
    EXPECT_EQ(vector_distance(0, a, b, d), 0.0);
}

TEST(fp_workload, starting_configuration_has_the_known_energy_and_close_pairs)
{
    starting_bodies bodies;
    double pot0 = 0.0;
    // kin0 starts at -1, so reading 0 afterwards shows the call wrote it.
    double kin0 = -1.0;
    compute_pair_forces(bodies.positions.data(), bodies.velocities.data(), bodies.forces.data(), &pot0,
                        &kin0);
    EXPECT_NEAR(pot0, 498159.39514822, 5e-9);
    EXPECT_EQ(kin0, 0.0);

    int close_pairs = 0;
    // Ordered pairs are counted, so each close pair is found from both ends: 13046 is 6523 pairs
    // closer than pi/2.
    for (int i = 0; i < body_count; ++i) {
        for (int j = 0; j < body_count; ++j) {
            double d[components];
            if (j != i && vector_distance(components, &bodies.positions[i * components],
                                          &bodies.positions[j * components], d) < half_pi)
                ++close_pairs;
        }
    }
    EXPECT_EQ(close_pairs, 13046);
}

struct boundary_case {
    const char* name;
    double r;
    double pair_potential; // what the pair adds, counted from both sides
    double force_x;        // on body 0, from body 1 at (r, 0, 0)
};

TEST(fp_workload, pair_at_pi_over_two_or_beyond_adds_one_half_and_uses_the_constant)
{
    const boundary_case cases[] = {
        {"close", 1.0, std::sin(1.0) * std::sin(1.0), std::sin(2.0)},
        {"at pi/2", half_pi, 1.0, -far_force_sine},
        {"beyond", 3.0, 1.0, -far_force_sine},
        {"same place", 0.0, 0.0, 0.0},
    };
    for (const boundary_case& c : cases) {
        // Bodies 2..999 sit far apart on the y axis: every pair among them and
        // with bodies 0 and 1 adds 0.5, and none pushes body 0 along x.
        std::vector<double> positions(body_count * components, 0.0);
        positions[components] = c.r;
        for (int i = 2; i < body_count; ++i)
            positions[i * components + 1] = 10.0 + 2.0 * i;
        std::vector<double> velocities(body_count * components, 0.0);
        std::vector<double> forces(body_count * components, 0.0);
        double potential = 0.0;
        double kinetic = 0.0;
        compute_pair_forces(positions.data(), velocities.data(), forces.data(), &potential, &kinetic);

        // 1000 x 999 ordered pairs less the two between bodies 0 and 1: 998998 far contributions
        // of 0.5, 499499 in all, plus what the case's pair adds.
        const double far_pairs = body_count * (body_count - 1) - 2;
        EXPECT_NEAR(potential, far_pairs * 0.5 + c.pair_potential, 1e-9) << c.name;
        // Only body 1 lies off the y axis, so only it can push body 0 along x: by sin(2r) when
        // close, by the negated constant at pi/2 or beyond, and not at all when on top of it.
        EXPECT_DOUBLE_EQ(forces[0], c.force_x) << c.name;
    }
}

TEST(fp_workload, general_form_scales_kinetic_energy_by_the_mass)
{
    // Two bodies of two components at distance 1, mass 2.
    const double positions[4] = {0.0, 0.0, 1.0, 0.0};
    const double velocities[4] = {1.0, 2.0, 3.0, 4.0};
    // Forces start at 9; the zeros expected below show the call overwrites them rather than
    // adding.
    double forces[4] = {9.0, 9.0, 9.0, 9.0};
    double potential = 0.0;
    double kinetic = 0.0;
    compute_pair_forces_nd(2, 2, positions, velocities, 2.0, forces, &potential, &kinetic);
    // Half the mass times the sum of squared velocities: 0.5 x 2 x (1 + 4 + 9 + 16) = 30.
    EXPECT_EQ(kinetic, 30.0);
    EXPECT_DOUBLE_EQ(potential, std::sin(1.0) * std::sin(1.0));
    EXPECT_DOUBLE_EQ(forces[0], std::sin(2.0));
    EXPECT_EQ(forces[1], 0.0);
    EXPECT_DOUBLE_EQ(forces[2], -std::sin(2.0));
    EXPECT_EQ(forces[3], 0.0);
}

TEST(fp_workload, general_form_treats_far_and_coincident_pairs_like_the_fixed_one)
{
    // One component: body 1 at pi/2 from body 0, body 2 on body 0.
    const double positions[3] = {0.0, half_pi, 0.0};
    const double velocities[3] = {0.0, 0.0, 0.0};
    double forces[3] = {};
    double potential = 0.0;
    double kinetic = 0.0;
    compute_pair_forces_nd(3, 1, positions, velocities, 1.0, forces, &potential, &kinetic);
    // Bodies 0 and 2 each stand pi/2 from body 1, two far pairs of 1.0 each; the coincident pair 0
    // and 2 adds nothing.
    EXPECT_EQ(potential, 2.0); // the far pair, from both sides
    EXPECT_DOUBLE_EQ(forces[0], -far_force_sine);
    // Body 1 takes the constant from both far pairs; bodies 0 and 2 take it once each with the
    // opposite sign, and nothing from each other.
    EXPECT_DOUBLE_EQ(forces[1], 2.0 * far_force_sine);
    EXPECT_DOUBLE_EQ(forces[2], -far_force_sine);
}

TEST(fp_workload, verlet_step_moves_with_the_old_acceleration_and_averages_the_new)
{
    double positions[1] = {1.0};
    double velocities[1] = {2.0};
    const double forces[1] = {12.0};
    double accelerations[1] = {4.0};
    // After the arrays come the mass 2 and the step 0.5, as the expected numbers show.
    verlet_step(1, 1, positions, velocities, forces, accelerations, 2.0, 0.5);
    EXPECT_EQ(positions[0], 2.5);     // (2 * 0.5 + 1) + 4 * 0.5 * 0.5 * 0.5
    EXPECT_EQ(velocities[0], 4.5);    // (12 / 2 + 4) * 0.25 + 2
    EXPECT_EQ(accelerations[0], 6.0); // 12 / 2
}

TEST(fp_workload, run_adds_the_starting_energy_plus_single_precision_pi_the_same_every_time)
{
    starting_bodies bodies;
    double pot0 = 0.0;
    double kin0 = 0.0;
    compute_pair_forces(bodies.positions.data(), bodies.velocities.data(), bodies.forces.data(), &pot0,
                        &kin0);

    // fp_vectors_sum is a global that each run adds to, so it is cleared before each run to
    // compare single runs.
    fp_vectors_sum = 0.0;
    fp_vectors_test();
    const double first = fp_vectors_sum;
    fp_vectors_sum = 0.0;
    fp_vectors_test();
    EXPECT_EQ(fp_vectors_sum, first);
    // Each run adds exactly the starting potential energy plus pi in single precision, with no
    // rounding difference.
    EXPECT_EQ(first, pot0 + single_pi);
}

TEST(fp_workload, sixty_six_runs_print_the_expected_sum)
{
    fp_vectors_sum = 0.0;
    // The sum of 66 runs, printed with %f, must equal the Sum FP Expected line of the console
    // banner.
    for (int run = 0; run < 66; ++run)
        fp_vectors_test();
    char text[32];
    std::snprintf(text, sizeof text, "%f", fp_vectors_sum);
    EXPECT_EQ(std::string(text), "32878727.424903");
}

} // namespace
