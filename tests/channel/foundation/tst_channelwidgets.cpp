/*
 * Checks three widgets through their public state and through pixels grabbed from them: a tab
 * strip, a busy indicator made of nine dots, and a web page's progress line. The tab strip tests
 * compare frames and colours, then send taps through a root view and read what the delegate
 * recorded. The indicator and progress tests first take a ManualClockScope and then step time by
 * hand, so each value can be checked at an exact millisecond. Objects that go away by themselves
 * are held in QPointer, and their deletion is awaited with QTRY_VERIFY because it may need the
 * event loop to run. The small helpers at the top hold the shared colours and tolerances.
 */
#include "Animation.h"
#include "Animator.h"
#include "Button.h"
#include "Label.h"
#include "Screen.h"
#include "TJProgressDP.h"
#include "TJTab.h"
#include "TJWebProgressLayer.h"
#include "TestRegistry.h"
#include "TestSupport.h"
#include "Timer.h"
#include "View.h"

#include <QPointer>
#include <QTest>
#include <QtMath>

namespace {
const QColor kLine(200, 200, 200);
const QColor kNormalItem(Qt::white);
const QColor kSelectItem(255, 127, 0);
const QColor kNormalTitle(Qt::black);
const QColor kSelectTitle(Qt::white);
const QColor kGrey = QColor::fromRgbF(0.5, 0.5, 0.5);

// Keeps each reported item number in order, so a test can tell a missing or repeated call from a
// correct one, and not just see the last selection.
struct Selections : TJTabDelegate {
    QList<int> numbers;
    void tab(TJTab *, int didSelectedItemNumber) override { numbers << didSelectedItemNumber; }
};

// Finds the selected item by its tag, which is FirstItemTag plus the index, and expects every
// other item to have the normal colours. An index beyond the items, such as 5 with two titles,
// matches none, so all must look normal. A failing QCOMPARE returns from this helper only; the
// failure is recorded, but the calling test runs on.
void checkSelected(TJTab &strip, int selected)
{
    for (Button *item : strip.items()) {
        const bool on = item->property("tag").toInt() == TJTab::FirstItemTag + selected;
        QCOMPARE(item->backgroundColor(), on ? kSelectItem : kNormalItem);
        QCOMPARE(item->currentTitleColor(), on ? kSelectTitle : kNormalTitle);
    }
}

// A drawn pixel of the platform's grey (half white, rounded to 8 bits).
bool isGrey(const QColor &c)
{
    // Half of 255 is 127.5, so either neighbour of the rounding is accepted. Full alpha is
    // required too, which rules out a dot blended into a transparent grab.
    return qAbs(c.red() - 128) <= 1 && c.red() == c.green() && c.green() == c.blue() && c.alpha() == 255;
}

// The tolerance is absolute, so it also works when the expected value is 0, where a relative
// comparison would not. It absorbs the rounding left by repeated steps of 0.01 or by the sine and
// cosine.
bool near(double a, double b)
{
    return qAbs(a - b) < 1e-9;
}
} // namespace

class ChannelWidgetsTest : public QObject
{
    Q_OBJECT
private slots:
    // QTest runs this after each test function and each data row. The root view, the animator and
    // the screen outlive a single test, so a screen size set by one test would otherwise leak into
    // the next.
    void cleanup()
    {
        TestSupport::resetRootView();
        Animator::resetForTesting();
        Screen::resetForTesting();
    }

    void tabStripLaysItsItemsOutEquallyWithSeparators_data()
    {
        QTest::addColumn<QStringList>("titles");
        QTest::addColumn<int>("selected");
        QTest::newRow("one") << QStringList{"全部"} << 0;
        QTest::newRow("three") << QStringList{"全部", "未使用", "已过期"} << 1;
        // Index 5 lies past both titles: the strip must accept it and highlight nothing.
        QTest::newRow("none selected") << QStringList{"甲", "乙"} << 5;
    }
    void tabStripLaysItsItemsOutEquallyWithSeparators()
    {
        QFETCH(QStringList, titles);
        QFETCH(int, selected);
        TJTab strip(QRectF(10, 20, 300, 40), 1, kLine);
        QCOMPARE(strip.frame(), QRectF(10, 20, 300, 40));
        QVERIFY(strip.clipsToBounds());
        QCOMPARE(strip.borderWidth(), 1.0);
        QCOMPARE(strip.borderColor(), kLine);

        strip.setItemsWithTitle(titles, kNormalItem, kSelectItem, kNormalTitle, kSelectTitle, 14, selected);
        // Three titles in 300 points give items 100 wide, at x 0, 100 and 200; a single title
        // takes the full 300.
        const double itemWidth = 300.0 / titles.size();
        QCOMPARE(strip.items().size(), titles.size());
        for (int i = 0; i < titles.size(); ++i) {
            Button *item = strip.items().at(i);
            QCOMPARE(item->parentWidget(), &strip);
            QCOMPARE(item->frame(), QRectF(i * itemWidth, 0, itemWidth, 40));
            QCOMPARE(item->currentTitle(), titles.at(i));
            QCOMPARE(item->property("tag").toInt(), 1000 + i);
            QCOMPARE(item->font().pixelSize(), 14);
        }
        checkSelected(strip, selected);

        QCOMPARE(strip.separators().size(), titles.size() - 1);
        for (int i = 0; i < strip.separators().size(); ++i) {
            View *line = strip.separators().at(i);
            // Each separator is one point wide and centred on the boundary between two items. With
            // three titles they start at 99.5 and 199.5.
            QCOMPARE(line->frame(), QRectF(itemWidth * (i + 1) - 0.5, 0, 1, 40));
            QCOMPARE(line->backgroundColor(), kLine);
        }
        // The border stands over the items' backgrounds.
        const QImage drawn = strip.grab().toImage();
        QCOMPARE(drawn.pixelColor(0, 20), kLine);
        QCOMPARE(drawn.pixelColor(qRound(itemWidth / 2), 0), kLine);
        // The point (4, 4) lies in the first item, clear of the one-point border, so it shows that
        // item's background.
        QCOMPARE(drawn.pixelColor(4, 4), selected == 0 ? kSelectItem : kNormalItem);
    }

    void tabStripSelectsOnTapAndTellsOnlyThen()
    {
        QWidget *root = TestSupport::showRootView(QSize(667, 375));
        auto *strip = new TJTab(QRectF(0, 100, 300, 40), 1, kLine, root);
        strip->show();
        Selections delegate;
        strip->setDelegate(&delegate);
        strip->setItemsWithTitle({"一", "二", "三"}, kNormalItem, kSelectItem, kNormalTitle, kSelectTitle, 14, 0);

        // The strip starts at y 100 and its three items are 100 wide, so x 250 hits the third
        // item, number 2.
        TestSupport::tapAt(QPoint(250, 120));
        QCOMPARE(delegate.numbers, QList<int>{2});
        checkSelected(*strip, 2);

        // Selecting from code changes the colours but must not call the delegate, so the recorded
        // list stays as it was.
        strip->setTabStateIndex(1);
        checkSelected(*strip, 1);
        QCOMPARE(delegate.numbers, QList<int>{2});

        // Tapping the selected item tells again.
        TestSupport::tapAt(QPoint(150, 120));
        // The extra parentheses keep the comma inside the braces from splitting the macro's
        // arguments.
        QCOMPARE(delegate.numbers, (QList<int>{2, 1}));

        // New items take the place of the old ones.
        strip->setItemsWithTitle({"甲", "乙"}, kNormalItem, kSelectItem, kNormalTitle, kSelectTitle, 14, 1);
        QCOMPARE(strip->findChildren<Button *>().size(), 2);
        QCOMPARE(strip->separators().size(), 1);
        // With two items each is 150 wide, so x 50 now falls in the first one.
        TestSupport::tapAt(QPoint(50, 120));
        QCOMPARE(delegate.numbers, (QList<int>{2, 1, 0}));
        checkSelected(*strip, 0);
    }

    void busyIndicatorDotsShrinkInTurnAndRepeat()
    {
        TestSupport::ManualClockScope time;
        TJProgressDP indicator(QRectF(0, 0, 100, 100));
        const double delay = 700.0 / 9;
        // Models the scale of one dot. Dot i starts i times 77.8 ms after the first and stays at 0
        // until then; afterwards it eases from 1 down to 0 every 700 ms. At 200 ms, dots 0 to 2
        // have started (the third at 155.6 ms), while dot 3 waits until 233.3 ms.
        auto expected = [&](qint64 elapsed, int instance) {
            const double local = elapsed - instance * delay;
            if (local < 0)
                return 0.0;
            return 1 - Animation::easeInOut().valueForProgress(std::fmod(local, 700.0) / 700.0);
        };

        for (int i = 0; i < 9; ++i)
            QCOMPARE(indicator.dotScale(i), 0.0);
        QCOMPARE(indicator.dotCenter(0), QPointF(50, 10));
        // The instances stand round the centre, each turned by a ninth of a circle.
        const double turn = 2 * M_PI / 9 * 3;
        const QPointF third = indicator.dotCenter(3);
        // Three ninths of a circle is 120 degrees. From the top at (50, 10), on a radius of 40,
        // that leads clockwise to about (84.64, 70).
        QVERIFY(near(third.x(), 50 - 40 * std::sin(-turn)) && near(third.y(), 50 - 40 * std::cos(turn)));

        time.advance(1000);
        indicator.show();
        QCOMPARE(indicator.dotScale(0), 1.0);
        QCOMPARE(indicator.dotScale(1), 0.0);
        for (qint64 elapsed : {200, 350, 699, 700, 1050, 7000 + 123}) {
            // Show came at clock time 1000, so the clock minus 1000 is the time already elapsed,
            // and only the difference is advanced. Both 699 and 700 are tried because the first
            // dot jumps from nearly 0 back to 1 there.
            time.advance(elapsed - (time.clock().nowMs() - 1000));
            for (int i = 0; i < 9; ++i)
                QVERIFY2(near(indicator.dotScale(i), expected(elapsed, i)),
                         qPrintable(QString("t=%1 dot %2: %3").arg(elapsed).arg(i).arg(indicator.dotScale(i))));
        }
        QVERIFY(near(indicator.dotScale(0), expected(7123, 0)));
        QVERIFY(indicator.dotScale(8) > 0);

        indicator.dismiss();
        QVERIFY(!indicator.isAnimating());
        for (int i = 0; i < 9; ++i)
            QCOMPARE(indicator.dotScale(i), 0.0);
    }

    void busyIndicatorDrawsTheDotsOnlyWhileShown()
    {
        TestSupport::ManualClockScope time;
        TJProgressDP indicator(QRectF(0, 0, 100, 100));
        // Grabs afresh on every call, at the centre of the first dot, which is at full size the
        // moment the indicator is shown.
        auto dotPixel = [&] { return indicator.grab().toImage().pixelColor(50, 10); };
        QVERIFY(!isGrey(dotPixel()));
        indicator.show();
        QVERIFY(isGrey(dotPixel()));
        // Half way through its shrink the first dot is half its size: 3.25 points round.
        time.advance(350);
        const QImage half = indicator.grab().toImage();
        QVERIFY(isGrey(half.pixelColor(50, 10)));
        QVERIFY(!isGrey(half.pixelColor(50, 10 + 5)));
        indicator.dismiss();
        QVERIFY(!isGrey(dotPixel()));
    }

    void busyIndicatorTitleCyclesItsDotsUntilDismissed()
    {
        TestSupport::ManualClockScope time;
        View host;
        host.resize(400, 400);
        auto *indicator = new TJProgressDP(QRectF(150, 100, 100, 100), &host);
        // Hidden first, so that the next check proves showWithTitle() shows it. isHidden() is used
        // because the host itself is never shown, and isVisible() would therefore be false.
        indicator->setVisible(false);
        indicator->showWithTitle("加载中");
        QVERIFY(!indicator->isHidden());
        QPointer<Label> label = indicator->label();
        QVERIFY(label);
        QCOMPARE(label->text(), QString("加载中..."));
        QCOMPARE(label->textColor(), kGrey);
        QCOMPARE(label->font().pixelSize(), 15);
        // Below the indicator, centred on it, in the superview where it is not clipped.
        QCOMPARE(label->parentWidget(), &host);
        QVERIFY(near(label->frame().y(), 100 + 100 + 8));
        QVERIFY(near(label->frame().center().x(), 200));
        QVERIFY(indicator->isAnimating());

        QStringList seen;
        for (int step = 0; step < 4; ++step) {
            time.advance(200);
            seen << label->text();
        }
        // The text starts with three dots, so the first 200 ms step wraps round to one.
        QCOMPARE(seen, (QStringList{"加载中.", "加载中..", "加载中...", "加载中."}));

        // A second title replaces the label and its timer.
        QPointer<Timer> firstTimer = indicator->timer();
        indicator->showWithTitle("请稍候");
        QVERIFY(!firstTimer || !firstTimer->isValid());
        QTRY_VERIFY(label.isNull());
        label = indicator->label();
        QCOMPARE(host.findChildren<Label *>().size(), 1);
        time.advance(200);
        QCOMPARE(label->text(), QString("请稍候."));

        QPointer<Timer> timer = indicator->timer();
        indicator->dismiss();
        // The timer may already be deleted, which leaves the QPointer null, or still exist but be
        // invalid. Either means it no longer fires.
        QVERIFY(!timer || !timer->isValid());
        QVERIFY(!indicator->isAnimating());
        QTRY_VERIFY(label.isNull());
        time.advance(1000);
        QVERIFY(host.findChildren<Label *>().isEmpty());
    }

    void progressLineGrowsSlowsAndStandsStillAt97()
    {
        TestSupport::ManualClockScope time;
        View page;
        page.resize(400, 300);
        QPointer<TJWebProgressLayer> line = TJWebProgressLayer::layerWithFrame(QRectF(0, 0, 400, 4), &page);
        QCOMPARE(line->frame(), QRectF(0, 0, 400, 4));
        QCOMPARE(line->strokeEnd(), 0.0);
        QCOMPARE(line->plusWidth(), 0.01);
        QCOMPARE(TJWebProgressLayer::strokeColor(), QColor::fromRgbF(1, 127 / 255.0, 0, 1));
        // Made paused: nothing moves until the load starts.
        time.advance(1000);
        QCOMPARE(line->strokeEnd(), 0.0);

        line->startLoad();
        // The timer ticks every 30 ms: nothing may move at 29, and the next millisecond brings the
        // first step.
        time.advance(29);
        QCOMPARE(line->strokeEnd(), 0.0);
        time.advance(1);
        QVERIFY(near(line->strokeEnd(), 0.01));

        // Steps of 0.01 until past 0.8, then of 0.001 up to 0.97, where it stands still.
        int fastSteps = 1, slowSteps = 0;
        double previous = line->strokeEnd();
        // The step size depends on the value before the tick. The limit of 1000 ticks ends the
        // loop if the line never gets to 0.97.
        for (int tick = 0; tick < 1000 && line->strokeEnd() < 0.97; ++tick) {
            time.advance(30);
            const double step = line->strokeEnd() - previous;
            const bool slow = previous > 0.8;
            QVERIFY2(near(step, slow ? 0.001 : 0.01), qPrintable(QString("at %1: +%2").arg(previous).arg(step)));
            (slow ? slowSteps : fastSteps)++;
            previous = line->strokeEnd();
        }
        // 80 steps of 0.01 reach 0.8 (a hair above, in doubles); 170 of 0.001 reach 0.97.
        QCOMPARE(fastSteps, 80);
        QVERIFY(slowSteps >= 169 && slowSteps <= 171);
        const double standing = line->strokeEnd();
        QVERIFY(standing >= 0.97 && standing < 0.972);
        // One more tick is needed: the timer is seen standing still only after a tick that finds
        // the line at its stop, and that tick adds nothing.
        time.advance(30);
        QVERIFY(line->timer()->isStandingStill());
        time.advance(3000);
        QCOMPARE(line->strokeEnd(), standing);

        // Starting again only finds it at its stop.
        line->startLoad();
        time.advance(300);
        QCOMPARE(line->strokeEnd(), standing);

        const QImage drawn = line->grab().toImage();
        QCOMPARE(drawn.pixelColor(100, 2), TJWebProgressLayer::strokeColor());
        QVERIFY(drawn.pixelColor(100, 0) != TJWebProgressLayer::strokeColor());
    }

    void progressLineFillsThenLeavesAQuarterSecondLater()
    {
        TestSupport::ManualClockScope time;
        // Screen, page and line are all 800 wide, so a stroke end of 0.5 falls at x 400, between
        // the two pixels sampled below.
        Screen::main().setSize(QSize(800, 400));
        View page;
        page.resize(800, 300);
        QPointer<TJWebProgressLayer> line = TJWebProgressLayer::layerWithFrame(QRectF(0, 0, 800, 4), &page);
        line->show();
        line->startLoad();
        time.advance(30 * 50);
        QVERIFY(near(line->strokeEnd(), 0.5));
        QImage drawn = line->grab().toImage();
        QCOMPARE(drawn.pixelColor(390, 2), TJWebProgressLayer::strokeColor());
        QVERIFY(drawn.pixelColor(410, 2) != TJWebProgressLayer::strokeColor());

        QPointer<Timer> timer = line->timer();
        line->finishedLoad();
        QCOMPARE(line->strokeEnd(), 1.0);
        QVERIFY(!line->timer());
        QVERIFY(!timer || !timer->isValid());
        drawn = line->grab().toImage();
        QCOMPARE(drawn.pixelColor(795, 2), TJWebProgressLayer::strokeColor());

        time.advance(249);
        QVERIFY(line && !line->isHidden() && line->parentWidget() == &page);
        time.advance(1);
        QVERIFY(!line || line->isHidden());
        // The line must have left the page at 250 ms exactly, though the object itself may be
        // deleted a little later.
        QVERIFY(page.findChildren<TJWebProgressLayer *>().isEmpty());
        QTRY_VERIFY(line.isNull());
    }

    void progressLineClosedTimerStopsGrowth()
    {
        TestSupport::ManualClockScope time;
        QPointer<TJWebProgressLayer> line = TJWebProgressLayer::layerWithFrame(QRectF(0, 0, 400, 4));
        line->startLoad();
        time.advance(90);
        QVERIFY(near(line->strokeEnd(), 0.03));
        line->closeTimer();
        QVERIFY(!line->timer());
        // Once the timer is closed, startLoad() doesn't bring growth back: the line stays at the
        // 0.03 reached by three ticks.
        line->startLoad();
        time.advance(300);
        QVERIFY(near(line->strokeEnd(), 0.03));
        // Made without a parent, so the test has to delete it.
        delete line;
    }
};

H5HOST_TEST(ChannelWidgetsTest)

#include "tst_channelwidgets.moc"
