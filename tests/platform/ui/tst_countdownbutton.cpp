/*
 * Checks a button's countdown against a clock moved by hand, so a minute passes without waiting.
 * Each test opens the clock scope first, starts counts on a button and advances time, then reads
 * titles, finish counters or what the clock still has pending. The scope is declared before the
 * button, so a button on the stack is destroyed while that clock still stands.
 */
#include "CountDownButton.h"
#include "TestRegistry.h"
#include "TestSupport.h"

#include <QAccessible>
#include <QTest>

namespace {
QString remaining(int seconds)
{
    return QStringLiteral("剩余%1秒").arg(seconds);
}
} // namespace

class CountDownButtonTest : public QObject
{
    Q_OBJECT
private slots:
    void showsTheSecondsLeftFromTheDeadlineAndFinishesOnce()
    {
        TestSupport::ManualClockScope time;
        CountDownButton button;
        button.setTitle(QStringLiteral("获取验证码"));
        int finished = 0;
        button.startCountDown(30, remaining, QStringLiteral("重新获取"), [&] { ++finished; });
        QVERIFY(!button.isEnabled());
        QCOMPARE(button.currentTitle(), QStringLiteral("剩余30秒"));
        QCOMPARE(QAccessible::queryAccessibleInterface(&button)->text(QAccessible::Name), QStringLiteral("剩余30秒"));

        time.advance(1000);
        QCOMPARE(button.currentTitle(), QStringLiteral("剩余29秒"));
        // A jump of 2.5 s: the title is that of the time reached, not one step further.
        time.advance(2500);
        // 3.5 s have gone and 26.5 s are left; a part of a second counts as a whole one, hence 27.
        QCOMPARE(button.currentTitle(), QStringLiteral("剩余27秒"));
        QCOMPARE(button.secondsLeft(), 27);

        // Brings the total to 29.999 s: with 1 ms left the title still says 1 and the callback has
        // not run.
        time.advance(26499);
        QCOMPARE(button.currentTitle(), QStringLiteral("剩余1秒"));
        QCOMPARE(finished, 0);
        time.advance(1);
        QCOMPARE(button.currentTitle(), QStringLiteral("重新获取"));
        QVERIFY(button.isEnabled());
        QCOMPARE(finished, 1);
        time.advance(60000);
        QCOMPARE(finished, 1);
        QCOMPARE(time.clock().pending(), 0);
    }

    void aRestartReplacesTheCountAndACancelStopsIt()
    {
        TestSupport::ManualClockScope time;
        CountDownButton button;
        int first = 0;
        int second = 0;
        button.startCountDown(30, remaining, QStringLiteral("重新获取"), [&] { ++first; });
        time.advance(10000);
        button.startCountDown(5, remaining, QStringLiteral("重新获取"), [&] { ++second; });
        QCOMPARE(button.currentTitle(), QStringLiteral("剩余5秒"));
        // Runs past the new deadline at 15 s and the replaced one at 30 s, so a surviving first
        // count would show.
        time.advance(30000);
        QCOMPARE(first, 0);
        QCOMPARE(second, 1);

        button.startCountDown(30, remaining, QStringLiteral("重新获取"), [&] { ++first; });
        button.cancelCountDown();
        time.advance(30000);
        QCOMPARE(first, 0);
        // Cancelling leaves the last title standing instead of putting the finish text there.
        QCOMPARE(button.currentTitle(), QStringLiteral("剩余30秒"));
        QCOMPARE(time.clock().pending(), 0);
    }

    void aButtonClosedMidCountOrByItsOwnFinishLeavesNothingBehind()
    {
        TestSupport::ManualClockScope time;
        auto *button = new CountDownButton;
        button->startCountDown(30, remaining, QStringLiteral("重新获取"));
        time.advance(3000);
        delete button;
        QCOMPARE(time.clock().pending(), 0);

        QPointer<CountDownButton> closing(new CountDownButton);
        // The callback deletes the button that is calling it, so the countdown must not touch its
        // members once the call returns.
        closing->startCountDown(1, remaining, QStringLiteral("重新获取"), [&] { delete closing.data(); });
        time.advance(1000);
        QVERIFY(closing.isNull());
        QCOMPARE(time.clock().pending(), 0);
    }
};

H5HOST_TEST(CountDownButtonTest)
#include "tst_countdownbutton.moc"
