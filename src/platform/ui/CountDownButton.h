#pragma once

#include "Button.h"
#include "Dispatch.h"

#include <functional>

// A button that counts seconds down, as the verification-code buttons do: disabled while
// counting, titled for the seconds left each second, then enabled again with a closing
// title. The seconds shown come from a deadline on the dispatch clock, so a late tick
// never drifts. The finished block runs once; nothing runs after the button is gone.
class CountDownButton : public Button
{
    Q_OBJECT
public:
    using TitleForSeconds = std::function<QString(int secondsLeft)>;

    explicit CountDownButton(QWidget *parent = nullptr);

    // Starts (or restarts, dropping the previous finished block) a count-down of seconds.
    void startCountDown(int seconds, TitleForSeconds titleFor, const QString &finishedTitle,
                        std::function<void()> finished = {});
    // Stops counting and leaves the button as it is, without the finished block.
    void cancelCountDown();

    bool isCounting() const { return m_timer.isActive(); }
    // Whole seconds left, rounded up; 0 when not counting.
    int secondsLeft() const;

private:
    void tick();

    DispatchTimer m_timer;
    qint64 m_deadline = 0;
    TitleForSeconds m_titleFor;
    QString m_finishedTitle;
    std::function<void()> m_finished;
};
