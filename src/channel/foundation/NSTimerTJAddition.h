#pragma once

#include "Timer.h"

// Block timers that can be paused and resumed.
namespace NSTimerTJAddition {

// A timer scheduled on the main queue that runs block with itself at every fire.
Timer *hb_scheduledTimerWithTimeInterval(double interval, bool repeats, Timer::Block block,
                                         QObject *owner = nullptr);
// Each does nothing to a timer that is gone or no longer valid.
// The timer stands still until resumed.
void pause(Timer *timer);
// The timer fires now (on the next turn of the main queue).
void resume(Timer *timer);
// The timer's next fire comes interval seconds from now.
void resumeWithTimeInterval(Timer *timer, double interval);

} // namespace NSTimerTJAddition
