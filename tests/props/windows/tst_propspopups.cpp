/*
 * Shows the props pop-ups over a full-window button that plays the game, then checks where their
 * parts stand, what their texts say and what a tap on them does. Time is a manual clock that
 * init() installs, so countdowns, the press guard and the settling of a resize move when a test
 * advances it. A test calls showGame() first, because the scale functions read the screen's size,
 * then opens a pop-up, taps it and waits for its QPointer to turn null, which is the proof that it
 * was destroyed. cleanup() takes down pop-ups, countdowns, clock and root view in that order,
 * since the countdowns are shared between tests.
 */
#include "Button.h"
#include "CollectionView.h"
#include "CollectionViewCell.h"
#include "Cover.h"
#include "FakeService.h"
#include "ImageView.h"
#include "Label.h"
#include "NVCommonGiftView.h"
#include "NVJHCountdown.h"
#include "NVJHExchangeGiftView.h"
#include "NVJHFixButton.h"
#include "NVJHLimitBuyPopView.h"
#include "NVJHLimitTimePopView.h"
#include "NVJHLuckyGiftView.h"
#include "NVJHNoSetPopView.h"
#include "NVJHOptionalGiftView.h"
#include "NVJHPropsButton.h"
#include "NVJHShopGiftModel.h"
#include "NVJHTurnTableGiftCell.h"
#include "NVJHVoucherRuleView.h"
#include "NVPropsPopUps.h"
#include "NVScale.h"
#include "NVTurnTableGiftView.h"
#include "Record.h"
#include "RemoteImageLoader.h"
#include "Resources.h"
#include "Screen.h"
#include "ScrollView.h"
#include "TestRegistry.h"
#include "TestSupport.h"
#include "Window.h"

#include <QDir>
#include <QFile>
#include <QJsonObject>
#include <QPointer>
#include <QTemporaryDir>
#include <QSignalSpy>
#include <QTest>
#include <memory>

namespace {

// Both sizes give a scale of exactly 2 with their own scale function (750 / 375), so a design
// length of 60 comes out as 120 pixels in either shape.
const QSize Landscape(1334, 750);
const QSize Portrait(750, 1334);

// Names and amounts count up from 1, so the tile at index i has to show 道具(i+1); a row filled in
// the wrong order fails by name. A count of 0 gives an empty list.
QList<Items> rewards(int count)
{
    QList<Items> items;
    for (int i = 0; i < count; ++i) {
        Items item;
        item.name = QStringLiteral("道具%1").arg(i + 1);
        item.amount = i + 1;
        items << item;
    }
    return items;
}

// The point is worked out at the moment of the call, so take it again after a resize or a scroll.
// The widget must still exist.
QPoint screenPoint(QWidget *widget)
{
    return widget->mapTo(widget->window(), widget->rect().center());
}

// Frames are placed by rounded edges: a design length lands within a pixel.
bool near(double actual, double expected)
{
    return qAbs(actual - expected) <= 1.0;
}

// The same rewards in the type the chooser takes. The name serves as the id too, which keeps the
// ids distinct within one list.
QList<Optional_Gift> rewardsAsProps(int count)
{
    QList<Optional_Gift> props;
    for (const Items &item : rewards(count)) {
        Optional_Gift prop;
        prop.mid = item.name;
        prop.name = item.name;
        prop.amount = item.amount;
        props << prop;
    }
    return props;
}

// Whether the scroll view shows a cue that it holds more: a chevron at an end, or its bar.
bool stripCue(ScrollView *view)
{
    // Only direct children are looked at, so a cue inside a scroll view nested deeper is not taken
    // for this one's.
    for (const QWidget *cue : view->findChildren<QWidget *>(Qt::FindDirectChildrenOnly)) {
        const QString name = cue->objectName();
        // isHidden() tells whether the cue itself was hidden. isVisible() would also be false
        // while an ancestor is not shown, and would miss the cue then.
        if ((name == QStringLiteral("h5host_edgeCue") || name == QStringLiteral("h5host_scrollIndicator")) && !cue->isHidden())
            return true;
    }
    return false;
}

// A dismissed pop-up counts here until it is destroyed, as it stays a child of its window that
// long. Tests therefore wait for this number with QTRY_COMPARE after a dismissal.
int allPopUps()
{
    int count = 0;
    for (Window *window : Window::windows())
        count += int(window->findChildren<NVPropsPopUp *>(Qt::FindDirectChildrenOnly).size());
    return count;
}

// Covers are counted apart from the pop-ups, so a cover left behind by a pop-up that is gone still
// shows up.
int allCovers()
{
    int count = 0;
    for (Window *window : Window::windows())
        count += int(window->findChildren<Cover *>(Qt::FindDirectChildrenOnly).size());
    return count;
}

} // namespace

// A failed QVERIFY or QCOMPARE leaves its test function at once, so what a test must put back is
// put back before its checks, or in cleanup().
class PropsPopUpsTest : public QObject
{
    Q_OBJECT

private slots:
    // The clock is in place before a pop-up is made, so the timers a pop-up starts run on it from
    // their first tick.
    void init() { m_time = std::make_unique<TestSupport::ManualClockScope>(); }
    // Runs after a failed test too, so it takes nothing for granted about which pop-ups are still
    // open.
    void cleanup()
    {
        // This also drops the pop-ups that wait for another screen to close; they would otherwise
        // appear in a later test.
        NVPropsPopUps::dismissPopUps();
        // Deletes at once what is still a child of a window, including pop-ups that were dismissed
        // and wait for their deferred deletion. Qt discards the pending deletion together with the
        // object.
        for (Window *window : Window::windows())
            qDeleteAll(window->findChildren<NVPropsPopUp *>(Qt::FindDirectChildrenOnly));
        TestSupport::drainEvents();
        // The countdowns live in a shared instance and can outlast their pop-up, so one left
        // running would tick on in the next test. They are reset while the manual clock still
        // exists.
        NVJHCountdown::resetForTesting();
        m_time.reset();
        TestSupport::resetRootView();
    }

    // The strip is 300 units wide and a tile takes 60, its gap of 4 included. Three tiles need 176
    // units and fit; nine need 536 and have to scroll.
    void rewardRowStandsInTheMiddleOrScrollsFromTheLeft_data()
    {
        QTest::addColumn<QSize>("screen");
        QTest::addColumn<int>("count");
        QTest::addColumn<bool>("scrolls");
        QTest::newRow("3 landscape") << Landscape << 3 << false;
        QTest::newRow("9 landscape") << Landscape << 9 << true;
        QTest::newRow("3 portrait") << Portrait << 3 << false;
        QTest::newRow("9 portrait") << Portrait << 9 << true;
    }
    void rewardRowStandsInTheMiddleOrScrollsFromTheLeft()
    {
        QFETCH(QSize, screen);
        QFETCH(int, count);
        QFETCH(bool, scrolls);
        showGame(screen);
        // s is the function and not a number: it reads the screen's size at each call, so it gives
        // the right scale only after showGame() has set that size.
        auto s = screen.width() > screen.height() ? NVScaleLandscape : NVScalePortrait;
        auto *view = new NVCommonGiftView;
        view->binData(rewards(count));
        view->binData(rewards(count)); // a second fill replaces the first
        view->show();

        const QList<NVJHPropsButton *> tiles = view->tiles();
        // Twice the count here would mean that the second fill was added to the first instead of
        // replacing it.
        QCOMPARE(tiles.size(), count);
        // For three tiles the row is 60 * 3 - 4 = 176 units, as the last gap does not count, and
        // leading is (300 - 176) / 2 = 62. The tiles then stand at 62, 122 and 182 units, which is
        // 124, 244 and 364 pixels at scale 2.
        for (int i = 0; i < count; ++i) {
            // Three tiles stand in the middle of the strip, not in its left half; nine scroll.
            const double leading = scrolls ? 0 : (300 - (60 * count - 4)) / 2.0;
            QVERIFY2(near(tiles[i]->frame().x(), s(leading + 60 * i)), qPrintable(QString::number(i)));
            QCOMPARE(tiles[i]->model().name, QStringLiteral("道具%1").arg(i + 1));
            QVERIFY(!tiles[i]->isUserInteractionEnabled());
        }
        // Unlike the centring above, the content width keeps the gap after the last tile: 180
        // units for three tiles, 540 for nine.
        QVERIFY(near(view->scrollView()->contentSize().width(), s(60 * count)));
        QCOMPARE(view->scrollView()->maximumContentOffset().x() > 0, scrolls);
        QVERIFY(near(view->frame().width(), s(360)));
        QVERIFY(near(view->frame().center().x(), screen.width() / 2.0));
        QVERIFY(near(view->frame().center().y(), screen.height() / 2.0));
        QCOMPARE(view->content()->text(), QStringLiteral("恭喜获得丰厚奖励, 请前往邮件查收。"));
        QCOMPARE(view->sureBtn()->currentTitle(), QStringLiteral("确 定"));
        const TextAttributes sure = view->sureBtn()->currentAttributedTitle().attributesAt(0);
        QCOMPARE(sure.color, QColor(143, 62, 13));
        // The shadow's offset is a design length too, so it grows with the window: 1 unit is 2
        // pixels here.
        QCOMPARE(sure.shadow, (TextShadow{QColor(252, 232, 109), QPointF(0, s(1)), 0}));
    }

    // The first three windows are 1, 2 and 3 times 667 x 375, so a 14-unit text has to be 14, 28
    // and 42 pixels high, and an 8-unit caption 8, 16 and 24.
    void popUpTextsKeepTheirProportions_data()
    {
        QTest::addColumn<QSize>("screen");
        QTest::newRow("phone-sized window") << QSize(667, 375);
        QTest::newRow("default window") << Landscape;
        QTest::newRow("larger window") << QSize(2001, 1125);
        QTest::newRow("portrait") << Portrait;
    }
    // The texts the pop-up and its tiles size in points scale with the window like the art
    // around them: at the default window a tile's caption is not half the size its icon asks for.
    void popUpTextsKeepTheirProportions()
    {
        QFETCH(QSize, screen);
        showGame(screen);
        auto s = screen.width() > screen.height() ? NVScaleLandscape : NVScalePortrait;
        auto *view = new NVCommonGiftView;
        QList<Items> items = rewards(2);
        // The amounts are a short one and one of six digits. Both have to fit their badge at the
        // full 8-unit font, which is checked below; tileBadgeAndName() covers the longer amounts
        // that get a smaller font.
        items[0].amount = 188;
        items[1].amount = 100000;
        view->binData(items);
        view->show();

        QCOMPARE(view->content()->font().pixelSize(), qRound(s(14)));
        QCOMPARE(view->sureBtn()->currentAttributedTitle().attributesAt(0).font->pixelSize(), qRound(s(14)));
        for (NVJHPropsButton *tile : view->tiles()) {
            QCOMPARE(tile->name()->font().pixelSize(), qRound(s(8)));
            QCOMPARE(tile->num()->font().pixelSize(), qRound(s(8)));
            // The amount shows whole in its badge.
            QVERIFY2(tile->num()->sizeThatFits(QSize(0, 0)).width() <= tile->num()->width(), qPrintable(tile->num()->text()));
        }
    }

    // The window grows under the reward pop-up and its tiles are drawn again at the new scale:
    // each keeps showing its prop's picture until the picture for its new size is decoded.
    void rewardTilesKeepTheirPicturesAcrossAResize()
    {
        // The folder is emptied and the loader reset, so the first picture has to come from this
        // test's own service and not from an earlier run.
        QDir(RemoteImageLoader::shared().diskFolder()).removeRecursively();
        RemoteImageLoader::resetForTesting();
        FakeService images;
        const QByteArray png = TestSupport::pngBytes(QSize(256, 256), Qt::red);
        images.route("/prop.png", 200, png, "image/png");
        showGame(QSize(1024, 576));
        auto *view = new NVCommonGiftView;
        QList<Items> items = rewards(3);
        for (Items &item : items)
            item.icon = images.url("/prop.png");
        view->binData(items);
        view->show();
        // Returns the names of the tiles that show no picture, so an empty list means success and
        // a full one tells in the failure message which tiles were blank. It asks for the tiles
        // anew at each call, because a resize may put new ones in their place.
        const auto pictured = [view] {
            QStringList blank;
            for (NVJHPropsButton *tile : view->tiles()) {
                if (!tile->icon()->isShowingRemoteImage())
                    blank << tile->model().name;
            }
            return blank;
        };
        // The first picture must be up before the resize; without it there would be no old picture
        // for the tiles to keep.
        QTRY_VERIFY(pictured().isEmpty());
        // Kept to prove later that the tiles were really drawn again: a different bound means that
        // a picture of another size is being asked for.
        const QSize small = view->tiles().first()->icon()->decodeBound();
        // The picture for the new size must come from the network, and takes its time.
        QDir(RemoteImageLoader::shared().diskFolder()).removeRecursively();
        // A held reply does not arrive until releaseHeld(), so the checks right after the resize
        // can only see the old picture.
        images.route("/prop.png", FakeReply::held(FakeReply::text(png, 200, "image/png")));

        Screen::main().setSize(QSize(1920, 1080));
        // The redraw waits for the size to settle; without this step the tiles would still be the
        // old ones at the old scale.
        m_time->advance(Cover::ResizeSettleMs);
        QCOMPARE(view->tiles().size(), 3);
        QVERIFY(view->tiles().first()->icon()->decodeBound() != small); // drawn again, larger
        QVERIFY2(pictured().isEmpty(), qPrintable(pictured().join(", ")));
        // Then the picture for the new size takes the old one's place.
        std::vector<std::unique_ptr<QSignalSpy>> redrawn;
        // The spies are attached after the redraw, so they count just the change from the old
        // picture to the new one.
        for (NVJHPropsButton *tile : view->tiles())
            redrawn.push_back(std::make_unique<QSignalSpy>(tile->icon(), &ImageView::imageChanged));
        // Three tiles ask for the same address at the same size, yet one request is held: they
        // share a single download.
        QTRY_COMPARE(images.heldCount(), 1);
        images.releaseHeld();
        // Exactly one change per tile is expected. A tile that was blanked in between would report
        // more than one.
        QTRY_VERIFY(std::all_of(redrawn.begin(), redrawn.end(), [](const auto &spy) { return spy->count() == 1; }));
        QVERIFY2(pictured().isEmpty(), qPrintable(pictured().join(", ")));
    }

    // The last row tells the two layouts apart: a tile filled through bindModel() takes the
    // portrait measures even on a landscape screen.
    void tileBadgeAndName_data()
    {
        QTest::addColumn<QSize>("screen");
        QTest::addColumn<bool>("portraitLayout");
        QTest::newRow("landscape") << Landscape << false;
        QTest::newRow("portrait") << Portrait << false;
        QTest::newRow("portrait layout on a landscape screen") << Landscape << true;
    }
    void tileBadgeAndName()
    {
        QFETCH(QSize, screen);
        QFETCH(bool, portraitLayout);
        Screen::main().setSize(screen);
        // The || binds tighter than the ?:, so either the portrait layout or a portrait screen
        // selects the portrait scale.
        auto s = portraitLayout || screen.width() < screen.height() ? NVScalePortrait : NVScaleLandscape;
        NVJHPropsButton tile(nullptr, Screen::main().isLandscape());
        // The two ways to fill a tile. bindModel() indents the name by 2 units and gives it 48,
        // while setModel() starts it at 0 with 56. The same tile is filled three times below, so
        // each fill must undo what the one before it set.
        auto show = [&](const Items &item) { portraitLayout ? tile.bindModel(item) : tile.setModel(item); };

        Items one;
        one.amount = 1;
        one.name = QStringLiteral("金币");
        show(one);
        // A copy of the frame, as the next fill moves the badge and this one is compared with it.
        const QRectF narrow = tile.num()->frame();
        QCOMPARE(tile.num()->text(), QStringLiteral("1"));
        QVERIFY(narrow.width() < s(34));
        // Inside the icon frame's border, 3 units from its right and bottom edges.
        QVERIFY(near(narrow.right(), s(37)) && near(narrow.bottom(), s(37)));
        // The height of a name that fits on one line, the measure for the wrapping check further
        // down.
        const double oneLine = tile.name()->frame().height();
        QVERIFY(near(tile.name()->frame().x(), portraitLayout ? s(2) : 0));
        QVERIFY(near(tile.name()->frame().width(), portraitLayout ? s(48) : s(56)));

        Items big;
        // The largest signed 64-bit number. Its 19 digits must come out unchanged; on a way
        // through double the last digit would turn from 7 into 8.
        big.amount = 9223372036854775807; // wider than the icon at any scale
        big.name = QStringLiteral("超级无敌豪华大礼包之传说级强化石碎片");
        show(big);
        const QRectF capped = tile.num()->frame();
        QCOMPARE(tile.num()->text(), QStringLiteral("9223372036854775807"));
        // 34 units is the room between the borders: the badge may reach from 3 to 37. At scale 2
        // that is 68 pixels.
        QVERIFY(near(capped.width(), s(34)));
        // The badge grows to the left with its right edge fixed, so a wider one starts at a
        // smaller x. The 1 taken off allows for rounding to whole pixels.
        QVERIFY(capped.x() < narrow.x() && capped.x() >= s(3) - 1); // stops at the left border

        QVERIFY(tile.name()->frame().height() > oneLine); // the long name wraps
        QCOMPARE(tile.accessibleName(), big.name);        // a screen reader names the tile by its prop
        QVERIFY(tile.maskingIcon()->isHidden());

        // A million stands whole inside the border, in a smaller font (it ran over the border).
        Items million;
        million.amount = 1000000;
        million.name = QStringLiteral("强化石");
        show(million);
        // This fill follows the 19-digit one, so it also shows that the font and frame chosen for
        // the last amount do not stick to the tile.
        QVERIFY(tile.num()->frame().x() >= s(3) - 1 && near(tile.num()->frame().right(), s(37)));
        QVERIFY2(QFontMetricsF(tile.num()->font()).horizontalAdvance(QStringLiteral("1000000")) <= tile.num()->width(),
                 qPrintable(QString::number(tile.num()->width())));
    }

    void rewardPopUpClosesOnlyByItsButtons_data()
    {
        QTest::addColumn<QSize>("screen");
        QTest::addColumn<bool>("confirm");
        QTest::newRow("close, landscape") << Landscape << false;
        QTest::newRow("close inside the frame art, portrait") << Portrait << false;
        QTest::newRow("confirm") << Landscape << true;
    }
    void rewardPopUpClosesOnlyByItsButtons()
    {
        QFETCH(QSize, screen);
        QFETCH(bool, confirm);
        showGame(screen);
        // The pop-up destroys itself after closing, so it is held by a QPointer, which turns null
        // then. A plain pointer would dangle.
        QPointer<NVCommonGiftView> view = new NVCommonGiftView;
        int blockRuns = 0;
        bool shownDuringBlock = false;
        // The block looks at the pop-up while it runs, which shows whether it is called before or
        // after the pop-up goes away.
        view->closeBlock = [&] {
            ++blockRuns;
            shownDuringBlock = view && view->isVisible();
        };
        view->binData(rewards(2));
        view->show();
        // In portrait the close button is a child of the frame art, in landscape it is not. The
        // button's frame is therefore in different coordinates in the two shapes, and
        // screenPoint() maps both alike.
        QCOMPARE(view->closeBtn()->parentWidget() == view->backBg(), screen.height() > screen.width());

        TestSupport::tapAt(QPoint(10, 10)); // the cover beside the pop-up
        TestSupport::tapAt(screenPoint(view->tiles().first()));
        // Lets a deferred dismissal happen now, so that a tap which wrongly closed the pop-up is
        // caught by the next check.
        TestSupport::drainEvents();
        QVERIFY(view && view->isVisible());
        // The taps must not fall through the cover to the game beneath.
        QCOMPARE(m_gameTaps, 0);

        TestSupport::tapAt(screenPoint(confirm ? view->sureBtn() : view->closeBtn()));
        // In spite of its name closeBlock belongs to the confirm button: the close button shuts
        // the pop-up without running it.
        QCOMPARE(blockRuns, confirm ? 1 : 0);
        // The block runs while the pop-up is still on the screen, so it may still read from it.
        QCOMPARE(shownDuringBlock, confirm);
        QTRY_VERIFY(!view);
        QCOMPARE(allCovers(), 0);
    }

    void limitTimePopCountsDownAndClosesItself_data()
    {
        QTest::addColumn<QSize>("screen");
        QTest::newRow("landscape") << Landscape;
        QTest::newRow("portrait") << Portrait;
    }
    void limitTimePopCountsDownAndClosesItself()
    {
        QFETCH(QSize, screen);
        showGame(screen);
        int goRuns = 0;
        // The reference captured here is safe because goRuns outlives the pop-up: the test waits
        // for its destruction before it returns.
        QPointer<NVJHLimitTimePopView> view = NVPropsPopUps::showLimitTimePop([&] { ++goRuns; });
        QCOMPARE(view->parentWidget(), Window::applicationWindow());
        // The panel stands on the window's centre, and its banner, dashed box and button on
        // the panel's centre line.
        const auto s = screen.width() > screen.height() ? NVScaleLandscape : NVScalePortrait;
        // The middle is taken from the panel's 280 units, counted from the frame's left edge, and
        // not from the frame's own width: 140 units in, or 280 pixels at scale 2.
        const double panelCentre = view->frame().x() + s(280) / 2;
        QVERIFY(near(panelCentre, screen.width() / 2.0));
        QVERIFY(near(view->frame().center().y(), screen.height() / 2.0));
        // QRect::center() works with an inclusive right edge, so a part 100 wide at x 0 gives 49
        // where its true middle is 50. The added 0.5 makes up for part of that and near() takes
        // the rest.
        for (QWidget *part : {static_cast<QWidget *>(view->contenttopBg()), static_cast<QWidget *>(view->contentBg()),
                              static_cast<QWidget *>(view->toLimitTimeBtn())})
            QVERIFY(near(part->geometry().center().x() + 0.5, s(280) / 2));
        m_time->advance(0); // the first tick comes without time passing
        QCOMPARE(view->countLabel()->text(), QStringLiteral("5秒后关闭"));
        // Starting from 5 at time 0, the label reads 4 after one second and 1 after four.
        for (int left = 4; left >= 1; --left) {
            m_time->advance(1000);
            QCOMPARE(view->countLabel()->text(), QStringLiteral("%1秒后关闭").arg(left));
        }
        // At 4999 ms the pop-up must still be open, and the single millisecond after that closes
        // it, which pins the end to exactly 5 seconds.
        m_time->advance(999);
        QVERIFY(view && !view->isDismissed());
        m_time->advance(1);
        QTRY_VERIFY(!view);
        QCOMPARE(allCovers(), 0);
        // Running out of time is not the same as accepting: the go block stays unrun.
        QCOMPARE(goRuns, 0);
    }

    void limitTimeGoRunsOnceAndTheCountdownEndsQuietly()
    {
        showGame(Landscape);
        int goRuns = 0;
        QPointer<NVJHLimitTimePopView> view = NVPropsPopUps::showLimitTimePop([&] { ++goRuns; });
        m_time->advance(2000);
        TestSupport::tapAt(screenPoint(view->toLimitTimeBtn()));
        // The second tap hits a pop-up that is already on its way out. Its destruction is
        // deferred, so the button can still be asked for its place, but the block must not run
        // again.
        TestSupport::tapAt(screenPoint(view->toLimitTimeBtn()));
        QCOMPARE(goRuns, 1);
        QTRY_VERIFY(!view);
        // The countdown outlives the pop-up; its last ticks and finish find no owner.
        QVERIFY(NVJHCountdown::shareInstance()->timerDictionary().contains(NVJHLimitTimePopView::countdownKey()));
        // With the 2000 ms before the tap this makes the full 5 seconds, at which the countdown
        // finishes and takes its key out of the dictionary.
        m_time->advance(3000);
        QVERIFY(!NVJHCountdown::shareInstance()->timerDictionary().contains(NVJHLimitTimePopView::countdownKey()));
        QCOMPARE(goRuns, 1);
        QCOMPARE(allPopUps(), 0);
    }

    void limitTimePopStaysWhenAWindowCancelsItsCountdown()
    {
        showGame(Landscape);
        QPointer<NVJHLimitTimePopView> view = NVPropsPopUps::showLimitTimePop({});
        m_time->advance(1000);
        // Cancelling a countdown is not finishing it: the label stays at the last tick, 4 after
        // one second, and ten more seconds do not close the pop-up. The player has to close it by
        // its button.
        NVJHCountdown::shareInstance()->removeTimeKeyWith(QString()); // a window closing
        m_time->advance(10000);
        QVERIFY(view && !view->isDismissed());
        QCOMPARE(view->countLabel()->text(), QStringLiteral("4秒后关闭"));
        TestSupport::tapAt(screenPoint(view->closeBtn()));
        QTRY_VERIFY(!view);
    }

    // Follows the press guard through its whole length: a tap at once, one at its last
    // millisecond, a release without a press, and then a real click.
    void luckyGiftGetClaimsAndCloses()
    {
        showGame(Landscape);
        int gets = 0;
        QPointer<NVJHLuckyGiftView> view = NVPropsPopUps::showLuckyGift([&] { ++gets; });
        TestSupport::tapAt(QPoint(5, 5));
        QCOMPARE(gets, 0);
        // It came by itself: a click in the moment it appeared was meant for what was there.
        TestSupport::tapAt(screenPoint(view->getBtn()));
        // The last moment that is still guarded. One millisecond later the same tap counts.
        m_time->advance(NVPropsPopUp::PressGuardMs - 1);
        TestSupport::tapAt(screenPoint(view->getBtn()));
        QCOMPARE(gets, 0);
        // A press it did not see, then its release over the button, clicks nothing either.
        m_time->advance(1);
        // Sends a release with no press before it, as happens when the press went to whatever was
        // there before the pop-up.
        QTest::mouseRelease(Screen::main().widget()->windowHandle(), Qt::LeftButton, {}, screenPoint(view->getBtn()));
        QCOMPARE(gets, 0);
        TestSupport::tapAt(screenPoint(view->getBtn()));
        QCOMPARE(gets, 1);
        QTRY_VERIFY(!view);
        QCOMPARE(allCovers(), 0);

        // Without a block the button only closes it.
        view = NVPropsPopUps::showLuckyGift({});
        // The guard starts anew with each showing, so it has to pass again before the tap.
        m_time->advance(NVPropsPopUp::PressGuardMs);
        TestSupport::tapAt(screenPoint(view->getBtn()));
        QTRY_VERIFY(!view);
    }

    // Art and button are given in pixels, the button inside the art's own coordinates. In the tall
    // landscape row the box is 575 * 2 = 1150 wide and the art 330 * 2 / 1.779 = 371, so the art
    // starts at (1150 - 371) / 2 = 389.5 and the button at (371 - 220) / 2 = 75.5 within it.
    void luckyGiftFollowsTheShapeOfItsArt_data()
    {
        QTest::addColumn<QSize>("screen");
        QTest::addColumn<bool>("tall");
        QTest::addColumn<QRectF>("art");
        QTest::addColumn<QRectF>("button");
        const double k = 667.0 / 375.0;
        const double sL = 750.0 / 375;  // landscape scale of 1334 x 750
        const double sLp = 750.0 / 667; // landscape function on the portrait screen
        const double sP = 750.0 / 375;  // portrait scale of 750 x 1334
        QTest::newRow("wide, landscape") << Landscape << false << QRectF(0, 0, 575 * sL, 310 * sL)
                                         << QRectF(232 * sL, 260 * sL, 110 * sL, 45 * sL);
        QTest::newRow("tall, landscape") << Landscape << true
                                         << QRectF((575 * sL - 330 * sL / k) / 2, 0, 330 * sL / k, 330 * sL)
                                         << QRectF((330 * sL / k - 110 * sL) / 2, 280 * sL, 110 * sL, 45 * sL);
        QTest::newRow("tall, portrait") << Portrait << true << QRectF(0, 0, 330 * sP, 540 * sP)
                                        << QRectF(110 * sP, 480 * sP, 110 * sP, 45 * sP);
        // Wide art in portrait: the box is the art, whole and centred.
        QTest::newRow("wide, portrait") << Portrait << false << QRectF(0, 0, 575 * sLp, 310 * sLp)
                                        << QRectF(232 * sLp, 260 * sLp, 110 * sLp, 45 * sLp);
    }
    void luckyGiftFollowsTheShapeOfItsArt()
    {
        QFETCH(QSize, screen);
        QFETCH(bool, tall);
        QFETCH(QRectF, art);
        QFETCH(QRectF, button);
        QTemporaryDir root;
        // Read before the root is redirected below, as it has to point at the real bundle from
        // which the button's art is copied.
        const QString bundle = QDir(Resources::root()).absoluteFilePath("NVFUNSDK.bundle");
        QDir(root.path()).mkpath("NVFUNSDK.bundle/luck");
        QFile::copy(bundle + "/luck/btn_luck.svg", root.path() + "/NVFUNSDK.bundle/luck/btn_luck.svg");
        QFile svg(root.path() + "/NVFUNSDK.bundle/luck/img_luck.svg");
        QVERIFY(svg.open(QIODevice::WriteOnly));
        const QSize artSize = tall ? QSize(330, 540) : QSize(575, 310);
        // A drawing with a size and nothing in it is enough, since the pop-up takes its layout
        // from the art's proportions.
        svg.write(QStringLiteral("<svg xmlns='http://www.w3.org/2000/svg' width='%1' height='%2' viewBox='0 0 %1 %2'/>")
                      .arg(artSize.width())
                      .arg(artSize.height())
                      .toUtf8());
        // Closing writes out the buffered text, so the pop-up finds the whole file when it loads
        // it.
        svg.close();
        Resources::setRootForTesting(root.path());
        showGame(screen);
        QPointer<NVJHLuckyGiftView> view = NVPropsPopUps::showLuckyGift({});
        // The real resources come back as soon as the pop-up is built and before the first check,
        // because a failed check would leave the function with the temporary folder still set.
        Resources::setRootForTesting(QString());

        const QRectF shown = view->backBg()->frame();
        QVERIFY2(
            near(shown.x(), art.x()) && near(shown.y(), art.y()) && near(shown.width(), art.width()) &&
                near(shown.height(), art.height()),
            qPrintable(
                QStringLiteral("%1,%2 %3x%4").arg(shown.x()).arg(shown.y()).arg(shown.width()).arg(shown.height())));
        const QRectF get = view->getBtn()->frame();
        QVERIFY(near(get.x(), button.x()) && near(get.y(), button.y()) && near(get.width(), button.width()));
        QVERIFY(near(view->frame().center().x(), screen.width() / 2.0));
        QVERIFY(near(view->frame().center().y(), screen.height() / 2.0));
        // The art has to lie within the pop-up's own box, with a pixel to spare on each side for
        // rounding.
        QVERIFY(QRectF(QPointF(), view->frame().size()).contains(view->backBg()->frame().adjusted(1, 1, -1, -1)));
    }

    // A row of n tiles needs 60 * n - 4 units. Five need 296 and six 356, so five whole tiles are
    // the most a 354-unit strip can show; the 280 units in portrait hold four, which need 236.
    void levelGiftStripShowsEveryItem_data()
    {
        QTest::addColumn<QSize>("screen");
        QTest::addColumn<int>("count");
        QTest::addColumn<double>("stripWidth");
        QTest::newRow("one, landscape") << Landscape << 1 << 354.0;
        QTest::newRow("five fill the landscape strip") << Landscape << 5 << 354.0;
        QTest::newRow("eight, landscape") << Landscape << 8 << 354.0;
        QTest::newRow("one, portrait") << Portrait << 1 << 280.0;
        QTest::newRow("seven, portrait") << Portrait << 7 << 280.0;
    }
    // The row runs from right to left: the first reward stands at the right and each later one 60
    // units further left. The checks for what is seen first come before the test scrolls the
    // strip.
    void levelGiftStripShowsEveryItem()
    {
        QFETCH(QSize, screen);
        QFETCH(int, count);
        QFETCH(double, stripWidth);
        showGame(screen);
        auto s = screen.width() > screen.height() ? NVScaleLandscape : NVScalePortrait;
        QPointer<NVJHLimitBuyPopView> view = NVPropsPopUps::showLimitBuyPop(rewards(count), {});
        ScrollView *strip = view->scrollView();
        QVERIFY(near(strip->width(), s(stripWidth)));
        const QList<NVJHPropsButton *> tiles = view->tiles();
        QCOMPARE(tiles.size(), count);

        // The first item stands at the right end of what is seen first, and what is seen
        // holds whole tiles only.
        const QRectF seen = QRectF(strip->contentClipRect()).translated(strip->contentOffset());
        // A positive gap means that the first tile is cut off at the right. A negative one is free
        // space, of which one tile gap of 4 units is allowed, plus a pixel for rounding.
        const double gap = tiles.first()->frame().right() - seen.right();
        QVERIFY2(gap <= 1 && gap >= -s(4) - 1, qPrintable(QString::number(gap)));
        // A tile is either out of sight or seen whole. It is narrowed by a pixel for the first
        // question and the view widened by one for the second, so rounding alone does not fail it.
        for (NVJHPropsButton *tile : tiles)
            QVERIFY2(!seen.intersects(tile->frame().adjusted(1, 0, -1, 0)) || seen.adjusted(-1, 0, 1, 0).contains(tile->frame()),
                     qPrintable(tile->model().name));
        QCOMPARE(tiles.first()->model().name, QStringLiteral("道具1"));
        for (int i = 1; i < count; ++i)
            QVERIFY(near(tiles[i]->frame().x(), tiles[i - 1]->frame().x() - s(60)));

        // A row past the strip shows its whole tiles under the button, as near its axis as
        // the strip's ends allow.
        if (strip->contentSize().width() > strip->width() + 1) {
            // Starts with bounds the wrong way round, so the first whole tile sets both and the
            // others widen them.
            double left = 1e9, right = -1e9;
            for (NVJHPropsButton *tile : tiles) {
                if (seen.adjusted(-1, 0, 1, 0).contains(tile->frame())) {
                    left = std::min(left, tile->frame().left());
                    right = std::max(right, tile->frame().right());
                }
            }
            // Turns the middle of the whole tiles from content coordinates into the pop-up's,
            // where the button's frame is: add the strip's x, take off how far it is scrolled.
            const double shown = strip->x() + (left + right) / 2 - strip->contentOffset().x();
            const double axis = view->toLimitBuyView()->frame().center().x();
            const double middle = strip->frame().center().x();
            // The tiles must be within a pixel of the button's axis or at least 8 units nearer to
            // it than the strip's own middle is. With a strip 40 pixels off the axis at scale 2,
            // they may be 24 off.
            QVERIFY2(std::abs(shown - axis) <= std::max(1.0, std::abs(middle - axis) - s(8)),
                     qPrintable(QStringLiteral("%1 against %2").arg(shown).arg(axis)));
        }

        // Every tile can be scrolled into view.
        const double least = strip->minimumContentOffset().x();
        // An offset is the left edge of what is seen, so the furthest point on the right is the
        // largest offset plus the strip's width.
        const double most = strip->maximumContentOffset().x() + strip->width();
        for (NVJHPropsButton *tile : tiles)
            QVERIFY2(tile->frame().left() >= least - 1 && tile->frame().right() <= most + 1,
                     qPrintable(tile->model().name));
        // Scrolls to the left end, where the last reward stands.
        strip->setContentOffset(strip->minimumContentOffset());
        QVERIFY(tiles.last()->frame().left() >= strip->contentOffset().x() - 1);

        // The ribbon stands just left of the close button, clear of it, and a row past the
        // strip shows its cue.
        const double toClose = view->closeBtn()->frame().left() - view->titleBg()->frame().right();
        QVERIFY2(toClose >= 0 && toClose <= s(10), qPrintable(QString::number(toClose)));
        // The cue has to match the overflow both ways: shown when the row is longer than the
        // strip, absent when it fits.
        QCOMPARE(stripCue(strip), strip->contentSize().width() > strip->width() + 1);
    }

    // The prizes stand in the middle of the frame art's plate, which is the grid's place: one
    // or two rows centred in it, more rows from its top with the scroll cue.
    void prizesStandInTheMiddleOfTheirPlate_data()
    {
        QTest::addColumn<int>("count");
        QTest::addColumn<int>("rows");
        QTest::newRow("one row of three") << 3 << 1;
        QTest::newRow("two rows") << 8 << 2;
        QTest::newRow("more than two rows") << 14 << 3;
    }
    // The grid holds five prizes in a row of 65 units, so 3, 8 and 14 prizes make 1, 2 and 3 rows:
    // 130, 260 and 390 pixels at scale 2.
    void prizesStandInTheMiddleOfTheirPlate()
    {
        QFETCH(int, count);
        QFETCH(int, rows);
        showGame(Landscape);
        auto s = NVScaleLandscape;
        QPointer<NVTurnTableGiftView> prizes = new NVTurnTableGiftView;
        prizes->binData(rewards(count), 12);
        prizes->show();
        CollectionView *grid = prizes->collectionView();
        // The frames of the items are asked for right away, so the layout is forced here instead
        // of waiting for the event loop.
        grid->layoutIfNeeded();
        QVERIFY(near(prizes->frame().width(), s(360)) && near(prizes->frame().height(), s(286)));
        QVERIFY(near(prizes->frame().center().x(), Landscape.width() / 2.0));
        QVERIFY(near(prizes->frame().center().y(), Landscape.height() / 2.0));
        const QRectF first = grid->frameForItem(IndexPath{0, 0});
        const QRectF last = grid->frameForItem(IndexPath{0, count - 1});
        QVERIFY(near(last.bottom() - first.top(), s(65) * rows));
        // Up to two rows are centred as a block. From the third on the grid scrolls, and centring
        // would push the first row out at the top.
        if (rows <= 2)
            QVERIFY2(near((first.top() + last.bottom()) / 2, grid->height() / 2), qPrintable(QString::number(first.top())));
        else
            QVERIFY(near(first.top(), 0));
        // The space left of the first tile must equal the space right of the last one in the first
        // row. That one has index 2 for three prizes and 4 for eight or fourteen.
        QVERIFY(near(first.left(), grid->width() - grid->frameForItem(IndexPath{0, std::min(count, 5) - 1}).right()));
        QVERIFY(grid->geometry().bottom() < prizes->sureBtn()->geometry().top());
        QCOMPARE(stripCue(grid), count > 10);
        prizes->dissmiss();
    }

    void levelGiftGoRunsItsBlockBeforeLeaving_data()
    {
        QTest::addColumn<bool>("go");
        QTest::newRow("go") << true;
        QTest::newRow("close") << false;
    }
    void levelGiftGoRunsItsBlockBeforeLeaving()
    {
        QFETCH(bool, go);
        showGame(Landscape);
        // Declared before the call because the block captures it by reference. It is filled when
        // showLimitBuyPop() returns, and the block does not run until the tap.
        QPointer<NVJHLimitBuyPopView> view;
        int runs = 0;
        bool shownDuringBlock = false;
        view = NVPropsPopUps::showLimitBuyPop(rewards(2), [&] {
            ++runs;
            shownDuringBlock = view && view->isVisible();
        });
        QCOMPARE(view->toLimitBuyView()->currentTitle(), QStringLiteral("前往"));
        const TextAttributes title = view->toLimitBuyView()->currentAttributedTitle().attributesAt(0);
        QCOMPARE(title.color, QColor(Qt::white));
        QCOMPARE(title.strokeWidth, -4.0);
        QCOMPARE(title.strokeColor, QColor(121, 94, 24));
        // Gets the press guard out of the way first; otherwise the tap beside the pop-up could be
        // ignored for the guard's sake and prove nothing.
        m_time->advance(NVPropsPopUp::PressGuardMs);
        TestSupport::tapAt(QPoint(5, 5));
        QCOMPARE(runs, 0);
        TestSupport::tapAt(screenPoint(go ? view->toLimitBuyView() : view->closeBtn()));
        QCOMPARE(runs, go ? 1 : 0);
        QCOMPARE(shownDuringBlock, go);
        QTRY_VERIFY(!view);
        QCOMPARE(allCovers(), 0);
    }

    // While the player is in another screen (here a window of its own, as the cashier, the user
    // centre and the sign-in screens open) the timed pop-ups wait, the latest of each kind;
    // once it has closed they show. A pop-up asked for by a tap shows at once.
    void timedPopUpsWaitWhileAnotherScreenIsUp()
    {
        showGame(Landscape);
        auto *screen = new Window;
        screen->setRootViewController(new ViewController);
        screen->setHidden(false);
        int gets = 0;
        // A null result tells that the pop-up was put off. The two lucky gifts add different
        // amounts, so the final count says which block ran: 1 is the later one, 10 the earlier, 11
        // both.
        QVERIFY(!NVPropsPopUps::showLuckyGift([&] { gets += 10; }));
        QVERIFY(!NVPropsPopUps::showLuckyGift([&] { ++gets; }));
        QVERIFY(!NVPropsPopUps::showLimitTimePop({}));
        QVERIFY(!NVPropsPopUps::showLimitBuyPop(rewards(2), {}));
        // Four were asked for but three wait, as the second lucky gift took the place of the
        // first.
        QCOMPARE(NVPropsPopUps::waiting(), 3);
        QVERIFY(NVPropsPopUps::showNoSetPop());
        TestSupport::drainEvents();
        QCOMPARE(NVPropsPopUps::shown<NVJHLuckyGiftView>().size(), 0);
        QCOMPARE(NVPropsPopUps::shown<NVJHLimitTimePopView>().size(), 0);
        // Another pop-up over the game is no screen of the player's.
        NVPropsPopUps::shown<NVJHNoSetPopView>().first()->dissmiss();
        // Closing this pop-up must not release the waiting ones: what they wait for is the other
        // screen's end.
        TestSupport::drainEvents();
        QCOMPARE(NVPropsPopUps::waiting(), 3);

        // Destroying the window is enough to bring out the waiting pop-ups; they come through the
        // event loop, hence the QTRY.
        delete screen;
        QTRY_COMPARE(NVPropsPopUps::shown<NVJHLuckyGiftView>().size(), 1);
        QCOMPARE(NVPropsPopUps::shown<NVJHLimitTimePopView>().size(), 1);
        QCOMPARE(NVPropsPopUps::shown<NVJHLimitBuyPopView>().size(), 1);
        QCOMPARE(NVPropsPopUps::waiting(), 0);
        // The click is made directly on the button. Three pop-ups lie over one another and the
        // clock has not moved past the press guard, so a tap might not get through.
        NVPropsPopUps::shown<NVJHLuckyGiftView>().first()->getBtn()->click();
        QCOMPARE(gets, 1);

        // A logout ends the waiting ones too.
        screen = new Window;
        screen->setRootViewController(new ViewController);
        screen->setHidden(false);
        NVPropsPopUps::showLuckyGift({});
        NVPropsPopUps::dismissPopUps();
        // The dismissal comes before the other screen closes, so a pop-up still on the waiting
        // list would appear here.
        delete screen;
        TestSupport::drainEvents();
        QCOMPARE(NVPropsPopUps::waiting(), 0);
        QCOMPARE(allPopUps(), 0);
    }

    void oneOfEachKindAtATimeAndDismissAll()
    {
        showGame(Landscape);
        // The second round asks for the same four kinds again while the first four are open, and
        // each has to replace its own kind.
        for (int round = 0; round < 2; ++round) {
            NVPropsPopUps::showNoSetPop();
            NVPropsPopUps::showLuckyGift({});
            NVPropsPopUps::showLimitTimePop({});
            NVPropsPopUps::showLimitBuyPop(rewards(3), {});
        }
        TestSupport::drainEvents();
        QCOMPARE(NVPropsPopUps::shown<NVJHNoSetPopView>().size(), 1);
        QCOMPARE(NVPropsPopUps::shown<NVJHLuckyGiftView>().size(), 1);
        QCOMPARE(NVPropsPopUps::shown<NVJHLimitTimePopView>().size(), 1);
        QCOMPARE(NVPropsPopUps::shown<NVJHLimitBuyPopView>().size(), 1);
        // The replaced pop-ups are destroyed a little later, so their number is waited for; the
        // covers have to be down to four as well.
        QTRY_COMPARE(allPopUps(), 4);
        QCOMPARE(allCovers(), 4);

        // The later limited-time offer counts on from 5 and closes on its own.
        QPointer<NVJHLimitTimePopView> offer = NVPropsPopUps::shown<NVJHLimitTimePopView>().first();
        // Both offers use the same countdown key, so the second one must have started the count
        // afresh. Time zero brings its first tick.
        m_time->advance(0);
        QCOMPARE(offer->countLabel()->text(), QStringLiteral("5秒后关闭"));

        NVPropsPopUps::dismissPopUps();
        QTRY_COMPARE(allPopUps(), 0);
        QCOMPARE(allCovers(), 0);
        // Goes past the 5 seconds, so a countdown left over from the offer would end now and must
        // find nothing to act on.
        m_time->advance(6000);
        QVERIFY(!offer);
    }

    void noSetPopClosesOnlyByItsButton()
    {
        showGame(Portrait);
        QPointer<NVJHNoSetPopView> view = NVPropsPopUps::showNoSetPop();
        QCOMPARE(view->parentWidget(), Window::applicationWindow());
        // This pop-up hangs 200 units from the top instead of standing in the middle, 400 pixels
        // here, which is why the resize test treats its height separately.
        QVERIFY(near(view->frame().y(), NVScalePortrait(200)));
        QCOMPARE(view->backBg()->imageName(), QStringLiteral("NVFUNSDK.bundle/portrait/bg_noset"));
        TestSupport::tapAt(QPoint(5, 5));
        TestSupport::drainEvents();
        QVERIFY(view && !view->isDismissed());
        TestSupport::tapAt(screenPoint(view->closeBtn()));
        QTRY_VERIFY(!view);
        QCOMPARE(m_gameTaps, 0);
    }

    void popUpsAndTheirCoversFollowEveryResize_data()
    {
        QTest::addColumn<QString>("kind");
        QTest::addColumn<bool>("centredUpAndDown");
        QTest::newRow("reward") << "reward" << true;
        QTest::newRow("lucky gift") << "lucky" << true;
        QTest::newRow("limit buy") << "limitBuy" << true;
        QTest::newRow("limited time") << "limitTime" << true;
        QTest::newRow("empty group") << "noSet" << false;
        QTest::newRow("chooser") << "chooser" << true;
        QTest::newRow("rule") << "rule" << true;
        QTest::newRow("exchange") << "exchange" << true;
        QTest::newRow("turntable prizes") << "turntable" << true;
    }
    // At once the pop-up keeps its size and its place about the centre; once the size has
    // settled it is drawn again at the new scale in the form it opened in, its tiles too.
    void popUpsAndTheirCoversFollowEveryResize()
    {
        QFETCH(QString, kind);
        QFETCH(bool, centredUpAndDown);
        showGame(Landscape);
        QPointer<NVPropsPopUp> view;
        if (kind == "reward") {
            auto *reward = new NVCommonGiftView;
            reward->binData(rewards(2));
            reward->show();
            view = reward;
        } else if (kind == "lucky") {
            view = NVPropsPopUps::showLuckyGift({});
        } else if (kind == "limitBuy") {
            view = NVPropsPopUps::showLimitBuyPop(rewards(3), {});
        } else if (kind == "limitTime") {
            view = NVPropsPopUps::showLimitTimePop({});
        } else if (kind == "chooser") {
            auto *chooser = new NVJHOptionalGiftView;
            chooser->setGiftArray(rewardsAsProps(4));
            chooser->show();
            view = chooser;
        } else if (kind == "rule") {
            auto *rule = new NVJHVoucherRuleView;
            rule->show();
            view = rule;
        } else if (kind == "exchange") {
            auto *exchange = new NVJHExchangeGiftView;
            NVJHShopGiftModel pack;
            pack.coins = "30";
            for (const Items &item : rewards(3))
                pack.items << Record::from<NVJHGiftItems>(QJsonObject{{"name", item.name}, {"amount", item.amount}});
            exchange->binData(pack);
            exchange->show();
            view = exchange;
        } else if (kind == "turntable") {
            auto *prizes = new NVTurnTableGiftView;
            // One prize on purpose: verifyPrizesDrawnAt() expects a single visible cell in the
            // middle of the grid.
            prizes->binData(rewards(1), 15);
            prizes->show();
            view = prizes;
        } else {
            view = NVPropsPopUps::showNoSetPop();
        }
        // The height of the first reward tile found, of either kind, or 0 for pop-ups without
        // tiles, whose tile check is then skipped. It searches again at each call, as a redraw may
        // replace the tiles.
        const auto tileHeight = [&]() -> double {
            const auto tiles = view->findChildren<Button *>();
            for (Button *tile : tiles) {
                if (qobject_cast<NVJHPropsButton *>(tile) || qobject_cast<NVJHFixButton *>(tile))
                    return tile->height();
            }
            return 0;
        };
        const QRectF opened = view->frame();
        const double openedScale = NVScaleLandscape(1);
        const double openedTile = tileHeight();
        // How far the pop-up's centre stood from the window's when it opened. It is scaled along
        // with the pop-up in the checks below.
        const QPointF offset = opened.center() - QRectF(QRect(QPoint(), Landscape)).center();
        // Larger, smaller, turned, and back to the first size: the last step must give the opening
        // frame again, so an error that adds up over the redraws is caught.
        for (const QSize size : {QSize(1920, 1080), QSize(1000, 560), Portrait, Landscape}) {
            const QRectF before = view->frame();
            // Until the size settles the pop-up keeps the scale of the step before, so its offset
            // from the new centre is measured with that old ratio.
            const double ratioBefore = before.width() / opened.width();
            resizeGame(size);
            QCOMPARE(view->coverView()->geometry(), QRect(QPoint(), size));
            QCOMPARE(view->frame().size(), before.size());
            QVERIFY(near(view->frame().center().x(), size.width() / 2.0 + offset.x() * ratioBefore));

            m_time->advance(Cover::ResizeSettleMs);
            TestSupport::drainEvents();
            // The landscape scale is used for the portrait step too, because the pop-up keeps the
            // form it opened in. For 1920 x 1080 the ratio is 2.88 / 2 = 1.44, for 750 x 1334 it
            // is 1.124 / 2 = 0.56.
            const double ratio = NVScaleLandscape(1) / openedScale;
            const QString step = QStringLiteral("%1x%2").arg(size.width()).arg(size.height());
            QVERIFY2(near(view->frame().width(), opened.width() * ratio) && near(view->frame().height(), opened.height() * ratio),
                     qPrintable(step));
            QVERIFY2(QRectF(QRect(QPoint(), size)).contains(view->frame()), qPrintable(step));
            QVERIFY(near(view->frame().center().x(), size.width() / 2.0 + offset.x() * ratio));
            if (centredUpAndDown)
                QVERIFY(near(view->frame().center().y(), size.height() / 2.0 + offset.y() * ratio));
            else
                QVERIFY(near(view->frame().y(), opened.y() * ratio));
            if (openedTile > 0)
                QVERIFY2(near(tileHeight(), openedTile * ratio), qPrintable(step));
            if (auto *prizes = qobject_cast<NVTurnTableGiftView *>(view.data()))
                verifyPrizesDrawnAt(prizes, step);
            // Taps near the four corners find out whether the cover really reaches the new edges.
            // The game beneath was resized too, so a strip left uncovered would let a tap through
            // to it. A corner under the pop-up itself is left out.
            for (const QPoint corner : {QPoint(3, 3), QPoint(size.width() - 4, size.height() - 4),
                                        QPoint(3, size.height() - 4), QPoint(size.width() - 4, 3)}) {
                if (!view->geometry().contains(corner))
                    TestSupport::tapAt(corner);
            }
            QCOMPARE(m_gameTaps, 0);
        }
        QVERIFY(view && !view->isDismissed());
        // Still the landscape form, although the window was portrait for one step.
        QVERIFY(view->isLandscape());
    }

private:
    // The prize tiles stand in the middle of their grid and the action's title is at the
    // pop-up's scale and stands whole on its button.
    static void verifyPrizesDrawnAt(NVTurnTableGiftView *prizes, const QString &step)
    {
        // A failed check here leaves just this helper: Qt marks the test as failed, but the
        // caller's loop goes on.
        CollectionView *grid = prizes->collectionView();
        grid->layoutIfNeeded();
        const QList<CollectionViewCell *> cells = grid->visibleCells();
        QVERIFY2(cells.size() == 1, qPrintable(step));
        // The button's geometry is relative to its cell, so it is moved into the grid's
        // coordinates before it is compared with the grid's middle.
        const QRect tile = static_cast<NVJHTurnTableGiftCell *>(cells.first())->cellBtn()->geometry().translated(
            cells.first()->mapTo(grid, QPoint()));
        QVERIFY2(near(tile.center().x(), grid->width() / 2.0) && near(tile.center().y(), grid->height() / 2.0),
                 qPrintable(step));
        const AttributedText title = prizes->sureBtn()->attributedTitle();
        // The font is optional, so its presence is checked before it is dereferenced below.
        QVERIFY2(!title.ranges().isEmpty() && title.ranges().first().attributes.font, qPrintable(step));
        const QFont font = *title.ranges().first().attributes.font;
        QVERIFY2(qAbs(font.pixelSize() - NVScaleLandscape(14)) <= 1.0, qPrintable(step));
        QVERIFY2(QFontMetricsF(font).horizontalAdvance(title.string()) <= prizes->sureBtn()->width(), qPrintable(step));
    }

    // The desktop window takes a new size, and the game with it.
    void resizeGame(const QSize &size)
    {
        // The screen changes first, then the game's button, which does not follow by itself and
        // has to be stretched so that it lies under the whole cover.
        Screen::main().setSize(size);
        if (m_game)
            m_game->setGeometry(QRect(QPoint(), size));
    }

    // Call it before a pop-up is made, as the size set here decides the pop-up's scale and form.
    // It starts a new tap count and lays a button over the whole root view, which notices what
    // gets past a cover.
    void showGame(const QSize &size)
    {
        QWidget *root = TestSupport::showRootView(size);
        m_gameTaps = 0;
        auto *game = new Button(root);
        m_game = game;
        game->setGeometry(QRect(QPoint(), size));
        connect(game, &Button::clicked, this, [this] { ++m_gameTaps; });
        game->show();
    }

    std::unique_ptr<TestSupport::ManualClockScope> m_time;
    int m_gameTaps = 0;
    // Owned by the root view as its child. The QPointer turns null when that goes, which
    // resizeGame() checks for.
    QPointer<Button> m_game;
};

H5HOST_TEST(PropsPopUpsTest)

#include "tst_propspopups.moc"
