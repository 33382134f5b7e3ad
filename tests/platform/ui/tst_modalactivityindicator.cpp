/*
 * Checks that a busy cover laid over one view swallows taps there and nowhere else. Click counters
 * on buttons under and beside the cover tell which taps got through. One test takes the cover
 * through show, a second show, a resize of its view, a late child and the hide, each step building
 * on the state the last one left.
 */
#include "Button.h"
#include "ModalActivityIndicator.h"
#include "TestRegistry.h"
#include "TestSupport.h"

#include <QAccessible>
#include <QSignalSpy>
#include <QTest>

namespace {
// The click goes to the window and not to a button, so Qt picks the widget under the point and a
// cover on top can catch it.
void tapAt(QWidget &window, const QPoint &point)
{
    QTest::mouseClick(window.windowHandle(), Qt::LeftButton, {}, point);
}
} // namespace

class ModalActivityIndicatorTest : public QObject
{
    Q_OBJECT
private slots:
    void blocksTouchesOverItsViewUntilHidden()
    {
        TestSupport::ManualClockScope time;
        QWidget window;
        window.resize(400, 300);
        auto *card = new QWidget(&window);
        card->setGeometry(50, 50, 300, 200);
        auto *signIn = new Button(card);
        signIn->setGeometry(10, 10, 80, 40);
        auto *outside = new Button(&window);
        outside->setGeometry(360, 10, 30, 30);
        window.show();
        QVERIFY(QTest::qWaitForWindowExposed(&window));
        QSignalSpy signInTaps(signIn, &QAbstractButton::clicked);
        QSignalSpy outsideTaps(outside, &QAbstractButton::clicked);

        ModalActivityIndicator *cover = ModalActivityIndicator::show(card);
        QCOMPARE(ModalActivityIndicator::show(card, QStringLiteral("加载中")), cover);
        QCOMPARE(cover->text(), QStringLiteral("加载中"));
        QCOMPARE(QAccessible::queryAccessibleInterface(cover)->role(), QAccessible::ProgressBar);
        QVERIFY(cover->isAnimating());
        // The card starts at (50, 50), so signIn spans x 60 to 139 and y 60 to 99 of the window.
        tapAt(window, QPoint(70, 80));
        tapAt(window, QPoint(370, 20));
        QCOMPARE(signInTaps.count(), 0);
        QCOMPARE(outsideTaps.count(), 1);

        // It follows the view, and covers what the view gains later.
        card->resize(320, 240);
        QCOMPARE(cover->geometry(), QRect(0, 0, 320, 240));
        // Qt stacks a new child above its siblings, so the cover has to come back on top by
        // itself.
        auto *late = new Button(card);
        late->setGeometry(200, 10, 40, 40);
        late->show();
        QSignalSpy lateTaps(late, &QAbstractButton::clicked);
        tapAt(window, QPoint(270, 80));
        QCOMPARE(lateTaps.count(), 0);

        // Shown twice, hidden once: uncovered, with no spinner timer left.
        QVERIFY(ModalActivityIndicator::hide(card));
        QVERIFY(!ModalActivityIndicator::hide(card));
        QCOMPARE(ModalActivityIndicator::of(card), nullptr);
        QCOMPARE(time.clock().pending(), 0);
        tapAt(window, QPoint(70, 80));
        QCOMPARE(signInTaps.count(), 1);
    }
};

H5HOST_TEST(ModalActivityIndicatorTest)
#include "tst_modalactivityindicator.moc"
