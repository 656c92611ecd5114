// The layered-window helpers and the fades on a real window.

#include "benchmark/fades.h"
#include "benchmark/layered_window.h"
#include "benchmark/app_globals.h"
#include "platform/gui_testing.h"

#include <gtest/gtest.h>

#include <QWidget>

namespace {

// Each test gets a fresh 480 by 510 titled window and frees it afterwards, so layered style and
// alpha never carry over between tests.
class layered_helpers : public testing::Test {
protected:
    void SetUp() override { window = create_window("", 200, 200, 480, 510, nullptr, window_title_bar); }
    void TearDown() override { free_gadget(window); }

    gadget window = nullptr;
};

TEST_F(layered_helpers, switch_the_style_and_set_key_and_alpha)
{
    EXPECT_EQ(set_window_layered(window, 1, 0), 0);
    EXPECT_TRUE(window_layered_style(window));

    // Only the low 8 bits of the alpha count.
    EXPECT_EQ(set_window_key_and_alpha(window, colour_key_red, 0x1C0), 0);
    // Of 0x1C0 (448), only the low byte 0xC0 (192) is kept.
    EXPECT_EQ(window_alpha(window), 0xC0);
    EXPECT_EQ(set_window_key_and_alpha(window, colour_key_red, 62), 0);
    EXPECT_EQ(window_alpha(window), 62);

    EXPECT_EQ(set_window_layered(window, 0, 0), 0);
    EXPECT_FALSE(window_layered_style(window));
    // With the layered style switched off, the alpha reads back as fully opaque, 255.
    EXPECT_EQ(window_alpha(window), 255);
}

TEST_F(layered_helpers, alpha_alone_is_the_truncated_fraction_of_255)
{
    set_window_layered(window, 1, 0);
    struct alpha_case {
        float fraction;
        int alpha;
    };
    // The expected alpha is the fraction times 255, truncated, then cut to its low byte. 0.5 gives
    // 127.5, so 127. 0.999 gives 254.745, so 254. 2.0 gives 510, which is 0x1FE, whose low byte is
    // 254.
    for (const alpha_case c : {alpha_case {0.0f, 0}, alpha_case {0.5f, 127}, alpha_case {0.999f, 254},
                               alpha_case {1.0f, 255}, alpha_case {2.0f, 254}}) {
        EXPECT_EQ(set_window_alpha(window, c.fraction), 0);
        EXPECT_EQ(window_alpha(window), c.alpha) << c.fraction;
    }
}

TEST_F(layered_helpers, colour_key_alone_leaves_the_window_opaque)
{
    set_window_layered(window, 1, 0);
    set_window_key_and_alpha(window, colour_key_red, 40);
    // Setting the colour key alone brings the alpha back to 255, even after 40 was set.
    EXPECT_EQ(set_window_colour_key(window, colour_key_red), 0);
    EXPECT_EQ(window_alpha(window), 255);
}

TEST(fades, run_on_the_main_window_end_at_alpha_62_and_254_and_poll_each_step)
{
    // fade_main_window works on the global main_window, so the test sets it here and clears it at
    // the end.
    main_window = create_window("", 200, 200, 480, 510, nullptr, window_title_bar);
    set_window_layered(main_window, 1, 0);
    set_window_key_and_alpha(main_window, colour_key_red, 0);

    // Every step runs a poll pair, so events queued before a fade are gone.
    gadget sources[] = {create_label("a", 0, 0, 1, 1, main_window, 0), create_label("b", 0, 0, 1, 1, main_window, 0)};
    for (gadget s : sources)
        post_event(GadgetAction, s);
    // Returns the number of steps, the same count the fade accumulator test expects. Both queued
    // events are gone afterwards.
    EXPECT_EQ(fade_main_window(fade1), 316134);
    EXPECT_EQ(window_alpha(main_window), 62);
    EXPECT_EQ(queued_event_count(), 0u);

    // The second fade ends at 254 and leaves the window layered.
    EXPECT_EQ(fade_main_window(fade2), 272117);
    EXPECT_EQ(window_alpha(main_window), 254);
    EXPECT_TRUE(window_layered_style(main_window));
    free_gadget(main_window);
    main_window = nullptr;
}

} // namespace
