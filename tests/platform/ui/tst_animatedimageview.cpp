/*
 * Serves a hand-built GIF and a still PNG from a fake service and checks that AnimatedImageView
 * plays the first and leaves the second alone. Before each test init() empties the loader's disk
 * folder, resets the loader and sets up the routes. The test then waits in real time for a picture
 * to load, but moves the frames on with a manual clock, so each delay can be checked to the
 * millisecond.
 */
#include "AnimatedImageView.h"
#include "FakeService.h"
#include "RemoteImageLoader.h"
#include "TestRegistry.h"
#include "TestSupport.h"

#include <QDir>
#include <QTest>

namespace {

// A 1 by 1 GIF of two frames, red then blue, shown 30 and 70 hundredths of a second.
QByteArray twoFrameGif()
{
    QByteArray gif("GIF89a");
    // Neighbouring literals join before fromHex() sees them; the splits just mark the fields. A
    // decoder reads the blocks as one stream, so they must be appended in this order.
    gif += QByteArray::fromHex("01000100" "80" "00" "00" "ff0000" "0000ff");
    // Loop forever.
    gif += QByteArray::fromHex("21ff0b") + "NETSCAPE2.0" + QByteArray::fromHex("03010000" "00");
    // Each frame: its delay, its place, one pixel of colour 0 or 1 (LZW, minimum code size 2).
    gif += QByteArray::fromHex("21f904" "00" "1e00" "00" "00");
    gif += QByteArray::fromHex("2c" "0000" "0000" "0100" "0100" "00" "02" "02" "4401" "00");
    gif += QByteArray::fromHex("21f904" "00" "4600" "00" "00");
    gif += QByteArray::fromHex("2c" "0000" "0000" "0100" "0100" "00" "02" "02" "4c01" "00");
    gif += ";";
    return gif;
}

// Draws the view into an image and samples its centre, (4, 4) for an 8 by 8 view. This checks what
// is painted, not just which frame number the view reports.
QColor pixel(AnimatedImageView &view)
{
    return view.grab().toImage().pixelColor(view.width() / 2, view.height() / 2);
}

} // namespace

class AnimatedImageViewTest : public QObject
{
    Q_OBJECT
private slots:
    void init()
    {
        // The folder's path comes from the shared loader, so it is read before that loader is
        // reset.
        QDir(RemoteImageLoader::shared().diskFolder()).removeRecursively();
        RemoteImageLoader::resetForTesting();
        m_service.route("/spin.gif", 200, twoFrameGif(), "image/gif");
        m_service.route("/still.png", 200, TestSupport::pngBytes(QSize(4, 4), Qt::green), "image/png");
    }

    void anAnimatedPicturePlaysItsFramesForTheirDelays()
    {
        // Declared before the view, so the clock is in place when the view is made and goes away
        // after it.
        TestSupport::ManualClockScope time;
        AnimatedImageView view;
        view.resize(8, 8);
        view.setImageWithURL(QUrl(m_service.url("/spin.gif")));
        // Loading needs the event loop and real time, while the manual clock stands still. Frame 0
        // therefore still has its whole delay ahead when the wait ends.
        QTRY_COMPARE(view.frameCount(), 2);
        QCOMPARE(view.currentFrame(), 0);
        QCOMPARE(pixel(view), QColor(Qt::red));
        // 30 hundredths are 300 ms: at 299 frame 0 still shows, and one more millisecond brings
        // frame 1.
        time.advance(299);
        QCOMPARE(view.currentFrame(), 0);
        time.advance(1);
        QCOMPARE(view.currentFrame(), 1);
        QCOMPARE(pixel(view), QColor(Qt::blue));
        QVERIFY(view.isShowingRemoteImage());
        // Frame 1 lasts its 700 ms, then the loop returns to frame 0.
        time.advance(700);
        QCOMPARE(view.currentFrame(), 0);

        // Another address stops the frames; a still picture stays still.
        view.setImageWithURL(QUrl(m_service.url("/still.png")));
        // Compared without waiting: the count drops to 0 as soon as the address changes, before
        // the new picture has arrived.
        QCOMPARE(view.frameCount(), 0);
        QTRY_VERIFY(view.isShowingRemoteImage());
        TestSupport::drainEvents();
        // One full round of the old GIF, 300 + 700, so a frame timer left running would have fired
        // by now. Events are drained on both sides to let queued work show its effect.
        time.advance(1000);
        TestSupport::drainEvents();
        QCOMPARE(view.frameCount(), 0);
        QCOMPARE(pixel(view), QColor(Qt::green));
    }

private:
    FakeService m_service;
};

H5HOST_TEST(AnimatedImageViewTest)

#include "tst_animatedimageview.moc"
