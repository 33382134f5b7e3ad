#include "Button.h"
#include "CollectionView.h"
#include "ImageView.h"
#include "Label.h"
#include "NVJHPropsButton.h"
#include "NVJHTurnTableGiftCell.h"
#include "NVPieceTurnView.h"
#include "NVScale.h"
#include "NVTurnTableGiftView.h"
#include "Screen.h"
#include "TestRegistry.h"
#include "TestSupport.h"
#include "ViewController.h"
#include "Window.h"

#include <QPointer>
#include <QSignalSpy>
#include <QTest>
#include <QtMath>
#include <memory>

namespace {

const QSize Landscape(1334, 750);
const QSize Portrait(750, 1334);

Items prize(const QString &name, qint64 amount)
{
    Items item;
    item.name = name;
    item.amount = amount;
    return item;
}

bool near(double actual, double expected)
{
    return qAbs(actual - expected) <= 1.0;
}

// A point of a piece's untransformed bounds, where it lies in window coordinates once the
// piece is turned by degrees about its centre.
QPoint onScreen(NVPieceTurnView *piece, const QPointF &boundsPoint, double degrees)
{
    const QSizeF size = piece->boundsSize();
    const QPointF fromCentre = boundsPoint - QPointF(size.width() / 2, size.height() / 2);
    const QPointF turned = QTransform().rotate(degrees).map(fromCentre);
    const QPointF inParent = piece->center() + turned;
    return piece->parentWidget()->mapTo(piece->window(), inParent.toPoint());
}

QPointF centreOf(QWidget *part)
{
    return QRectF(part->geometry()).center();
}

} // namespace

class WheelPieceTest : public QObject
{
    Q_OBJECT

private slots:
    void init() { m_time = std::make_unique<TestSupport::ManualClockScope>(); }
    void cleanup()
    {
        for (Window *window : Window::windows())
            qDeleteAll(window->findChildren<NVPropsPopUp *>(Qt::FindDirectChildrenOnly));
        TestSupport::drainEvents();
        m_time.reset();
        Window::applicationWindow()->setRootViewController(nullptr);
        Screen::resetForTesting();
    }

    // Eight pieces turned about the hub, as a wheel stands them: each tip area opens the tip
    // of its own piece, wherever the rotation has put it.
    void ringOfPiecesOpensEachTip_data()
    {
        QTest::addColumn<QSize>("screen");
        QTest::newRow("landscape") << Landscape;
        QTest::newRow("portrait") << Portrait;
    }
    void ringOfPiecesOpensEachTip()
    {
        QFETCH(QSize, screen);
        QWidget *wheel = showGame(screen);
        QList<NVPieceTurnView *> pieces;
        QList<NVPieceTurnView *> tipped;
        const QPointF hub = QRectF(wheel->rect()).center();
        for (int i = 0; i < 8; ++i) {
            auto *piece = new NVPieceTurnView(wheel, Screen::main().isLandscape());
            placeOnWheel(piece, hub, 45.0 * i);
            piece->setItem(prize(QStringLiteral("奖品%1").arg(i), i + 1));
            connect(piece, &NVPieceTurnView::tipRequested, this, [&](NVPieceTurnView *p, Button *sender) {
                tipped << p;
                QCOMPARE(sender, p->tipsBtn());
            });
            piece->show();
            pieces << piece;
        }
        for (int i = 0; i < 8; ++i) {
            tipped.clear();
            TestSupport::tapAt(onScreen(pieces[i], centreOf(pieces[i]->tipsBtn()), 45.0 * i));
            QCOMPARE(tipped, QList<NVPieceTurnView *>{pieces[i]});
            QCOMPARE(tipped.first()->item().name, QStringLiteral("奖品%1").arg(i));
        }
        QCOMPARE(pieces[3]->name()->text(), QStringLiteral("奖品3"));
        QCOMPARE(m_wheelTaps, 0);
    }

    // One turned piece: only a touch that starts and ends on its tip area opens the tip; the
    // rest of its shape swallows touches; beside its shape they reach the wheel beneath.
    void tapsOnATurnedPiece_data()
    {
        QTest::addColumn<double>("degrees");
        QTest::addColumn<QPointF>("press");
        QTest::addColumn<QPointF>("release");
        QTest::addColumn<int>("tips");
        QTest::addColumn<int>("wheelTaps");
        // Bounds points in design units of the 95 by 118 piece.
        const QPointF tip(46, 37), selection(47, 110), outside(-3, -3);
        QTest::newRow("tip, 30°") << 30.0 << tip << tip << 1 << 0;
        QTest::newRow("tip, 200°") << 200.0 << tip << tip << 1 << 0;
        QTest::newRow("selection layer") << 45.0 << selection << selection << 0 << 0;
        QTest::newRow("dragged off the tip") << 45.0 << tip << selection << 0 << 0;
        QTest::newRow("bounding box corner, 45°") << 45.0 << outside << outside << 0 << 1;
        QTest::newRow("bounding box corner, 120°") << 120.0 << outside << outside << 0 << 1;
    }
    void tapsOnATurnedPiece()
    {
        QFETCH(double, degrees);
        QFETCH(QPointF, press);
        QFETCH(QPointF, release);
        QFETCH(int, tips);
        QFETCH(int, wheelTaps);
        QWidget *wheel = showGame(Landscape);
        auto *piece = new NVPieceTurnView(wheel, Screen::main().isLandscape());
        piece->setFrame(QRectF(QPointF(), QSizeF(NVScaleLandscape(95), NVScaleLandscape(118))));
        piece->setCenter(QRectF(wheel->rect()).center());
        piece->setTransform(QTransform().rotate(degrees));
        piece->show();
        QSignalSpy tipped(piece, &NVPieceTurnView::tipRequested);
        const auto scaled = [](const QPointF &p) { return p * NVScaleLandscape(1); };

        TestSupport::pressAt(onScreen(piece, scaled(press), degrees));
        TestSupport::releaseAt(onScreen(piece, scaled(release), degrees));
        QCOMPARE(tipped.size(), tips);
        QCOMPARE(m_wheelTaps, wheelTaps);
    }

    void pieceLayoutFollowsOrientation_data()
    {
        QTest::addColumn<QSize>("screen");
        QTest::newRow("landscape") << Landscape;
        QTest::newRow("portrait") << Portrait;
    }
    void pieceLayoutFollowsOrientation()
    {
        QFETCH(QSize, screen);
        Screen::main().setSize(screen);
        auto s = screen.width() > screen.height() ? NVScaleLandscape : NVScalePortrait;
        NVPieceTurnView piece(nullptr, Screen::main().isLandscape());
        QVERIFY(near(piece.tipsBtn()->frame().height(), s(74)));
        QVERIFY(near(piece.icon()->frame().x(), s(6)));
        QVERIFY(near(piece.arrow()->frame().y(), s(68)));
        QCOMPARE(piece.name()->textColor(), QColor(235, 247, 244));
        QCOMPARE(piece.maskingBg()->imageName(), QStringLiteral("NVFUNSDK.bundle/mall/bg_item_bug"));
        QCOMPARE(piece.type(), 0);
    }

    // A wheel drawn smaller than its design turns its prize names at their design size, 9 units
    // in a frame 60 wide, about the middle the smaller piece gives them: shrunk with the
    // wheel they were too small to read.
    void aSmallerWheelKeepsItsNamesAtTheirSize()
    {
        Screen::main().setSize(Landscape);
        const double zoom = 0.8;
        NVPieceTurnView piece(nullptr, true, zoom);
        const QRectF name = piece.name()->frame();
        QVERIFY(near(name.width(), NVScaleLandscape(60)));
        QVERIFY(near(name.height(), NVScaleLandscape(13)));
        QVERIFY(near(name.center().x(), NVScaleLandscape(48 * zoom)));
        QVERIFY(near(name.center().y(), NVScaleLandscape(21.5 * zoom)));
        QCOMPARE(piece.name()->font().pixelSize(), qRound(NVScaleLandscape(9)));
        QVERIFY(piece.name()->font().bold());
    }

    // The bubble sits right of the tip area in landscape, pulled up above the panel's frame;
    // in portrait it stands left of it and above it, inside the window's panel.
    void tipBubbleFrame_data()
    {
        QTest::addColumn<bool>("landscape");
        QTest::addColumn<QPointF>("tapped");
        QTest::addColumn<QPointF>("expected");
        // Design units; the bubble is 120 by 60.
        QTest::newRow("landscape, room below") << true << QPointF(100, 200) << QPointF(155, 200);
        QTest::newRow("landscape, near the bottom") << true << QPointF(100, 330) << QPointF(155, 293);
        QTest::newRow("portrait, room around") << false << QPointF(100, 200) << QPointF(80, 136);
        QTest::newRow("portrait, right edge") << false << QPointF(300, 200) << QPointF(234, 136);
        QTest::newRow("portrait, bottom right") << false << QPointF(300, 640) << QPointF(234, 514);
    }
    void tipBubbleFrame()
    {
        QFETCH(bool, landscape);
        QFETCH(QPointF, tapped);
        QFETCH(QPointF, expected);
        Screen::main().setSize(landscape ? Landscape : Portrait);
        auto s = landscape ? NVScaleLandscape : NVScalePortrait;
        const QSizeF tip(s(120), s(60));
        const QRectF frame = NVPieceTurnView::tipFrame(QRectF(s(tapped.x()), s(tapped.y()), s(40), s(74)), tip, landscape);
        QVERIFY2(near(frame.x(), s(expected.x())) && near(frame.y(), s(expected.y())),
                 qPrintable(QStringLiteral("%1, %2").arg(frame.x()).arg(frame.y())));
        QCOMPARE(frame.size(), tip);
    }

    // A draw reply becomes one tile per single prize; a huge count stays one tile.
    void singlePrizes_data()
    {
        QTest::addColumn<QList<Items>>("reply");
        QTest::addColumn<QStringList>("names");
        QTest::addColumn<QList<qint64>>("amounts");
        QTest::newRow("A×2, B×0, C×1")
            << QList<Items>{prize("A", 2), prize("B", 0), prize("C", 1)} << QStringList{"A", "A", "C"}
            << QList<qint64>{1, 1, 1};
        QTest::newRow("negative dropped") << QList<Items>{prize("A", -4)} << QStringList{} << QList<qint64>{};
        QTest::newRow("at the cap") << QList<Items>{prize("A", NVTurnTableGiftView::MaxTilesPerPrize)}
                                    << QStringList(NVTurnTableGiftView::MaxTilesPerPrize, "A")
                                    << QList<qint64>(NVTurnTableGiftView::MaxTilesPerPrize, 1);
        QTest::newRow("one past the cap")
            << QList<Items>{prize("A", NVTurnTableGiftView::MaxTilesPerPrize + 1), prize("B", 1)}
            << QStringList{"A", "B"} << QList<qint64>{NVTurnTableGiftView::MaxTilesPerPrize + 1, 1};
        QTest::newRow("a million") << QList<Items>{prize("A", 1000000)} << QStringList{"A"}
                                   << QList<qint64>{1000000};
    }
    void singlePrizes()
    {
        QFETCH(QList<Items>, reply);
        QFETCH(QStringList, names);
        QFETCH(QList<qint64>, amounts);
        const QList<Items> tiles = NVTurnTableGiftView::singlePrizes(reply);
        QStringList gotNames;
        QList<qint64> gotAmounts;
        for (const Items &tile : tiles) {
            gotNames << tile.name;
            gotAmounts << tile.amount;
        }
        QCOMPARE(gotNames, names);
        QCOMPARE(gotAmounts, amounts);
    }

    // The grid shows a tile per entry, each tile filling its cell in either orientation with its
    // art inside it.
    void prizeGridTiles_data()
    {
        QTest::addColumn<QSize>("screen");
        QTest::addColumn<qint64>("type");
        QTest::newRow("landscape, online-time") << Landscape << qint64(15);
        QTest::newRow("portrait, welfare") << Portrait << qint64(12);
    }
    void prizeGridTiles()
    {
        QFETCH(QSize, screen);
        QFETCH(qint64, type);
        showGame(screen);
        auto s = screen.width() > screen.height() ? NVScaleLandscape : NVScalePortrait;
        auto *view = new NVTurnTableGiftView;
        view->binData(NVTurnTableGiftView::singlePrizes({prize("A", 2), prize("B", 0), prize("C", 1), prize("D", 1000000)}), type);
        view->show();
        view->collectionView()->layoutIfNeeded();

        QCOMPARE(view->collectionView()->numberOfItemsInSection(0), 4);
        QStringList shown;
        for (int i = 0; i < 4; ++i) {
            auto *cell = qobject_cast<NVJHTurnTableGiftCell *>(view->collectionView()->cellForItemAt(IndexPath{0, i}));
            QVERIFY(cell);
            shown << cell->cellBtn()->model().name + "×" + cell->cellBtn()->num()->text();
            QVERIFY(near(cell->cellBtn()->frame().width(), s(56)));
            QVERIFY(near(cell->cellBtn()->frame().height(), s(65)));
            QVERIFY(near(cell->cellBtn()->frame().width(), cell->frame().width()));
            // The tile's art stays inside the tile.
            for (QWidget *art : cell->cellBtn()->findChildren<QWidget *>(Qt::FindDirectChildrenOnly)) {
                if (!art->isHidden())
                    QVERIFY2(cell->cellBtn()->rect().contains(art->geometry()), art->metaObject()->className());
            }
        }
        QCOMPARE(shown, (QStringList{"A×1", "A×1", "C×1", "D×1000000"}));
        // One row stands in the middle of the grid's height, not along its top with the rest blank.
        const QRectF row = view->collectionView()->frameForItem(IndexPath{0, 0});
        const double height = view->collectionView()->height();
        QVERIFY2(near(row.center().y(), height / 2), qPrintable(QString::number(row.center().y())));
        const QRectF last = view->collectionView()->frameForItem(IndexPath{0, 3});
        QVERIFY(near(row.left(), view->collectionView()->width() - last.right()));
        QCOMPARE(view->sureBtn()->currentTitle(), type == 15 ? QStringLiteral("再抽一次") : QStringLiteral("确定"));
        // The title's light edge lies just under it, no copy of it above.
        const std::optional<TextShadow> shadow = view->sureBtn()->currentAttributedTitle().attributesAt(0).shadow;
        QVERIFY(shadow && shadow->offset.y() > 0);
        QCOMPARE(view->backBg()->imageName(), type == 15 ? QStringLiteral("NVFUNSDK.bundle/portrait/frame_tablebuggift")
                                                        : QStringLiteral("NVFUNSDK.bundle/portrait/frame_tablegift"));
        QCOMPARE(view->closeBtn()->parentWidget() == view->backBg(), screen.height() > screen.width());
        QVERIFY(near(view->frame().center().x(), screen.width() / 2.0));
    }

    // "再抽一次" draws again once, a second after the last of a burst of taps; "确定" and the
    // close button close at once; each button runs only its own block.
    void closingButtons_data()
    {
        QTest::addColumn<qint64>("type");
        QTest::addColumn<bool>("closeButton");
        QTest::addColumn<int>("items");
        QTest::newRow("draw again, burst") << qint64(15) << false << 2;
        QTest::newRow("confirm") << qint64(13) << false << 2;
        QTest::newRow("confirm, no prizes") << qint64(12) << false << 0;
        QTest::newRow("draw again, then close") << qint64(15) << true << 2;
    }
    void closingButtons()
    {
        QFETCH(qint64, type);
        QFETCH(bool, closeButton);
        QFETCH(int, items);
        showGame(Landscape);
        QPointer<NVTurnTableGiftView> view = new NVTurnTableGiftView;
        int more = 0, closed = 0;
        view->moreBlock = [&] { ++more; };
        view->closeBlock = [&] { ++closed; };
        view->binData(QList<Items>(items, prize("A", 1)), type);
        view->show();
        const auto tap = [](QWidget *button) { TestSupport::tapAt(button->mapTo(button->window(), button->rect().center())); };

        if (closeButton) {
            // Closing calls off a draw-again still waiting for its second: no draw is spent.
            tap(view->sureBtn());
            tap(view->closeBtn());
            TestSupport::drainEvents();
            QCOMPARE(closed, 1);
            QCOMPARE(more, 0);
            QVERIFY(!view || !view->isVisible());
            m_time->advance(5000);
            TestSupport::drainEvents();
            QCOMPARE(more, 0);
            QCOMPARE(closed, 1);
            return;
        }
        if (type == 15) {
            for (int i = 0; i < 3; ++i) {
                QVERIFY2(view && view->isVisible(), "closed before the burst ended");
                tap(view->sureBtn());
                m_time->advance(900);
            }
            QCOMPARE(more, 0);
            QVERIFY(view && view->isVisible());
            m_time->advance(99);
            QCOMPARE(more, 0);
            m_time->advance(1);
        } else {
            tap(view->sureBtn());
            TestSupport::drainEvents();
        }
        TestSupport::drainEvents();
        QCOMPARE(more, 1);
        QCOMPARE(closed, 0);
        QVERIFY(!view || !view->isVisible());
        m_time->advance(5000);
        QCOMPARE(more, 1);
    }

private:
    // The game screen with a wheel background that counts the taps reaching it.
    QWidget *showGame(const QSize &size)
    {
        Screen::main().setSize(size);
        auto *root = new ViewController;
        Window::applicationWindow()->setRootViewController(root);
        Window::applicationWindow()->makeKeyAndVisible();
        m_wheelTaps = 0;
        auto *wheel = new Button(root->view());
        wheel->setGeometry(QRect(QPoint(), size));
        connect(wheel, &Button::clicked, this, [this] { ++m_wheelTaps; });
        wheel->show();
        return wheel;
    }

    // The piece's bottom centre on the hub, turned about it by degrees.
    static void placeOnWheel(NVPieceTurnView *piece, const QPointF &hub, double degrees)
    {
        const QSizeF size(NVScaleCurrent(95), NVScaleCurrent(118));
        piece->setFrame(QRectF(QPointF(), size));
        piece->setCenter(hub + QTransform().rotate(degrees).map(QPointF(0, -size.height() / 2)));
        piece->setTransform(QTransform().rotate(degrees));
    }

    std::unique_ptr<TestSupport::ManualClockScope> m_time;
    int m_wheelTaps = 0;
};

H5HOST_TEST(WheelPieceTest)

#include "tst_wheelpiece.moc"
