// Periodic timers. A tick is queued from the GUI thread's dispatch, so it
// arrives only while the program pumps messages; a tick that finds the
// previous one still queued merges into it.

#include "platform/gui.h"
#include "platform/gui_internal.h"
#include "platform/gui_seams.h"

#include <QTimer>

#include <cmath>
#include <limits>

namespace {

constexpr double ms_per_second = 1000.0;

/// trunc(1000 / rate) ms, kept within what the timer can be given.
int period_ms(double rate)
{
    const double period = std::trunc(ms_per_second / rate);
    if (!(period >= 1.0))
        return 1;
    if (period >= static_cast<double>(std::numeric_limits<int>::max()))
        return std::numeric_limits<int>::max();
    return static_cast<int>(period);
}

} // namespace

gadget create_timer(double rate, gadget)
{
    auto* g = new gadget_object(gadget_kind::timer);
    g->timer = new QTimer;
    g->timer->setTimerType(Qt::PreciseTimer);
    QObject::connect(g->timer, &QTimer::timeout, [g] { post_event(TimerTick, g); });
    g->timer->start(period_ms(rate));
    return adopt_gadget(g, nullptr);
}
