// The one FIFO event queue of (id, source) and the calls that pump the GUI
// library's messages into it. Everything runs on the GUI thread: widgets and
// timers queue from inside the library's dispatch, the program takes events
// from its own loops, which may nest (a handler that runs a modal loop calls
// wait_event again).

#include "platform/gui.h"
#include "platform/gui_internal.h"
#include "platform/gui_seams.h"

#include <QApplication>
#include <QEvent>

#include <algorithm>
#include <deque>
#include <utility>

namespace {

struct queued_event {
    int id;
    gadget source;
};

std::deque<queued_event> queue;
queued_event current {0, nullptr};
std::function<void()> idle_hook;

/// Deletions the library deferred run only when a loop of its own returns;
/// the programs have none, so they run at each dispatch.
void dispatch(QEventLoop::ProcessEventsFlags flags)
{
    QCoreApplication::processEvents(flags);
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
}

} // namespace

void post_event(int id, gadget source)
{
    // A second event equal to one still queued merges into it.
    auto same = [&](const queued_event& e) { return e.id == id && e.source == source; };
    if (std::none_of(queue.begin(), queue.end(), same))
        queue.push_back({id, source});
}

void drop_queued_events(const std::vector<gadget>& sources)
{
    std::erase_if(queue, [&](const queued_event& e) {
        return std::find(sources.begin(), sources.end(), e.source) != sources.end();
    });
}

std::size_t queued_event_count()
{
    return queue.size();
}

int poll_event()
{
    if (queue.empty())
        return 0;
    current = queue.front();
    queue.pop_front();
    return current.id;
}

void poll_system()
{
    dispatch(QEventLoop::AllEvents);
}

void poll_pair()
{
    poll_system();
    poll_event();
}

int wait_event()
{
    while (queue.empty()) {
        if (idle_hook) {
            idle_hook();
            // With a hook in charge nothing may block: it is asked again
            // until it, or a message, has queued an event.
            if (queue.empty())
                dispatch(QEventLoop::AllEvents);
        } else {
            dispatch(QEventLoop::WaitForMoreEvents);
        }
    }
    return poll_event();
}

int event_id()
{
    return current.id;
}

gadget event_source()
{
    return current.source;
}

void set_idle_hook(std::function<void()> hook)
{
    idle_hook = std::move(hook);
}
