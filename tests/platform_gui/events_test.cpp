// The event queue: merging, FIFO order, the poll pair, blocking waits with
// their dispatch and idle hook, timer ticks, and freeing a window.

#include "tests/platform_gui/gui_fixture.h"

#include "platform/gui_testing.h"

#include <QTimer>
#include <QWidget>

#include <chrono>
#include <thread>
#include <utility>

namespace {

using events = gui_test;

// One taken event as its id and source; the defaulted equality lets a whole sequence of them be
// compared with a single EXPECT_EQ.
struct taken {
    int id;
    gadget source;
    bool operator==(const taken&) const = default;
};

// Drains the queue with poll_event and reads event_id and event_source after each take. It stops
// at the first 0, so the queue is empty on return and the vector keeps the order in which events
// were taken.
std::vector<taken> take_all()
{
    std::vector<taken> out;
    while (poll_event() != 0)
        out.push_back({event_id(), event_source()});
    return out;
}

// Two clicks on the same button before anything is taken leave one GadgetAction in the queue.
// Merging only applies to an equal event that is still queued.
TEST_F(events, equal_events_merge_while_queued)
{
    gadget w = make_window();
    gadget ok = create_button("OK", 10, 10, 75, 23, w, button_push);
    click_gadget(ok);
    click_gadget(ok);
    EXPECT_EQ(queued_event_count(), 1u);
    EXPECT_EQ(take_all(), (std::vector<taken>{{GadgetAction, ok}}));

    // Once taken, the next click queues again.
    click_gadget(ok);
    EXPECT_EQ(take_all(), (std::vector<taken>{{GadgetAction, ok}}));
}

// Trace: b's click, w's close, a's click and w's tick queue as four entries. The second click on b
// equals the entry already queued for b, so it adds nothing, and that first entry keeps its place
// instead of moving to the end.
TEST_F(events, different_id_or_source_does_not_merge_and_order_is_kept)
{
    gadget w = make_window();
    gadget a = create_button("A", 10, 10, 75, 23, w, button_push);
    gadget b = create_button("B", 10, 40, 75, 23, w, button_push);
    click_gadget(b);
    post_event(WindowClose, w);
    click_gadget(a);
    post_event(TimerTick, w);
    click_gadget(b); // merges into the first
    EXPECT_EQ(take_all(), (std::vector<taken>{{GadgetAction, b}, {WindowClose, w}, {GadgetAction, a}, {TimerTick, w}}));
}

// poll_event returns 0 on an empty queue but leaves event_id and event_source as the last
// successful take set them. Code that reads them after a 0 still sees WindowClose from w.
TEST_F(events, poll_event_on_empty_queue_returns_zero_and_keeps_last_event)
{
    gadget w = make_window();
    post_event(WindowClose, w);
    EXPECT_EQ(poll_event(), WindowClose);
    EXPECT_EQ(poll_event(), 0);
    EXPECT_EQ(event_id(), WindowClose);
    EXPECT_EQ(event_source(), w);
}

// poll_pair removes exactly one event, the oldest: the click queued before the close goes and the
// close stays. On an empty queue it changes nothing and does not fail.
TEST_F(events, poll_pair_drops_only_the_oldest_event)
{
    gadget w = make_window();
    gadget ok = create_button("OK", 10, 10, 75, 23, w, button_push);
    click_gadget(ok);
    post_event(WindowClose, w);
    poll_pair();
    EXPECT_EQ(take_all(), (std::vector<taken>{{WindowClose, w}}));
    poll_pair(); // nothing queued: nothing happens
    EXPECT_EQ(queued_event_count(), 0u);
}

// The zero-delay single shot runs only when the GUI library dispatches, so before poll_pair the
// queue holds only the tick. The close arrives through poll_pair's dispatch, and it is the one
// event left.
TEST_F(events, poll_pair_dispatches_before_it_takes)
{
    gadget w = make_window();
    // A message pending in the GUI library becomes the event the pair drops.
    QTimer::singleShot(0, [w] { post_event(WindowClose, w); });
    post_event(TimerTick, w);
    poll_pair();
    EXPECT_EQ(take_all(), (std::vector<taken>{{WindowClose, w}}));
}

// With an empty queue, wait_event dispatches, which runs the single shot. It returns once that
// shot posts the close, and sets event_source just as poll_event does.
TEST_F(events, wait_event_dispatches_until_an_event_is_queued)
{
    gadget w = make_window();
    QTimer::singleShot(0, [w] { post_event(WindowClose, w); });
    EXPECT_EQ(wait_event(), WindowClose);
    EXPECT_EQ(event_source(), w);
}

// The idle hook is only consulted when the queue is empty, so an event already queued is returned
// with zero calls.
TEST_F(events, wait_event_returns_a_queued_event_without_asking_the_hook)
{
    gadget w = make_window();
    int calls = 0;
    set_idle_hook([&] { ++calls; });
    post_event(GadgetAction, w);
    EXPECT_EQ(wait_event(), GadgetAction);
    EXPECT_EQ(calls, 0);
}

// Each hook call that queues nothing leads to another call. The third call posts the close, so
// wait_event returns it after exactly three calls.
TEST_F(events, idle_hook_is_asked_again_until_it_queues)
{
    gadget w = make_window();
    int calls = 0;
    set_idle_hook([&] {
        if (++calls == 3)
            post_event(WindowClose, w);
    });
    EXPECT_EQ(wait_event(), WindowClose);
    EXPECT_EQ(calls, 3);
}

// A handler runs a modal loop of its own: the inner wait takes the events
// that arrive meanwhile, the outer one goes on after it.
TEST_F(events, waits_nest_inside_a_handler)
{
    gadget main = make_window();
    gadget dialog = make_window();
    gadget ok = create_button("OK", 10, 10, 75, 23, dialog, button_push);
    std::vector<taken> inner;
    int step = 0;
    // The step counter yields one event per idle call. Step 0 gives the outer GadgetAction, step 1
    // a tick read by the inner loop, and step 2 the OK click that ends it. Every later call
    // presses main's close box for the outer wait.
    set_idle_hook([&] {
        switch (step++) {
        case 0: post_event(GadgetAction, main); break;  // opens the dialog
        case 1: post_event(TimerTick, main); break;     // dropped by the dialog
        case 2: click_gadget(ok); break;                // ends the dialog
        default: press_close_box(main); break;
        }
    });
    ASSERT_EQ(wait_event(), GadgetAction);
    // This loop stands for the dialog's own modal loop. It takes events until a GadgetAction from
    // ok, records every other event, and so consumes the tick and the ending click.
    while (wait_event() != GadgetAction || event_source() != ok)
        inner.push_back({event_id(), event_source()});
    EXPECT_EQ(inner, (std::vector<taken>{{TimerTick, main}}));
    EXPECT_EQ(wait_event(), WindowClose);
    EXPECT_EQ(event_source(), main);
}

// Period is 1000 / rate truncated to whole ms: 1000 / 30 = 33.3 gives 33, 1000 / 3 = 333.3 gives
// 333, and 1000 / 0.5 = 2000.
TEST_F(events, timer_period_is_the_truncated_rate)
{
    const std::pair<double, int> cases[] = {{50.0, 20}, {30.0, 33}, {3.0, 333}, {1000.0, 1}, {0.5, 2000}};
    for (auto [rate, period] : cases) {
        // Owned by the fixture so TearDown frees each timer; the loop makes five live timers.
        gadget t = own(create_timer(rate, nullptr));
        EXPECT_EQ(timer_period_ms(t), period) << rate;
    }
}

// At 1000 per second the period is 1 ms. wait_event dispatches, and the first event it yields is a
// tick from that timer.
TEST_F(events, timer_ticks_from_dispatch)
{
    gadget t = own(create_timer(1000.0, nullptr));
    EXPECT_EQ(wait_event(), TimerTick);
    EXPECT_EQ(event_source(), t);
}

// drain_events clears any tick already queued. No dispatch runs during the 3 ms sleep, so nothing
// is queued even though the 1 ms period has passed several times.
TEST_F(events, timer_does_not_tick_without_dispatch)
{
    own(create_timer(1000.0, nullptr));
    drain_events();
    std::this_thread::sleep_for(std::chrono::milliseconds(3));
    EXPECT_EQ(queued_event_count(), 0u);
}

// w is made with create_window, not make_window, because the test frees it itself. Freeing w must
// drop the click from the panel's button, the text field's event and w's close, while keep's tick
// and close stay in order.
TEST_F(events, free_gadget_drops_the_queued_events_of_the_window_and_its_gadgets)
{
    gadget keep = make_window();
    gadget w = create_window("gone", 0, 0, 200, 200, nullptr, window_title_bar);
    gadget panel = create_panel(0, 0, 100, 100, w, panel_plain, "");
    gadget ok = create_button("OK", 10, 10, 75, 23, panel, button_push);
    gadget field = create_text_field(10, 40, 75, 20, panel, 0);
    click_gadget(ok);
    post_event(TimerTick, keep);
    type_into_gadget(field, "x");
    press_close_box(w);
    post_event(WindowClose, keep);
    free_gadget(w);
    EXPECT_EQ(take_all(), (std::vector<taken>{{TimerTick, keep}, {WindowClose, keep}}));
}

// Freeing one button drops only its own queued click. The window stays shown, and b's widget is
// left as the window's only child widget.
TEST_F(events, free_gadget_of_one_control_keeps_its_window)
{
    gadget w = make_window();
    gadget a = create_button("A", 10, 10, 75, 23, w, button_push);
    gadget b = create_button("B", 10, 40, 75, 23, w, button_push);
    click_gadget(a);
    click_gadget(b);
    QWidget* widget_b = gadget_widget(b);
    free_gadget(a);
    EXPECT_EQ(take_all(), (std::vector<taken>{{GadgetAction, b}}));
    EXPECT_TRUE(window_shown(w));
    EXPECT_EQ(gadget_widget(w)->findChildren<QWidget*>(), QList<QWidget*>{widget_b});
}

} // namespace
