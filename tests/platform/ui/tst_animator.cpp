/*
 * Runs animations built with Animation on the shared Animator and checks their timing, their end
 * values and their completion calls. Each test opens a ManualClockScope before it starts an
 * animation, then advances that clock and reads the animated property from the view. The Animator
 * is shared by all tests, so init() resets it before each one. Where completions matter, a
 * Completions object records them.
 */
#include "Animator.h"
#include "TestRegistry.h"
#include "TestSupport.h"
#include "View.h"

#include <QPointer>
#include <QTest>

namespace {
// Keeps the flag of each completion call, so comparing with a list of one value checks both that
// there was a single call and what it said. The block captures this, so the object must stay in
// place until the animation has ended.
struct Completions {
    QList<bool> calls;
    Animation::Completion block()
    {
        return [this](bool finished) { calls << finished; };
    }
};
} // namespace

class AnimatorTest : public QObject
{
    Q_OBJECT
private slots:
    void init() { Animator::resetForTesting(); }

    void oneTimerDrivesEveryAnimationWhileAnythingRuns()
    {
        TestSupport::ManualClockScope time;
        View a, b, c;
        Animation(300).alpha(&a, 0).start();
        Animation(500).center(&b, QPointF(200, 200)).start();
        // The delay counts before the duration: this one ends at 200 + 100 = 300.
        Animation(100).delay(200).frame(&c, QRectF(0, 0, 50, 50)).start();
        QCOMPARE(Animator::shared().runningCount(), 3);
        QCOMPARE(time.clock().pending(), 1);
        // At 320 the animations of a and c, both due at 300, are over and b, due at 500, still
        // runs. At 520 nothing is left and the timer has to be gone too.
        time.advance(320);
        QCOMPARE(Animator::shared().runningCount(), 1);
        QCOMPARE(time.clock().pending(), 1);
        time.advance(200);
        QCOMPARE(Animator::shared().runningCount(), 0);
        QCOMPARE(time.clock().pending(), 0);
        QCOMPARE(a.alpha(), 0.0);
        QCOMPARE(b.center(), QPointF(200, 200));
        QCOMPARE(c.geometry(), QRect(0, 0, 50, 50));
    }

    void progressFollowsElapsedTimeSoLateTicksLandOnTheEnd()
    {
        TestSupport::ManualClockScope time;
        View stepped, jumped;
        Completions steppedDone, jumpedDone;
        Animation(500).curve(Animation::linear()).alpha(&stepped, 0).completion(steppedDone.block()).start();
        Animation(500).curve(Animation::linear()).alpha(&jumped, 0).completion(jumpedDone.block()).start();
        time.advance(256);
        // Linear, so 256 of 500 ms gives 1 - 0.512 = 0.488.
        QCOMPARE(stepped.alpha(), 1 - 256 / 500.0);
        // Twenty-two steps of 16 take the clock from 256 to 608. The step from 496 to 512 passes
        // the end at 500, where alpha has to stop at exactly 0 and not run on below it.
        for (int t = 256; t < 600; t += 16)
            time.advance(16);
        QCOMPARE(stepped.alpha(), 0.0);
        QCOMPARE(jumped.alpha(), 0.0);
        QCOMPARE(steppedDone.calls, QList<bool>{true});
        QCOMPARE(jumpedDone.calls, QList<bool>{true});
    }

    void completionRunsExactlyOnce_data()
    {
        QTest::addColumn<QString>("ending");
        QTest::addColumn<bool>("finished");
        QTest::addColumn<double>("alphaAfter");
        QTest::newRow("taken over") << "takeover" << false << 0.0;
        QTest::newRow("reversed") << "reverse" << false << 1.0;
        // An alphaAfter below 0 means that the view keeps the value it had when the animation was
        // cut short. In the "view closed" row it goes unused, as no view is left to ask.
        QTest::newRow("stopped") << "stop" << false << -1.0;
        QTest::newRow("jumped to the end") << "finish" << true << 0.0;
        QTest::newRow("view closed") << "close" << false << -1.0;
    }
    void completionRunsExactlyOnce()
    {
        QFETCH(QString, ending);
        QFETCH(bool, finished);
        QFETCH(double, alphaAfter);
        TestSupport::ManualClockScope time;
        // On the heap because one ending deletes it; the QPointer then turns null and tells the
        // checks below.
        auto *view = new View;
        QPointer<View> alive(view);
        Completions first;
        Animation(400).alpha(view, 0).completion(first.block()).start();
        time.advance(200);
        // Strictly between the ends, which proves that the animation was under way when it is
        // interrupted.
        const double midway = view->alpha();
        QVERIFY(midway > 0 && midway < 1);

        if (ending == "takeover")
            Animation(400).alpha(view, 0).start();
        else if (ending == "reverse")
            Animation(400).alpha(view, 1).start();
        else if (ending == "stop")
            Animator::shared().stop(view);
        else if (ending == "finish")
            Animator::shared().finish(view);
        else
            delete view;
        // Outlasts both what was left of the first animation, 200 ms, and the 400 ms of one that
        // replaced it. A second completion call would be in the list by now.
        time.advance(1000);
        QCOMPARE(first.calls, QList<bool>{finished});
        QCOMPARE(time.clock().pending(), 0);
        if (alive)
            QCOMPARE(view->alpha(), alphaAfter < 0 ? midway : alphaAfter);
        // Deleting a null pointer does nothing, which covers the ending that has already deleted
        // the view.
        delete alive;
    }

    void delayedFadeHoldsItsStartValueThenRemovesTheView()
    {
        TestSupport::ManualClockScope time;
        View screen;
        auto *box = new View(&screen);
        QPointer<View> alive(box);
        Animation(2000).delay(300).curve(Animation::linear()).alpha(box, 0).completion(box, [box](bool) {
            box->deleteLater();
        }).start();
        time.advance(299);
        QCOMPARE(box->alpha(), 1.0);
        // 299 + 1001 = 1300, which is 1000 ms into the fade of 2000 once the delay of 300 is taken
        // off. The tolerance allows for a last tick slightly before that moment.
        time.advance(1001);
        QVERIFY(qAbs(box->alpha() - 0.5) < 0.01);
        time.advance(1000 + Animator::FrameMs); // the first tick at or after the end
        // deleteLater() acts from the event loop, so the view's end has to be waited for.
        QVERIFY(TestSupport::waitFor([&] { return alive.isNull(); }));
    }

    void springComesToRestOnTheTarget_data()
    {
        QTest::addColumn<double>("damping");
        QTest::addColumn<double>("velocity");
        QTest::addColumn<bool>("overshoots");
        QTest::newRow("bouncy card") << 0.6 << 0.8 << true;
        QTest::newRow("critically damped") << 1.0 << 0.0 << false;
    }
    void springComesToRestOnTheTarget()
    {
        QFETCH(double, damping);
        QFETCH(double, velocity);
        QFETCH(bool, overshoots);
        TestSupport::ManualClockScope time;
        View card;
        card.setTransform(QTransform::fromTranslate(0, -600));
        Animation(500).spring(damping, velocity).translation(&card, QPointF(0, 0)).start();
        // The card comes from -600 towards 0, so a largest value above 0 means it shot past the
        // target.
        double furthest = -600;
        // Thirty-three steps of 16 reach 528, past the 500 of the spring. Reading after each step
        // catches the peak, which the final value would not show.
        for (int t = 0; t < 520; t += 16) {
            time.advance(16);
            furthest = qMax(furthest, card.transform().dy());
        }
        QCOMPARE(furthest > 0.5, overshoots);
        // Compared with the identity, so the spring has to end on its target and leave no small
        // remainder.
        QCOMPARE(card.transform(), QTransform());
    }
};

H5HOST_TEST(AnimatorTest)

#include "tst_animator.moc"
