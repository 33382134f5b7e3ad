/*
 * Drives the limited-time offer pane in portrait and landscape, from the JSON of a menu to the
 * rows, count-downs and events that come out of it. Most tests bind offers to a GiftPane under
 * menu id 7, move the fixture's clock and then read the labels, the set of live count-downs and
 * the reported events. In those events kind 0 is a purchase carrying a map, and kind 1 is a reload
 * carrying the offer's name. Two tests go through a real gift window instead, where a purchase
 * must become an order. They close the window and wait for it to be gone before resetting the
 * shared panes.
 */
#include "GiftPaneFixture.h"

#include "Button.h"
#include "ImageView.h"
#include "Label.h"
#include "NVJHCountdown.h"
#include "NVJHLimitBuyCell.h"
#include "NVJHPropsButton.h"
#include "NVLimitBuyChildCell.h"
#include "NVLimitBuyList.h"
#include "NVPorJHLimitBuyCell.h"
#include "NVPropsGiftWindow.h"
#include "ScrollView.h"
#include "Screen.h"
#include "StatusToast.h"
#include "TestRegistry.h"

#include <QJsonDocument>
#include <QTest>

namespace {

// Builds one offer as the server would list it. The name is derived from the id, so offer 31 is
// "礼包31" and its count-down under menu 7 is keyed "7-31礼包31xg". Items are numbered from zero, p0
// upwards.
QJsonObject offer(const QString &id, qint64 lostTime, qint64 isBuy = 0, int items = 2, const QString &money = "68")
{
    QJsonArray list;
    for (int i = 0; i < items; ++i)
        list.append(prop(QString("p%1").arg(i), i + 1));
    return QJsonObject{{"good_id", id},   {"good_name", "礼包" + id}, {"money", money},
                       {"lost_time", lostTime}, {"is_buy", isBuy},   {"items", list}};
}

QJsonObject offers(const QJsonArray &list)
{
    return QJsonObject{{"list", list}};
}

// Gives offer i the id "7i" and i times the base time, so the ids are distinct and the first offer
// ends first: with the default, 71 has 600 seconds, 72 has 1200 and 73 has 1800.
QJsonArray many(int count, qint64 lostTime = 600)
{
    QJsonArray list;
    for (int i = 1; i <= count; ++i)
        list.append(offer(QString("7%1").arg(i), lostTime * i));
    return list;
}

// Tries the landscape pane first and takes whatever is left to be the portrait one without a
// check, so the caller must pass one of these two kinds and not null.
NVLimitBuyList *listOf(NVPropsPaneCell *pane)
{
    if (auto *landscape = dynamic_cast<NVJHLimitBuyCell *>(pane))
        return landscape->list();
    return static_cast<NVPorJHLimitBuyCell *>(pane)->list();
}

} // namespace

class LimitBuyTest : public QObject
{
    Q_OBJECT
private slots:
    // Qt Test runs this after each test function and each data row. The toast object is shared, so
    // messages left in it would show up in the next test.
    void cleanup() { StatusToast::props().clear(); }

    void anOfferCountsDownAndReloadsAtItsEnd()
    {
        // 3725 is 1 × 3600 + 2 × 60 + 5.
        QCOMPARE(NVLimitBuyChildCell::countText(3725), QString("01:02:05"));
        // 90061 seconds are one day plus 3661 seconds. The text has no place for days and the
        // hours start again from zero, so only 01:01:01 remains.
        QCOMPARE(NVLimitBuyChildCell::countText(90061), QString("01:01:01"));
        for (bool landscape : {true, false}) {
            GiftPane p(landscape);
            QJsonObject vip = offer("31", 59);
            // The replaced name shows up twice below: in the count-down's key, which joins menu
            // id, offer id and name ("7-31VIPxg"), and as the payload of the reload event.
            vip.insert("good_name", "VIP");
            p.bind("7", offers({vip}));
            p.f.time.advance(0);
            NVLimitBuyChildCell *row = p.rows<NVLimitBuyChildCell>().first();
            QCOMPARE(row->countLabel()->text(), QString("00:00:59"));
            QVERIFY(liveCountdowns().contains("7-31VIPxg"));
            p.f.time.advance(1000);
            QCOMPARE(row->countLabel()->text(), QString("00:00:58"));
            // One second has already gone, so these 58 bring the 59 to exactly zero. The list must
            // hold a single event, which also rules out a reload reported early or twice.
            p.f.time.advance(58 * 1000);
            QCOMPARE(p.kinds(), QList<qint64>({1}));
            QCOMPARE(p.events.first().second.toString(), QString("VIP"));
        }
    }

    void noCountdownForABoughtOrEndedOffer_data()
    {
        QTest::addColumn<qint64>("lostTime");
        QTest::addColumn<qint64>("isBuy");
        QTest::addColumn<QString>("title");
        QTest::newRow("no time left") << qint64(0) << qint64(0) << "68元购买";
        QTest::newRow("time below zero") << qint64(-5) << qint64(0) << "68元购买";
        QTest::newRow("bought") << qint64(600) << qint64(1) << "已购买";
    }
    void noCountdownForABoughtOrEndedOffer()
    {
        QFETCH(qint64, lostTime);
        QFETCH(qint64, isBuy);
        QFETCH(QString, title);
        GiftPane p(true);
        // The same offer is bound with time left first, so that its count-down is known to run.
        // Without this step its absence after the second bind would prove nothing.
        p.bind("7", offers({offer("31", 600)}));
        QVERIFY(liveCountdowns().contains("7-31礼包31xg"));
        p.bind("7", offers({offer("31", lostTime, isBuy)}));
        QVERIFY(!liveCountdowns().contains("7-31礼包31xg"));
        NVLimitBuyChildCell *row = p.rows<NVLimitBuyChildCell>().first();
        QCOMPARE(row->countLabel()->text(), QString());
        QCOMPARE(row->getBtn()->currentTitle(), title);
        // 700 seconds go past the 600 of the first bind, so a count-down that had survived the
        // second bind would end here and report an event.
        p.f.time.advance(700 * 1000);
        QVERIFY(p.events.isEmpty());
        // The price button follows is_buy alone.
        tap(row->getBtn());
        // A bought offer reports nothing when tapped, while the rows with 0 and -5 seconds still
        // report a purchase.
        QCOMPARE(p.kinds(), isBuy ? QList<qint64>() : QList<qint64>({0}));
    }

    void thePriceBuysThePack()
    {
        for (bool landscape : {true, false}) {
            GiftPane p(landscape);
            p.bind("7", offers({offer("31", 600)}));
            NVLimitBuyChildCell *row = p.rows<NVLimitBuyChildCell>().first();
            QCOMPARE(row->getBtn()->currentTitle(), QString("68元购买"));
            QCOMPARE(row->getBtn()->currentBackgroundImage(), QString("NVFUNSDK.bundle/gifts/time_btn_normal"));
            tap(row->getBtn());
            QCOMPARE(p.kinds(), QList<qint64>({0}));
            const QVariantMap payload = p.events.first().second.toMap();
            // The whole map is compared, so an added or missing key fails too. The offer's id goes
            // out twice, as good_id and as remarks, and its name goes out as title.
            QCOMPARE(payload, QVariantMap({{"good_id", "31"}, {"remarks", "31"}, {"money", "68"}, {"title", "礼包31"}}));
        }
    }

    void thePropStripHoldsEveryItem()
    {
        for (bool landscape : {true, false}) {
            GiftPane p(landscape);
            // Seven tiles start at multiples of 60 design units in landscape and 48 in portrait,
            // so the last one starts at 360 or 288.
            p.bind("7", offers({offer("31", 600, 0, 7)}));
            NVLimitBuyChildCell *row = p.rows<NVLimitBuyChildCell>().first();
            const QList<NVJHPropsButton *> tiles = row->tiles();
            QCOMPARE(tiles.size(), 7);
            for (int i = 0; i < 7; ++i)
                QCOMPARE(tiles[i]->frame().left(), p.s((landscape ? 60 : 48) * i));
            // Landscape content ends right after the seventh step, while portrait adds 5 units
            // behind it: 7 × 48 + 5 = 341 design units.
            QCOMPARE(row->scrollView()->contentSize().width(), landscape ? p.s(60) * 7 : p.s(48) * 7 + p.s(5));
            QCOMPARE(tiles.last()->model().name, QString("道具p6"));
        }
    }

    void aShortPackStandsInTheMiddleOfTheStrip()
    {
        // A pack that leaves the strip room keeps the Part's steps, shifted to its middle.
        for (bool landscape : {true, false}) {
            // With one item the step loop below has nothing to compare, and only the centring is
            // checked.
            for (int count : {1, 2, 4}) {
                GiftPane p(landscape);
                p.bind("7", offers({offer("31", 600, 0, count)}));
                NVLimitBuyChildCell *row = p.rows<NVLimitBuyChildCell>().first();
                const QList<NVJHPropsButton *> tiles = row->tiles();
                QCOMPARE(tiles.size(), count);
                const double step = p.s(landscape ? 60 : 48);
                for (int i = 1; i < count; ++i)
                    QCOMPARE(tiles[i]->frame().left() - tiles[i - 1]->frame().left(), step);
                // The middle of the group is taken from the first tile's left edge to the last
                // tile's right edge. The tolerance of 1.5 pixels leaves room for positions rounded
                // to whole pixels.
                const double group = (tiles.first()->frame().left() + tiles.last()->frame().right()) / 2;
                QVERIFY2(qAbs(group - row->scrollView()->width() / 2.0) <= 1.5,
                         qPrintable(QString("%1 tiles, landscape %2: centre %3 of %4")
                                        .arg(count).arg(landscape).arg(group).arg(row->scrollView()->width())));
            }
        }
    }

    void theListShowsExactlyTheBoundPacks()
    {
        for (bool landscape : {true, false}) {
            GiftPane p(landscape);
            // One pane is bound with five packs, then three, then none, so rows left from a longer
            // list would be counted. The notice must be hidden at first and appear only with the
            // empty list.
            p.bind("7", offers(many(5)));
            NVLimitBuyList *list = listOf(p.pane());
            QCOMPARE(list->tableView()->numberOfRowsInSection(0), 5);
            QVERIFY(list->nolistLabel()->isHidden());
            p.bind("7", offers(many(3)));
            QCOMPARE(list->tableView()->numberOfRowsInSection(0), 3);
            p.bind("7", offers({}));
            QCOMPARE(list->tableView()->numberOfRowsInSection(0), 0);
            QVERIFY(!list->nolistLabel()->isHidden());
            QCOMPARE(list->nolistLabel()->text().endsWith("等级尚未达到，无法激活礼包。"), true);
            // The pane's own notice says it, not the line for an ended activity.
            QVERIFY(p.pane()->nosetLabel()->isHidden());
        }
    }

    // Landscape the list holds two whole packs above its end ornament; in both orientations
    // packs past the foot show the scroll cue.
    void theListEndsOnWholePacksOrShowsThatItScrolls_data()
    {
        QTest::addColumn<bool>("landscape");
        QTest::addColumn<int>("count");
        for (bool landscape : {true, false})
            for (int count : {1, 2, 3, 5})
                QTest::addRow("%s, %d", landscape ? "landscape" : "portrait", count) << landscape << count;
    }
    void theListEndsOnWholePacksOrShowsThatItScrolls()
    {
        QFETCH(bool, landscape);
        QFETCH(int, count);
        GiftPane p(landscape);
        p.bind("7", offers(many(count)));
        NVLimitBuyList *list = listOf(p.pane());
        TableView *table = list->tableView();
        // Counts 1 and 2 fit the two-pack landscape list and 3 and 5 do not, so the cue is checked
        // both where it is needed and where it is not.
        QVERIFY(cueMatchesRows(table));
        if (landscape) {
            // A pack is 105 design units high. Two of them must fill the table to within a pixel,
            // so that no third pack is cut off at the foot.
            const double row = NVScaleLandscape(105);
            QVERIFY(qAbs(table->height() - 2 * row) <= 1);
            QVERIFY(table->geometry().bottom() < list->bottomTipBg()->geometry().top());
        }
    }

    // In both landscape windows, at every size, the packs scroll inside the field drawn in the
    // panel's art and the last shows whole at the list's end.
    void thePacksScrollInsideThePanelsFieldAtEverySize_data()
    {
        QTest::addColumn<QString>("group");
        QTest::addColumn<QSize>("size");
        for (const QSize size : {QSize(1024, 576), QSize(1334, 750), QSize(1920, 1080)}) {
            QTest::addRow("gift window, %dx%d", size.width(), size.height()) << "1" << size;
            QTest::addRow("super-discount window, %dx%d", size.width(), size.height()) << "3" << size;
        }
    }
    void thePacksScrollInsideThePanelsFieldAtEverySize()
    {
        QFETCH(QString, group);
        QFETCH(QSize, size);
        WindowFixture f;
        // The size is set before the window is opened, so that the window is laid out for it from
        // the start.
        Screen::main().setSize(size);
        NVPropsGiftWindow *window = openOn(f, group, true, "7", offers(many(5)));
        QVERIFY(window);
        QVERIFY(TestSupport::waitFor([&] { return dynamic_cast<NVJHLimitBuyCell *>(window->content()->currentCell()); }));
        TableView *table = listOf(window->content()->currentCell())->tableView();
        table->layoutIfNeeded();
        // Five packs must overflow the field. If they fitted, nothing would scroll and the check
        // below would say little.
        QVERIFY(table->maximumContentOffset().y() > 0);
        // The helper answers with a text that is empty when nothing runs outside, so the same text
        // serves as the failure message.
        const QString outside = scrollsOutside(table, panelInside(window));
        QVERIFY2(outside.isEmpty(), qPrintable(outside));
        window->dissmiss();
        QVERIFY(TestSupport::waitFor([] { return NVPropsGiftWindow::openWindows().isEmpty(); }));
        NVPropsPanes::resetForTesting();
    }

    void aRowShownAgainKeepsItsOffersTime()
    {
        GiftPane p(true);
        p.bind("7", offers(many(5)));
        p.f.time.advance(0);
        TableView *table = listOf(p.pane())->tableView();
        p.f.time.advance(100 * 1000);
        // Scrolled to the end and back: the rows are bound again, the offers keep counting.
        table->setContentOffset(table->maximumContentOffset());
        table->layoutIfNeeded();
        table->setContentOffset(QPointF());
        table->layoutIfNeeded();
        p.f.time.advance(0);
        const QList<NVLimitBuyChildCell *> rows = p.rows<NVLimitBuyChildCell>();
        QCOMPARE(rows.first()->listmodel().good_id, QString("71"));
        // The first offer began with 600 seconds and 100 have passed, so 00:08:20 is expected. A
        // count-down restarted by the second bind would show 00:10:00.
        QCOMPARE(rows.first()->countLabel()->text(), NVLimitBuyChildCell::countText(600 - 100));

        // A row given another pack shows only that pack's time.
        NVLimitBuyChildCell *row = rows.first();
        List other;
        other.good_id = "99";
        other.good_name = "礼包99";
        other.lost_time = 3600;
        // Binds the row directly, past the list, so the row shows offer 99 while the count-down of
        // offer 71 is still running.
        row->binData(other);
        p.f.time.advance(1000);
        QCOMPARE(row->countLabel()->text(), QString("00:59:59"));
        // 601 of the 3600 seconds are now gone, leaving 2999, or 00:49:59. Offer 71 reached its
        // end in the same span, and that must not put zero on this row.
        p.f.time.advance(600 * 1000);
        QCOMPARE(row->countLabel()->text().left(3), QString("00:"));
        QVERIFY(row->countLabel()->text() != NVLimitBuyChildCell::countText(0));
        // The earlier pack's end still asks for the reload.
        QVERIFY(p.kinds().contains(1));
    }

    void theGiftWindowsShowThePaneAndOrderItsPacks_data() { windowCases(true); }
    void theGiftWindowsShowThePaneAndOrderItsPacks()
    {
        QFETCH(QString, group);
        QFETCH(bool, landscape);
        WindowFixture f;
        NVPropsGiftWindow *window = openOn(f, group, landscape, "7", offers({offer("31", 90)}));
        QVERIFY(window);
        // Each orientation has its own pane class, so the cast proves both that the pane has
        // arrived and that it is the right one.
        const auto shown = [&] {
            NVPropsPaneCell *cell = window->content()->currentCell();
            return landscape ? bool(dynamic_cast<NVJHLimitBuyCell *>(cell)) : bool(dynamic_cast<NVPorJHLimitBuyCell *>(cell));
        };
        QVERIFY2(TestSupport::waitFor(shown), qPrintable(window->lastMenu().menu_id));
        NVPropsPaneCell *pane = window->content()->currentCell();
        TableView *table = listOf(pane)->tableView();
        table->layoutIfNeeded();
        auto *row = static_cast<NVLimitBuyChildCell *>(table->visibleCells().first());

        tap(row->getBtn());
        QVERIFY(TestSupport::waitFor([&] { return f.core.orders.size() == 1; }));
        const FakeRequest order = f.service.requestsTo("/neworder/index").first();
        QCOMPARE(order.formValue("menu_id"), QString("7"));
        QCOMPARE(order.formValue("good_id"), QString("31"));
        const QJsonObject json = QJsonDocument::fromJson(f.core.orders.first().toUtf8()).object();
        QCOMPARE(json.value("good_name").toString(), QString("礼包31"));
        QCOMPARE(json.value("money").toString(), QString("68"));

        // The offer's end reloads the menu; closing the window stops its count-down.
        QVERIFY(TestSupport::waitFor([&] { return !window->isOrdering(); }));
        // Counted only once the order has finished, as the base for the exact comparison with one
        // more load below.
        const int loads = int(f.menuRequests().count("7"));
        // This is the full 90 seconds the offer was given.
        f.time.advance(90 * 1000);
        QVERIFY(TestSupport::waitFor([&] { return f.menuRequests().count("7") == loads + 1; }));
        // The key is fetched while the window is still open, because it is needed again after the
        // window is gone. The count-down must be seen running after the reload, or its absence at
        // the end would prove nothing.
        const QString run = countdownIn(window, "7-31礼包31xg");
        QVERIFY(TestSupport::waitFor([&] { return liveCountdowns().contains(run); }));
        window->dissmiss();
        QVERIFY(TestSupport::waitFor([] { return NVPropsGiftWindow::openWindows().isEmpty(); }));
        QVERIFY(!liveCountdowns().contains(run));
        NVPropsPanes::resetForTesting();
    }
};

H5HOST_TEST(LimitBuyTest)

#include "tst_limitbuy.moc"
