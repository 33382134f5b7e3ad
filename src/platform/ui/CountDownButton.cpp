/*
 * Each timer tick works out the seconds left from a fixed deadline and retitles the button, until
 * zero ends the count.
 */
#include "CountDownButton.h"

#include <QPointer>

CountDownButton::CountDownButton(QWidget *parent)
    : Button(parent)
{
}

void CountDownButton::startCountDown(int seconds, TitleForSeconds titleFor, const QString &finishedTitle,
                                     std::function<void()> finished)
{
    m_timer.cancel();
    m_deadline = Clock::current().nowMs() + qint64(qMax(0, seconds)) * 1000;
    m_titleFor = std::move(titleFor);
    m_finishedTitle = finishedTitle;
    m_finished = std::move(finished);
    setEnabled(false);
    // The timer starts before the first tick(), because secondsLeft() gives 0 while it is inactive
    // and the count would end at once.
    m_timer.start(1000, [this] { tick(); });
    tick();
}

void CountDownButton::cancelCountDown()
{
    m_timer.cancel();
    m_finished = nullptr;
}

int CountDownButton::secondsLeft() const
{
    if (!isCounting())
        return 0;
    const qint64 left = m_deadline - Clock::current().nowMs();
    // 1001 ms left gives 2, 1000 gives 1.
    return left <= 0 ? 0 : int((left + 999) / 1000);
}

void CountDownButton::tick()
{
    const int left = secondsLeft();
    if (left > 0) {
        if (m_titleFor)
            setTitle(m_titleFor(left));
        return;
    }
    // Stopped before the finished block runs, so a count-down started there keeps its timer.
    m_timer.cancel();
    setEnabled(true);
    setTitle(m_finishedTitle);
    // The block may close the screen that owns this button.
    const auto finished = std::exchange(m_finished, nullptr);
    if (finished)
        finished();
}
