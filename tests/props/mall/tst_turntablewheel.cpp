/*
 * Checks how the prize wheel is laid out, how its highlight is drawn and how a draw runs the
 * highlight round it. Each test builds its own wheel on an off-screen disc and reads the result
 * from the pieces themselves or from a rendered picture of the disc. The run tests replace real
 * time with a manual clock, which must exist before the run starts, then advance it and watch
 * which piece is lit and how often the end callback fires.
 */
#include "Button.h"
#include "ImageView.h"
#include "Items.h"
#include "Label.h"
#include "NVPieceTurnView.h"
#include "NVTurnTableRun.h"
#include "NVTurnTableWheel.h"
#include "Screen.h"
#include "TestRegistry.h"
#include "TestSupport.h"

#include <QImage>
#include <QPointer>
#include <QTest>
#include <memory>

namespace {

// A wheel with its pieces, and a record of every highlight move a run makes.
struct Wheel {
    std::unique_ptr<ImageView> disc{new ImageView};
    QList<NVPieceTurnView *> pieces;

    Wheel()
    {
        // Set before the build, so every wheel is laid out under the same screen size and two of
        // them can be compared pixel by pixel.
        Screen::main().setSize(QSize(1334, 750));
        disc->setFrame(QRectF(0, 0, 530, 570));
        pieces = NVTurnTableWheel::build(disc.get(), true, QSizeF(93, 118), 32);
    }
};

QImage shot(const Wheel &wheel)
{
    QImage image(wheel.disc->size(), QImage::Format_ARGB32_Premultiplied);
    // A new QImage holds uninitialised memory; without the fill, untouched pixels could differ
    // between two equal wheels.
    image.fill(Qt::transparent);
    wheel.disc->render(&image);
    return image;
}

} // namespace

class TurnTableWheelTest : public QObject
{
    Q_OBJECT
private slots:
    void piecesStandRoundOnePivotWithTheFirstLit()
    {
        Wheel wheel;
        // A failed QCOMPARE leaves the test here, before the fixed indexes up to 7 below are used.
        QCOMPARE(wheel.pieces.size(), NVTurnTableWheel::PieceCount);
        QCOMPARE(NVTurnTableWheel::highlightedPiece(wheel.pieces), 0);
        QCOMPARE(wheel.pieces[0]->iconBg()->imageName(), QStringLiteral("NVFUNSDK.bundle/mall/frame_specialitem"));
        QVERIFY(!wheel.pieces[0]->arrow()->isHidden());
        for (int i = 1; i < 8; ++i) {
            QVERIFY(!wheel.pieces[i]->selectBtn()->isSelected());
            QVERIFY(wheel.pieces[i]->arrow()->isHidden());
            QVERIFY(wheel.pieces[i]->selectBtn()->backgroundImage().isEmpty());
        }
        // Every piece's foot is the pivot, 32 px above the disc's centre; piece 2 lies to its right.
        const QPointF pivot = QPointF(265, 285 - 32);
        // Half the height, turned with the piece, leads from its centre to its foot. For piece 2
        // the 90 degree turn maps (0, h/2) to (-h/2, 0), so its centre must lie h/2 to the right
        // of the pivot.
        for (int i = 0; i < 8; ++i) {
            const QSizeF size = wheel.pieces[i]->boundsSize();
            const QPointF foot = wheel.pieces[i]->center()
                                 + QTransform().rotate(45.0 * i).map(QPointF(0, size.height() / 2));
            QVERIFY2(QLineF(foot, pivot).length() < 1.0, qPrintable(QString::number(i)));
        }
        // Prize frames stay upright, masks turn on with the piece, the bottom name reads upright.
        for (int i = 0; i < 8; ++i) {
            // The frame's turn cancels the piece's own: piece 3 stands at 135 degrees, its frame
            // at -135 within it. The name of piece 4 adds 180 to the piece's 180, a full circle.
            QCOMPARE(wheel.pieces[i]->partTurn(wheel.pieces[i]->iconBg()), -45.0 * i);
            QCOMPARE(wheel.pieces[i]->partTurn(wheel.pieces[i]->maskingBg()), 45.0 * i);
            QCOMPARE(wheel.pieces[i]->partTurn(wheel.pieces[i]->name()), i == 4 ? 180.0 : 0.0);
        }
        QVERIFY(wheel.pieces[2]->center().x() > pivot.x() + 50);
        QCOMPARE(qRound(wheel.pieces[2]->center().y()), qRound(pivot.y()));
    }

    // Pieces keep their turned look between changes: a shown wheel whose highlight moved on
    // twice and whose prize changed looks exactly like a wheel built that way.
    void aShownWheelShowsEveryLaterChange()
    {
        Items prize;
        prize.name = QStringLiteral("坐骑进阶丹");
        Wheel shown;
        // Rendering before and between the changes gives the pieces a drawn look that a later
        // change has to replace.
        const QImage untouched = shot(shown);
        NVTurnTableWheel::setHighlighted(shown.pieces[0], false);
        NVTurnTableWheel::setHighlighted(shown.pieces[1], true);
        shot(shown);
        NVTurnTableWheel::setHighlighted(shown.pieces[1], false);
        NVTurnTableWheel::setHighlighted(shown.pieces[2], true);
        shown.pieces[5]->setItem(prize);

        Wheel built;
        NVTurnTableWheel::setHighlighted(built.pieces[0], false);
        NVTurnTableWheel::setHighlighted(built.pieces[2], true);
        built.pieces[5]->setItem(prize);
        const QImage expected = shot(built);
        // Without this, changes that never reached the picture would leave both wheels equal and
        // pass.
        QVERIFY(expected != untouched);
        QCOMPARE(shot(shown), expected);
    }

    void runsMoveTheHighlightAndEndOnTheFirstPiece_data()
    {
        QTest::addColumn<int>("stopValue");
        QTest::addColumn<int>("intervalMs");
        QTest::addColumn<int>("moves");
        // A run makes stopValue + 1 moves. 16, 24 and 32 are whole rounds of eight, so each ends
        // where it began, on piece 0.
        QTest::newRow("one draw") << 15 << 60 << 16;
        QTest::newRow("five draws") << 23 << 60 << 24;
        QTest::newRow("online time") << 31 << 10 << 32;
    }

    void runsMoveTheHighlightAndEndOnTheFirstPiece()
    {
        QFETCH(int, stopValue);
        QFETCH(int, intervalMs);
        QFETCH(int, moves);
        TestSupport::ManualClockScope time;
        Wheel wheel;
        QList<int> lit;
        int ends = 0;
        int litAtEnd = -1;
        auto run = NVTurnTableRun::start(wheel.pieces, stopValue, intervalMs, [&] {
            // Reading the highlight inside the callback proves that the last move comes before the
            // end is reported.
            ++ends;
            litAtEnd = NVTurnTableWheel::highlightedPiece(wheel.pieces);
        });
        // The five ticks beyond the last move would reveal a second end call.
        for (int tick = 0; tick < moves + 5; ++tick) {
            time.advance(intervalMs);
            const int now = NVTurnTableWheel::highlightedPiece(wheel.pieces);
            // While the run goes on, every tick is recorded, even one that moved nothing;
            // afterwards only a change is. The final move from piece 7 to 0 is therefore kept
            // though the run has stopped.
            if (lit.isEmpty() || lit.last() != now || run->isRunning())
                lit << now;
            // Ticks count from 0, so with 16 moves this is tick 14, after the fifteenth move: one
            // short of the end.
            if (tick == moves - 2)
                QCOMPARE(ends, 0);
        }
        QCOMPARE(ends, 1);
        QCOMPARE(litAtEnd, 0);
        // The run's time counts ticks, not milliseconds.
        QCOMPARE(run->currentTime(), moves);
        QVERIFY(!run->isRunning());
        // One piece on per tick, round the wheel in piece order.
        for (int i = 0; i < moves; ++i)
            QCOMPARE(lit[i], (i + 1) % 8);
    }

    void aRunOutlivesItsWheelAndCancelEndsItSilently()
    {
        TestSupport::ManualClockScope time;
        int ends = 0;
        {
            Wheel wheel;
            // The returned handle is dropped, so the run has to keep itself going. Five of its 16
            // ticks pass before the wheel is destroyed; the rest must finish without it and still
            // report the end.
            NVTurnTableRun::start(wheel.pieces, 15, 60, [&] { ++ends; });
            time.advance(300);
        }
        time.advance(2000);
        QCOMPARE(ends, 1);

        Wheel wheel;
        auto run = NVTurnTableRun::start(wheel.pieces, 15, 60, [&] { ++ends; });
        // Two ticks of 60 ms, then the cancel: the count stays at 2, and ends keeps the 1 from the
        // first run.
        time.advance(120);
        run->cancel();
        time.advance(2000);
        QCOMPARE(ends, 1);
        QCOMPARE(run->currentTime(), 2);
    }
};

H5HOST_TEST(TurnTableWheelTest)
#include "tst_turntablewheel.moc"
