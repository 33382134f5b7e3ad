/*
 * Pauses and resumes a block timer by moving its next fire date, so the same Timer object is kept
 * throughout; pause and resume ignore a null timer.
 */
#include "NSTimerTJAddition.h"

namespace NSTimerTJAddition {

Timer *hb_scheduledTimerWithTimeInterval(double interval, bool repeats, Timer::Block block, QObject *owner)
{
    return Timer::scheduledTimer(interval, repeats, std::move(block), owner);
}

void pause(Timer *timer)
{
    if (timer)
        timer->setFireDateDistantFuture();
}

void resume(Timer *timer)
{
    resumeWithTimeInterval(timer, 0);
}

void resumeWithTimeInterval(Timer *timer, double interval)
{
    if (timer)
        timer->setFireDateAfter(interval);
}

} // namespace NSTimerTJAddition
