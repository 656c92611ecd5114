// Benchmark runs on the real widgets with real worker threads: the start,
// the monitor's display, the completion's colours, and what earlier runs
// leave behind. The counts are replaced by fast or held ones, except in one
// run of the real engine.

#include "tests/benchmark/spine_fixture.h"

#include "benchmark/core_workers.h"
#include "benchmark/run_state.h"
#include "engine/prime_counter.h"
#include "engine/sieve_internals.h"
#include "platform/gui_testing.h"
#include "platform/threads.h"
#include "profile/elapsed_time.h"

#include <QColor>
#include <QLabel>
#include <QWidget>

#include <array>
#include <atomic>
#include <cerrno>
#include <chrono>
#include <memory>
#include <stdexcept>
#include <string>
#include <sys/mman.h>
#include <system_error>
#include <thread>
#include <unistd.h>
#include <vector>

namespace {

const QColor red(255, 0, 0);
const QColor green(0, 255, 0);
const QColor white(255, 255, 255);

constexpr const char* run_failed_title = "Run Failed";
constexpr const char* run_failed_consequence =
    "This run has no time and cannot be saved; the buttons come back once every worker that started has ended.";

std::int32_t wrong_count(int)
{
    return 12345;
}

std::int32_t zero_count(int)
{
    return 0;
}

/// The amount button's index for a run of that size.
int button_of(int cores)
{
    constexpr int sizes[] = {1, 2, 4, 8, 12, 16, 24, 48};
    for (int i = 0; i < 8; ++i)
        if (sizes[i] == cores)
            return i;
    throw std::invalid_argument("no such run size");
}

class runs : public spine_test {
protected:
    step press(int cores)
    {
        return [cores] { click_gadget(amount_buttons[button_of(cores)]); };
    }

    step until_completed()
    {
        return ticks_until([] { return test_mode == -1; });
    }

    /// Rows first..last show text on colour.
    static void expect_rows(int first, int last, const std::string& text, const QColor& colour)
    {
        for (int k = first; k <= last; ++k) {
            SCOPED_TRACE("row " + std::to_string(k));
            EXPECT_EQ(gadget_text(verify_found_fields[k]), text);
            EXPECT_EQ(gadget_background_colour(verify_found_fields[k]), colour);
        }
    }

    /// Makes the creation of worker k of the next run fail as a process
    /// limit does; the pause's helpers and the other workers start as usual.
    void refuse_worker(int k)
    {
        // The workers are created after the pause's delay.
        const std::size_t delays_before = clock.delays.size();
        auto workers_asked = std::make_shared<int>(0);
        replace_thread_starter([this, k, delays_before, workers_asked](std::function<void()> body) {
            if (clock.delays.size() == delays_before + 1 && ++*workers_asked == k)
                throw std::system_error(EAGAIN, std::generic_category());
            return std::thread(std::move(body));
        });
    }

    /// The texts of the labels of the shown window of that title, in order.
    static std::vector<std::string> message_texts(const char* title)
    {
        std::vector<std::string> texts;
        if (QWidget* window = shown_window(title))
            for (auto* label : window->findChildren<QLabel*>())
                texts.push_back(label->text().toStdString());
        return texts;
    }

    /// Sets up the rows as a run of 48 leaves them when cores 30 and 40 fail.
    void run_48_with_two_failures()
    {
        replace_core_counter(30, &wrong_count);
        replace_core_counter(40, &zero_count);
        run_loop({press(48), until_completed()});
        for (int k = 1; k <= 48; ++k)
            replace_core_counter(k, &fast_count);
    }
};

class sound_run : public runs, public testing::WithParamInterface<int> {};

TEST_P(sound_run, ends_with_its_rows_green_and_save_enabled)
{
    const int cores = GetParam();
    run_loop({
        press(cores),
        [&] {
            // Between the start and the first tick.
            EXPECT_EQ(test_mode, 100 * cores);
            EXPECT_FALSE(gadget_visible(buttons_panel));
            EXPECT_TRUE(gadget_enabled(stop_button));
            EXPECT_EQ(wait_labels_reading("Please Wait").size(), 1u);
            EXPECT_TRUE(wait_labels_reading("Please Wait")[0]->isVisible());
            EXPECT_EQ(gadget_text_colour(amount_buttons[button_of(cores)]), red);
        },
        until_completed(),
    });

    expect_rows(1, cores, "55394685", green);
    expect_rows(cores + 1, 48, "0", white);
    EXPECT_EQ(last_test_cores, cores);
    EXPECT_TRUE(gadget_visible(buttons_panel));
    EXPECT_FALSE(gadget_enabled(stop_button));
    EXPECT_TRUE(gadget_enabled(save_button));
    for (int k = 1; k <= cores; ++k) {
        EXPECT_EQ(core_result[k].load(), 0);
        EXPECT_EQ(core_done[k], 0);
        EXPECT_EQ(core_thread[k], nullptr);
    }
    // The labels stay, hidden beneath the panel shown again.
    ASSERT_EQ(wait_labels_reading("Benchmark Zendaric 2010").size(), 1u);
    EXPECT_FALSE(wait_labels_reading("Benchmark Zendaric 2010")[0]->isVisible());
    EXPECT_EQ(gadget_text_colour(amount_buttons[button_of(cores)]), red);
    // The one-second pauses of the start and the completion.
    EXPECT_EQ(clock.delays, (std::vector<int> {1000, 1000}));
}

INSTANTIATE_TEST_SUITE_P(runs, sound_run, testing::Values(1, 2));

TEST_F(runs, measures_from_after_the_pause_to_the_tick_that_sees_all_ended)
{
    // The counter wraps between the start and the completion: the
    // difference still holds.
    clock.now = 0xFFFFFFFFu - 1000 - 30;
    run_loop({
        press(2),
        [] {
            EXPECT_EQ(test_start_ms, 0xFFFFFFFFu - 30);
            // Let both workers end before the first monitor tick.
            spine_test::wait_for_workers();
        },
        tick(),
        tick(),
        [] { EXPECT_EQ(test_mode, 200) << "no monitor before the third tick"; },
        tick(),
        [] { EXPECT_EQ(test_mode, -1) << "one monitor tick completes the run"; },
        tick(),
        tick(),
    });
    EXPECT_EQ(elapsed_ms, 60);
    EXPECT_EQ(gadget_text(time_area), " 00:00:00:06");
    expect_rows(1, 2, "55394685", green);
}

TEST_F(runs, time_display_keeps_the_last_run_until_the_first_tick_of_the_next)
{
    tick_ms = 1000;
    run_loop({
        press(1),
        [] { spine_test::wait_for_workers(); },
        until_completed(),
        [] { EXPECT_EQ(gadget_text(time_area), " 00:00:03:00"); },
        press(2),
        [] {
            EXPECT_EQ(elapsed_ms, 0);
            EXPECT_EQ(gadget_text(time_area), " 00:00:03:00");
        },
        until_completed(),
    });
    EXPECT_EQ(gadget_text(time_area), format_elapsed(elapsed_ms, " $HH:$MM:$SS:$hh", [] {}));
    EXPECT_EQ(last_test_cores, 2);
}

TEST_F(runs, a_worker_with_another_result_turns_red_and_the_run_completes)
{
    replace_core_counter(2, &wrong_count);
    replace_core_counter(3, &zero_count);
    run_loop({press(4), until_completed()});

    expect_rows(1, 1, "55394685", green);
    expect_rows(2, 2, "12345", red);
    expect_rows(3, 3, "0", red);
    expect_rows(4, 4, "55394685", green);
    EXPECT_TRUE(gadget_enabled(save_button));
    EXPECT_EQ(last_test_cores, 4);
}

class refused_worker : public runs, public testing::WithParamInterface<int> {};

TEST_P(refused_worker, tells_why_shows_no_time_saves_nothing_and_waits_for_the_started)
{
    const int refused = GetParam();
    refuse_worker(refused);
    for (int k = 1; k < refused; ++k)
        replace_core_counter(k, &held_count);
    std::vector<std::string> told;
    run_loop({
        press(48),
        [&] {
            // The message comes at once, while the started workers count.
            told = message_texts(run_failed_title);
            EXPECT_EQ(test_mode, 4800);
            EXPECT_FALSE(gadget_visible(buttons_panel));
            press_window_close_box(shown_window(run_failed_title));
        },
        [] {
            ASSERT_NE(shown_window(run_failed_title), nullptr) << "only OK ends the message";
            click_window_button(shown_window(run_failed_title), "OK");
        },
        tick(), tick(), tick(), tick(), tick(), tick(),
        [refused] {
            EXPECT_EQ(find_window(run_failed_title), nullptr) << "freed after OK";
            EXPECT_EQ(gadget_text(time_area), " 00:00:00:00") << "the monitor shows no time of this run";
            if (refused > 1) {
                // The held workers still count: the buttons stay away, since
                // a new run would count on their sieve instances.
                EXPECT_EQ(test_mode, 4800);
                EXPECT_FALSE(gadget_visible(buttons_panel));
                EXPECT_TRUE(gadget_enabled(stop_button));
                EXPECT_EQ(thread_running(core_thread[1]), 1);
            }
            spine_test::release_workers();
        },
        ticks_until([] { return test_mode != 4800; }),
    });

    EXPECT_EQ(told, (std::vector<std::string> {
                        run_failed_title,
                        "The worker of core " + std::to_string(refused) +
                            " could not start: Resource temporarily unavailable",
                        run_failed_consequence,
                    }));
    // As before the first run: no time, no cores, nothing to save.
    EXPECT_EQ(test_mode, 0);
    EXPECT_EQ(elapsed_ms, 0);
    EXPECT_EQ(last_test_cores, 0);
    EXPECT_EQ(gadget_text(time_area), " 00:00:00:00");
    EXPECT_FALSE(gadget_enabled(save_button));
    // The buttons come back as after a completed run.
    EXPECT_TRUE(gadget_visible(buttons_panel));
    EXPECT_FALSE(gadget_enabled(stop_button));
    EXPECT_FALSE(wait_labels_reading("Please Wait")[0]->isVisible());
    // The workers that started are verified; the others never ran.
    expect_rows(1, refused - 1, "55394685", green);
    expect_rows(refused, 48, "0", white);
    for (int k = 1; k <= 48; ++k) {
        EXPECT_EQ(core_thread[k], nullptr);
        EXPECT_EQ(core_result[k].load(), 0);
        EXPECT_EQ(core_done[k], 0);
    }
}

INSTANTIATE_TEST_SUITE_P(runs, refused_worker, testing::Values(1, 25, 48));

TEST_F(runs, a_refused_run_after_a_completed_one_leaves_that_run_to_show_and_save)
{
    run_loop({press(2), [] { spine_test::wait_for_workers(); }, until_completed()});
    const std::int32_t completed_ms = elapsed_ms;
    const std::string completed_time = gadget_text(time_area);
    ASSERT_GT(completed_ms, 0);
    ASSERT_TRUE(gadget_enabled(save_button));

    refuse_worker(5);
    tick_ms = 1000;
    run_loop({
        press(8),
        [] { click_window_button(shown_window(run_failed_title), "OK"); },
        ticks_until([] { return test_mode != 800; }),
    });

    // The Save writes these two: the values of the completed run.
    EXPECT_EQ(elapsed_ms, completed_ms);
    EXPECT_EQ(last_test_cores, 2);
    EXPECT_EQ(gadget_text(time_area), completed_time);
    EXPECT_EQ(test_mode, -1);
    EXPECT_TRUE(gadget_enabled(save_button));
    EXPECT_TRUE(gadget_visible(buttons_panel));
    EXPECT_FALSE(gadget_enabled(stop_button));
    expect_rows(1, 4, "55394685", green);
    expect_rows(5, 8, "0", white);
}

/// Which thread prepared each core's bitmap, and in which order.
std::array<std::atomic<int>, last_core_number + 1> preparations {};
std::thread::id gui_thread_id;
fake_clock* preparing_clock = nullptr;
constexpr std::uint32_t gui_preparation_ms = 10;

/// A preparation that a test can watch; on the GUI thread it takes
/// gui_preparation_ms of the fake clock.
void watched_preparation(int core)
{
    preparations[core].fetch_add(1);
    if (std::this_thread::get_id() == gui_thread_id)
        preparing_clock->now += gui_preparation_ms;
}

/// The sound result, and 0 (red) when the count's bitmap was not prepared
/// exactly once before it.
std::int32_t count_after_one_preparation(int core)
{
    return preparations[core].load() == 1 ? expected_core_result : 0;
}

class refused_helper : public runs, public testing::WithParamInterface<int> {};

TEST_P(refused_helper, leaves_its_share_to_the_others_within_the_second)
{
    // The n-th helper the pause asks for is refused (1: none starts).
    const int refused = GetParam();
    for (auto& p : preparations)
        p = 0;
    gui_thread_id = std::this_thread::get_id();
    preparing_clock = &clock;
    int helpers_asked = 0;
    replace_thread_starter([&](std::function<void()> body) {
        if (clock.delays.empty() && ++helpers_asked == refused)
            throw std::system_error(EAGAIN, std::generic_category());
        return std::thread(std::move(body));
    });
    for (int k = 1; k <= 48; ++k)
        replace_core_counter(k, &count_after_one_preparation, &watched_preparation);
    const std::uint32_t pressed_at = clock.now;
    run_loop({press(48), until_completed()});

    EXPECT_EQ(shown_window(run_failed_title), nullptr);
    EXPECT_EQ(test_start_ms - pressed_at, 1000u) << "the pause lasts its second, the preparation within it";
    ASSERT_FALSE(clock.delays.empty());
    const int on_gui_thread = static_cast<int>((1000 - clock.delays[0]) / static_cast<int>(gui_preparation_ms));
    if (refused == 1 || std::thread::hardware_concurrency() <= 1) {
        EXPECT_EQ(on_gui_thread, 48) << "with no helper this thread prepares every bitmap";
    }
    expect_rows(1, 48, "55394685", green);
    EXPECT_EQ(last_test_cores, 48);
    EXPECT_TRUE(gadget_enabled(save_button));
}

INSTANTIATE_TEST_SUITE_P(runs, refused_helper, testing::Values(1, 2));

TEST_F(runs, replaced_counts_leave_the_engine_bitmaps_alone)
{
    // The fixture's fast counts replace every core's count; their runs must
    // not bring the engine's 600 MB into memory.
    const long page = sysconf(_SC_PAGESIZE);
    const std::span<std::uint32_t, sieve_words> bits = inspect_core(48).bits;
    madvise(bits.data(), sieve_bytes / page * page, MADV_DONTNEED);
    run_loop({press(48), until_completed()});
    std::vector<unsigned char> resident(sieve_bytes / page + 1);
    ASSERT_EQ(mincore(bits.data(), sieve_bytes / page * page, resident.data()), 0);
    int resident_pages = 0;
    for (unsigned char r : resident)
        resident_pages += r & 1;
    EXPECT_EQ(resident_pages, 0);
    expect_rows(1, 48, "55394685", green);
}

TEST_F(runs, the_monitor_shows_each_result_as_its_worker_ends)
{
    replace_core_counter(1, &held_count);
    run_loop({
        press(2),
        [] {
            // Core 2 ends at once, core 1 is held.
            while (thread_running(core_thread[2]))
                std::this_thread::yield();
        },
        tick(),
        tick(),
        tick(),
        [] {
            EXPECT_EQ(test_mode, 200);
            EXPECT_EQ(gadget_text(verify_found_fields[1]), "0");
            EXPECT_EQ(gadget_text(verify_found_fields[2]), "55394685");
            EXPECT_EQ(gadget_background_colour(verify_found_fields[2]), white);
            EXPECT_EQ(core_done[2], 1);
            EXPECT_EQ(core_done[1], 0);
            spine_test::release_workers();
        },
        until_completed(),
    });
    expect_rows(1, 2, "55394685", green);
}

TEST_F(runs, a_run_of_24_after_48_keeps_the_old_colours_until_its_completion)
{
    run_48_with_two_failures();
    expect_rows(1, 29, "55394685", green);
    expect_rows(30, 30, "12345", red);
    expect_rows(40, 40, "0", red);

    for (int k = 1; k <= 24; ++k)
        replace_core_counter(k, &held_count);
    run_loop({
        press(24),
        [] {
            expect_rows(1, 24, "0", green);
            expect_rows(25, 29, "0", green);
            expect_rows(30, 30, "0", red);
            expect_rows(31, 39, "0", green);
            expect_rows(40, 40, "0", red);
            spine_test::release_workers();
        },
        until_completed(),
    });
    expect_rows(1, 24, "55394685", green);
    expect_rows(25, 29, "0", green);
    expect_rows(30, 30, "0", red);
    expect_rows(31, 39, "0", green);
    expect_rows(40, 40, "0", red);
    expect_rows(41, 48, "0", green);
}

TEST_F(runs, a_run_of_1_after_48_whitens_every_row_and_colours_only_row_1)
{
    run_48_with_two_failures();
    replace_core_counter(1, &held_count);
    run_loop({
        press(1),
        [] {
            expect_rows(1, 48, "0", white);
            spine_test::release_workers();
        },
        until_completed(),
    });
    expect_rows(1, 1, "55394685", green);
    expect_rows(2, 48, "0", white);
    EXPECT_EQ(gadget_text_colour(amount_buttons[button_of(48)]), red);
    EXPECT_EQ(gadget_text_colour(amount_buttons[button_of(1)]), red);
    EXPECT_NE(gadget_text_colour(amount_buttons[button_of(2)]), red);
    // Every run added its four labels; only the button panel shows.
    for (const char* text : {"Benchmark Zendaric 2010", "Please Wait", "Thanks To Use Zendaric 2010",
                             "Support Zendaric 2010"}) {
        SCOPED_TRACE(text);
        const std::vector<QLabel*> labels = wait_labels_reading(text);
        EXPECT_EQ(labels.size(), 2u);
        for (QLabel* label : labels)
            EXPECT_FALSE(label->isVisible());
    }
    EXPECT_TRUE(gadget_visible(buttons_panel));
}

TEST_F(runs, the_real_engine_counts_the_sound_result_on_one_worker)
{
    replace_core_counter(1, nullptr);
    run_loop({
        press(1),
        ticks_until([] {
            // Real time passes while the engine counts.
            std::this_thread::sleep_for(std::chrono::milliseconds(5));
            return test_mode == -1;
        }),
    });
    expect_rows(1, 1, "55394685", green);
    EXPECT_TRUE(gadget_enabled(save_button));
}

} // namespace
