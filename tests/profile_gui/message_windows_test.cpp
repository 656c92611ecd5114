// "Invalid Profile" and the profile file-open dialog on the real widgets:
// the message ends by its "OK" only, whatever else the user does meanwhile.

#include "profile/invalid_profile.h"
#include "profile/open_dialog.h"

#include "platform/gui.h"
#include "platform/gui_testing.h"
#include "tests/support/drain_events.h"
#include "tests/support/fake_clock.h"
#include "tests/support/sample_profiles.h"
#include "tests/support/window_script.h"

#include <gtest/gtest.h>

#include <QApplication>
#include <QGuiApplication>
#include <QScreen>
#include <QLabel>
#include <QPushButton>

#include <string>

namespace {

// The same text is the title that finds the message window and the text its label shows.
constexpr const char* message_title = "Invalid Profile";

class invalid_profile_test : public testing::Test {
protected:
    void SetUp() override
    {
        // A second, ordinary window with a button gives the test something besides the message to
        // send events to while the message is up.
        other_window = create_window("other", 10, 10, 200, 100, nullptr, window_title_bar);
        other_button = create_button("Other", 5, 5, 60, 20, other_window, button_push);
        // Events left from creating the window are run now, so the modal loop under test starts
        // with an empty queue.
        drain_events();
    }

    void TearDown() override
    {
        free_gadget(other_window);
        drain_events();
    }

    /// The message is still up after the event the previous step caused.
    static void expect_still_shown()
    {
        EXPECT_NE(shown_window(message_title), nullptr);
    }

    gadget other_window = nullptr;
    gadget other_button = nullptr;
};

} // namespace

TEST_F(invalid_profile_test, only_ok_ends_it_and_every_other_event_is_dropped)
{
    // Each step runs when the modal loop finds its queue empty: the message's close box, the other
    // window's close box, its button and a timer tick are each dropped, and only the fifth step,
    // OK, lets show_invalid_profile return.
    std::size_t steps = run_scripted(show_invalid_profile, {
        [] { press_window_close_box(shown_window(message_title)); },
        [this] {
            expect_still_shown();
            press_window_close_box(find_window("other"));
        },
        [this] {
            expect_still_shown();
            click_window_button(find_window("other"), "Other");
        },
        [this] {
            expect_still_shown();
            post_event(TimerTick, other_window);
        },
        [] {
            expect_still_shown();
            click_window_button(shown_window(message_title), "OK");
        },
    });
    // Had an earlier event ended the loop, fewer steps would have run; had OK not ended it,
    // run_scripted would have thrown script_ran_out.
    EXPECT_EQ(steps, 5u);
    // The window is checked as gone only after one more pass through the system's events.
    poll_system();
    EXPECT_EQ(find_window(message_title), nullptr) << "the window is freed";
    EXPECT_EQ(queued_event_count(), 0u) << "nothing is left for the caller's loop";
}

TEST_F(invalid_profile_test, shows_its_text_in_tahoma_16_and_ok_in_the_default_font)
{
    QWidget* seen = nullptr;
    run_scripted(show_invalid_profile, {[&] {
        seen = shown_window(message_title);
        ASSERT_NE(seen, nullptr);
        // Only the window-type bits are compared, so other flags on the window do not affect the
        // check.
        EXPECT_EQ(seen->windowFlags() & Qt::WindowType_Mask, Qt::Tool) << "a tool window";
        const QRect desktop = QGuiApplication::primaryScreen()->availableGeometry();
        // Example: on a 1920 x 1040 area at the origin the frame is at (780, 440).
        EXPECT_EQ(seen->pos(), desktop.topLeft() + QPoint((desktop.width() - 360) / 2, (desktop.height() - 160) / 2))
            << "the outer frame of 360 x 160 is centred";
        auto* label = seen->findChild<QLabel*>();
        ASSERT_NE(label, nullptr);
        EXPECT_EQ(label->text(), QLatin1String(message_title));
        EXPECT_EQ(label->geometry(), QRect(13, 19, 333, 53));
        EXPECT_TRUE(label->alignment() & Qt::AlignHCenter);
        EXPECT_EQ(label->font(), font_of(load_gui_font("Tahoma", 16, 0, 0, 0, 0)));
        auto* ok = seen->findChild<QPushButton*>();
        ASSERT_NE(ok, nullptr);
        EXPECT_EQ(ok->geometry(), QRect(143, 84, 75, 23));
        EXPECT_EQ(ok->font(), QApplication::font(ok));
        // The step clicks OK itself; otherwise the loop would wait again with the script spent and
        // run_scripted would throw.
        click_window_button(seen, "OK");
    }});
}

TEST(profile_open_dialog, asks_with_the_profile_title_filter_and_folder)
{
    fake_clock clock;
    clock.local = calendar_time(2010, 2, 5, 14, 7, 9);
    // Once with a saved profile's path and once with an empty answer; either way the dialog
    // returns exactly what the request gave it.
    for (const std::string& answer : {saved_profile_path("user1", "run1"), std::string()}) {
        std::string title, filter, folder;
        replace_request_file([&](const std::string& t, const std::string& f, const std::string& d) {
            title = t;
            filter = f;
            folder = d;
            return answer;
        });
        EXPECT_EQ(profile_open_dialog(), answer);
        // Reset right after each call, so neither the next round nor a later test sees the
        // replacement.
        replace_request_file({});
        EXPECT_EQ(title, "Profile Load");
        EXPECT_EQ(filter, "DB file:css;All Files:*");
        EXPECT_EQ(folder, "data\\");
    }
}
