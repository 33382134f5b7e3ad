/*
 * Exercises the mall windows (group "2") and the discount windows (group "3") from opening to
 * closing, with the service, the core and the clock supplied by a fixture. A test sets the screen
 * size first, because the form of a window is chosen from the orientation when it opens, then
 * opens a group and drives it by taps or by pane events sent under a numeric kind. Results are
 * read from the window's views, the recorded requests, the orders that reached the core and the
 * list of close codes. Answers and window removal arrive through the event loop, so checks on them
 * wait. The screen, the open windows and the countdowns are shared by the whole process, which is
 * why tests put the screen back.
 */
#include "WindowFixture.h"

#include "Button.h"
#include "CollectionView.h"
#include "ImageView.h"
#include "Label.h"
#include "NVFloatTipView.h"
#include "NVJHCountdown.h"
#include "NVJHPropsDiscountView.h"
#include "NVJHPropsMallView.h"
#include "NVJHPropsMenuCell.h"
#include "NVJHPropsMenuController.h"
#include "NVPorMallMenuView.h"
#include "NVPorPropsDiscountView.h"
#include "NVPorPropsMallView.h"
#include "NVPropsContentController.h"
#include "NVPropsRightBaseCell.h"
#include "NVPropsTabMenu.h"
#include "NVPropsWindows.h"
#include "NVResourcesPropsModel.h"
#include "NVScale.h"
#include "NotificationCenter.h"
#include "Screen.h"
#include "TestRegistry.h"

#include <QJsonDocument>
#include <QTest>

namespace {

// The order is the tab order, and tests use a position in this list both as the cell to tap and to
// look up the id: position 3 is menu "14".
const QStringList kMall{"11", "12", "13", "14", "15"};
// These ids have gaps, so a mix-up of position and id shows at once: position 2 is menu "7", while
// "2" is the id at position 0.
const QStringList kDiscount{"2", "6", "7"};

// The two sizes are one screen turned on its side. Call this before opening a window, since the
// tests expect the class of the window to match the orientation it was opened in.
void setLandscape(bool landscape)
{
    Screen::main().setSize(landscape ? QSize(1334, 750) : QSize(750, 1334));
}

// The screen back in landscape when a test ends, as the other tests expect it.
struct LandscapeAfter {
    // A destructor does this because a failed QVERIFY or QCOMPARE returns from the test early; a
    // plain call at the end would be skipped and leave the screen in portrait.
    ~LandscapeAfter() { setLandscape(true); }
};

// Builds the payload of a tier order. Only these three fields are set, and they are the ones the
// order test finds again as the good's id, name and price.
RPList tier(const QString &id, const QString &title, const QString &money)
{
    RPList row;
    row.ID = id;
    row.title = title;
    row.money = money;
    return row;
}

// Keeps the last two parts of the path, so "NVFUNSDK.bundle/mall/image_sash" becomes
// "mall/image_sash". A name with a single slash comes back unchanged.
QString shortName(const QString &imageName)
{
    return imageName.section('/', -2);
}

} // namespace

// The mall and super-discount windows against a fake props service: where they open, the
// mall's art per menu, its tier orders, the discount window's recharge, closing, and one
// window a group.
class MallWindowTest : public QObject
{
    Q_OBJECT
private slots:
    // Here index is the position asked for and shown the one expected. The two differ only in the
    // rows for positions out of range and in the gift row.
    void eachWindowOpensAtItsEntryInEitherOrientation_data()
    {
        QTest::addColumn<QString>("group");
        QTest::addColumn<bool>("landscape");
        QTest::addColumn<int>("index");
        QTest::addColumn<int>("shown");
        QTest::addColumn<QString>("form");
        for (bool landscape : {true, false}) {
            const QString side = landscape ? "landscape" : "portrait";
            const QString mall = landscape ? "NVJHPropsMallView" : "NVPorPropsMallView";
            const QString discount = landscape ? "NVJHPropsDiscountView" : "NVPorPropsDiscountView";
            for (int index = 0; index < kMall.size(); ++index)
                QTest::addRow("mall %s at %d", qPrintable(side), index) << "2" << landscape << index << index << mall;
            for (int index = 0; index < kDiscount.size(); ++index)
                QTest::addRow("discount %s at %d", qPrintable(side), index)
                    << "3" << landscape << index << index << discount;
            // Positions outside the list open the nearest entry, never one past the end.
            QTest::addRow("mall %s past the end", qPrintable(side)) << "2" << landscape << 5 << 4 << mall;
            QTest::addRow("discount %s before the start", qPrintable(side)) << "3" << landscape << -1 << 0 << discount;
        }
        // Position 2 is valid in the list, yet 0 is expected, which tells this rule apart from the
        // limiting of positions that lie outside.
        QTest::newRow("gift always at its first entry") << "1" << true << 2 << 0 << "NVJHPropsGiftsView";
    }
    void eachWindowOpensAtItsEntryInEitherOrientation()
    {
        QFETCH(QString, group);
        QFETCH(bool, landscape);
        QFETCH(int, index);
        QFETCH(int, shown);
        QFETCH(QString, form);
        WindowFixture f;
        LandscapeAfter restore;
        setLandscape(landscape);
        // The gift row takes the discount ids as well, so the entry it must open at is menu "2".
        const QStringList ids = group == "2" ? kMall : kDiscount;
        NVPropsGiftWindow *window = f.openGroup(group, ids, index);
        QVERIFY(window);
        // The name comes from the object's own meta-object, so it is the exact class that is
        // checked; a cast would also accept a subclass.
        QCOMPARE(QString(window->metaObject()->className()), form);
        QCOMPARE(window->menuGroup(), group);
        QCOMPARE(window->geometry(), QRect(QPoint(0, 0), Screen::main().bounds().size()));
        QCOMPARE(window->parentWidget(), NVPropsGiftWindow::hostView());
        // The cover is a sibling of the window under the same host, not a child of it, so it has
        // to be handled apart from the window's own views.
        QCOMPARE(window->coverView()->parentWidget(), NVPropsGiftWindow::hostView());

        // The entry is asked for directly and again through the menu's selection of its tab.
        const QString id = ids.at(shown);
        QCOMPARE(f.menuRequests(), QStringList({id, id}));
        // The tab, the index, the item and the content are kept in separate places and must agree.
        // For the mall opened at 5 they all have to say position 4, menu "15".
        QCOMPARE(window->menu()->selectedIndex(), shown);
        QCOMPARE(window->index(), shown);
        QCOMPARE(window->currentItem().menu_id, id);
        QCOMPARE(window->content()->eventID(), id);
        QCOMPARE(window->sdkVersion()->text(), QString("V2.2.6"));

        // The tab it opens at is in sight, whole, however far along the strip it lies.
        f.time.advance(1000);
        const QWidget *tabs = window->menu()->view();
        int selected = 0;
        for (const NVPropsTabMenu::ShownTab &tab : window->menu()->shownTabs()) {
            if (!tab.selected)
                continue;
            ++selected;
            // A tab may sit deeper inside the strip, so its corner is mapped into the strip's
            // coordinates before the two rectangles are compared.
            const QRect place(tab.view->mapTo(tabs, QPoint()), tab.view->size());
            QVERIFY2(tabs->rect().adjusted(-1, -1, 1, 1).contains(place),
                     qPrintable(QString("tab at %1,%2 %3x%4 in tabs %5x%6").arg(place.x()).arg(place.y())
                                    .arg(place.width()).arg(place.height()).arg(tabs->width()).arg(tabs->height())));
        }
        // The loop skips tabs that are not selected, so it would pass with no selection at all;
        // the count rules that out, and two selected tabs as well.
        QCOMPARE(selected, 1);
    }

    void theLandscapeMallPanelFollowsTheShownMenu()
    {
        WindowFixture f;
        auto *window = qobject_cast<NVJHPropsMallView *>(f.openGroup("2", kMall, 0));
        QVERIFY(window);
        QCOMPARE(shortName(window->sash()->imageName()), QString("mall/image_sash"));
        QCOMPARE(window->closeButton()->currentBackgroundImage(), QString("NVFUNSDK.bundle/mall/main_close"));
        // The last step returns to the common art after two menus with their own, so a panel that
        // kept the previous menu's art would fail there.
        const QList<QPair<int, QString>> steps{{0, "mall/bgcon_supermall"},
                                               {3, "mall/bgcon_sponsovipr"},
                                               {4, "mall/bgcon_bugturnable"},
                                               {1, "mall/bgcon_supermall"}};
        for (const auto &[row, art] : steps) {
            tap(window->propsMenuVC()->cellAt(row));
            // The menu counts as shown only once its answer has been handled, so the art is not
            // read before that.
            QVERIFY(TestSupport::waitFor([&] { return window->lastMenu().menu_id == kMall.at(row); }));
            QCOMPARE(shortName(window->backBgView()->imageName()), art);
        }
    }

    void thePortraitMallTitleAndRuleFollowTheShownMenu()
    {
        WindowFixture f;
        LandscapeAfter restore;
        setLandscape(false);
        // The changed answer is put in place before the window opens, so that the first request
        // for menu "12" already finds it.
        f.menus["12"] = menuData("12");
        f.menus["12"]["rule_1"] = "";
        // Menu "16" is added to the five usual ones to have a tab that the mall's title and rule
        // do not provide for.
        const QStringList ids{"11", "12", "13", "14", "15", "16"};
        auto *window = qobject_cast<NVPorPropsMallView *>(f.openGroup("2", ids, 0));
        QVERIFY(window);
        QCOMPARE(window->topTipLabel()->text(), QString("规则一11"));
        // The style is read at the first character. If there is none, a default style stands in,
        // so the comparisons below fail in the normal way instead of reading an empty optional.
        const ParagraphStyle style =
            window->topTipLabel()->attributedText().attributesAt(0).paragraphStyle.value_or(ParagraphStyle());
        // Points, scaled with the window like its design units.
        QCOMPARE(style.lineSpacing, NVScalePortrait(2));
        QCOMPARE(style.firstLineHeadIndent, NVScalePortrait(15));
        QCOMPARE(window->closeButton()->currentBackgroundImage(),
                 QString("NVFUNSDK.bundle/portrait/main_hallclose"));

        // An empty rule shows as empty; a menu outside the mall's keeps the text it found.
        const QList<std::tuple<int, QString, QString>> steps{{1, "portrait/por_shoptitlebg", ""},
                                                             {3, "portrait/por_tqtitlebg", "规则一14"},
                                                             {4, "portrait/por_bugtitlebg", "规则一15"},
                                                             {5, "portrait/por_shoptitlebg", "规则一15"},
                                                             {2, "portrait/por_shoptitlebg", "规则一13"}};
        NVPorMallMenuView *strip = window->propsMenuVC();
        for (const auto &[item, title, rule] : steps) {
            // The selection goes straight to the strip's handler, so a tab that is scrolled out of
            // sight can be chosen without scrolling to it first.
            strip->didSelectItemAt(strip->collectionView(), IndexPath{0, item});
            QVERIFY(TestSupport::waitFor([&] { return window->lastMenu().menu_id == ids.at(item); }));
            QCOMPARE(shortName(window->titleBg()->imageName()), title);
            QCOMPARE(window->topTipLabel()->text(), rule);
        }
    }

    // The mall is one colour in both forms. A landscape window paints its whole panel per menu
    // and a portrait one only its title, so each menu's landscape panel keeps the rim of the
    // portrait panel; the menu's own colour is its emblem's, as in the portrait title.
    void theMallPanelIsOneColourInBothFormsWhateverTheMenu()
    {
        // Takes one pixel halfway down the panel, at an x already scaled to window pixels. The
        // corners, where art tends to curve or carry ornament, are left out this way.
        const auto rim = [](const ImageView *panel, double x) { return artOf(panel).pixelColor(qRound(x), panel->height() / 2); };
        QColor portrait;
        {
            // The inner scope ends the portrait window's fixture and turns the screen back before
            // the landscape one is opened. Only the sampled colour is carried out of it.
            WindowFixture f;
            LandscapeAfter restore;
            setLandscape(false);
            auto *window = qobject_cast<NVPorPropsMallView *>(f.openGroup("2", kMall, 3));
            QVERIFY(window);
            portrait = rim(window->mainBg(), NVScalePortrait(7));
        }
        WindowFixture f;
        auto *window = qobject_cast<NVJHPropsMallView *>(f.openGroup("2", kMall, 0));
        QVERIFY(window);
        // These three rows cover the three landscape panels: rows 0 and 1 share one, as the panel
        // art test above shows, and rows 3 and 4 have their own.
        for (int row : {0, 3, 4}) {
            tap(window->propsMenuVC()->cellAt(row));
            QVERIFY(TestSupport::waitFor([&] { return window->lastMenu().menu_id == kMall.at(row); }));
            const QColor landscape = rim(window->backBgView(), NVScaleLandscape(9.5));
            // The distance is the largest difference in a single channel, not a sum. Rims of (200,
            // 180, 90) and (190, 200, 95) are 20 apart and pass; a difference of 25 in one channel
            // fails.
            const int apart = std::max({qAbs(landscape.red() - portrait.red()), qAbs(landscape.green() - portrait.green()),
                                        qAbs(landscape.blue() - portrait.blue())});
            QVERIFY2(apart <= 24, qPrintable(QString("menu %1: rim %2 in landscape, %3 in portrait")
                                                 .arg(kMall.at(row), landscape.name(), portrait.name())));
        }
    }

    // The version label stays where the landscape windows put it, on the mall panel's bottom-left
    // rim, and the rim under its text is plain there (no ornament, border turn or ruled line
    // through it) whichever menu paints the panel, at every size.
    void theVersionLabelStandsOnThePlainRim_data()
    {
        // Three sizes times the three rows whose panel art differs give nine cases.
        QTest::addColumn<QSize>("size");
        QTest::addColumn<int>("row");
        for (const QSize &size : {QSize(1024, 576), QSize(1334, 750), QSize(1920, 1080)})
            for (int row : {0, 3, 4})
                QTest::addRow("%dx%d, menu %s", size.width(), size.height(), qPrintable(kMall.at(row))) << size << row;
    }
    void theVersionLabelStandsOnThePlainRim()
    {
        QFETCH(QSize, size);
        QFETCH(int, row);
        WindowFixture f;
        // The size is set before opening, as the window and the scaled positions checked below
        // both depend on it.
        Screen::main().setSize(size);
        auto *window = qobject_cast<NVJHPropsMallView *>(f.openGroup("2", kMall, row));
        QVERIFY(window);
        Label *version = window->sdkVersion();
        const QRect place = version->geometry();
        QCOMPARE(place.x(), qRound(NVScaleLandscape(10)));
        // QRect counts its bottom as the last row inside it, so a label resting on the lower edge
        // of a window 750 high ends at row 749.
        QCOMPARE(place.bottom(), window->height() - 1);
        // The text is located by drawing the same area twice, with and without the label, and
        // joining the pixels that differ. This needs no knowledge of the font or of the label's
        // margins. A grab paints the widgets afresh, so hiding the label takes effect in the next
        // one without a turn of the event loop.
        const QImage shown = window->grab(place).toImage();
        version->hide();
        const QImage bare = window->grab(place).toImage();
        version->show();
        QRect ink;
        for (int y = 0; y < shown.height(); ++y)
            for (int x = 0; x < shown.width(); ++x)
                if (shown.pixel(x, y) != bare.pixel(x, y))
                    ink |= QRect(x, y, 1, 1);
        // With no differing pixel there would be no text to look under, and the checks that follow
        // would prove nothing.
        QVERIFY(!ink.isEmpty());
        // One pixel of surroundings is added so that a line touching the letters counts too.
        // Cutting the result to the image keeps the sampling inside it when the text reaches an
        // edge.
        const QRect around = ink.adjusted(-1, -1, 1, 1).intersected(bare.rect());
        // The helper answers with a description of the uneven row, which doubles as the failure
        // message, or with an empty string when the area is even.
        const QString marked = unevenRow(bare, around);
        QVERIFY2(marked.isEmpty(), qPrintable(marked));
        // Nor does the text stand on the panel's edge: down the text the rim keeps its colour.
        const int x = around.center().x();
        // The middle pixel is the reference, and the column through it is compared over the height
        // of the text. A panel edge crossing the text would show as a jump in colour on one side.
        const QColor rim = bare.pixelColor(x, around.center().y());
        for (int y = around.top(); y <= around.bottom(); ++y) {
            const QColor here = bare.pixelColor(x, y);
            const int apart = std::max({qAbs(here.red() - rim.red()), qAbs(here.green() - rim.green()),
                                        qAbs(here.blue() - rim.blue())});
            QVERIFY2(apart <= 24, qPrintable(QString("row %1 is %2 on a rim of %3").arg(QString::number(y), here.name(), rim.name())));
        }
    }

    // The mall window at the sizes players use. Portrait: whichever tab is tapped, the strip
    // shows whole tabs, none cut at its ends. Landscape: the panes' content art stands in the
    // middle of the panel's light area (x 114 to 653 of the 667-unit panel art).
    void theMallShowsWholeTabsAndItsPlateInTheMiddle_data()
    {
        QTest::addColumn<QSize>("size");
        // The sizes are given in landscape; the portrait half turns them, so 1334 by 750 is used
        // as 750 by 1334.
        for (const QSize &size : {QSize(1024, 576), QSize(1334, 750), QSize(1920, 1080)})
            QTest::addRow("%dx%d", size.width(), size.height()) << size;
    }
    void theMallShowsWholeTabsAndItsPlateInTheMiddle()
    {
        QFETCH(QSize, size);
        // Declared outside both halves, so the usual size returns only after the second fixture
        // has gone.
        LandscapeAfter restore;
        {
            WindowFixture f;
            Screen::main().setSize(size.transposed());
            auto *window = qobject_cast<NVPorPropsMallView *>(f.openGroup("2", kMall, 0));
            QVERIFY(window);
            NVPorMallMenuView *strip = window->propsMenuVC();
            CollectionView *tabs = strip->collectionView();
            // The walk goes to the last tab and then back by way of the middle, so the strip is
            // checked after scrolling in both directions.
            for (int item : {0, 1, 2, 3, 4, 2, 0}) {
                strip->didSelectItemAt(tabs, IndexPath{0, item});
                f.time.advance(1000);
                // What the strip shows of its content: the tabs between its chevrons' bands.
                const QRect shown = tabs->contentClipRect();
                for (int i = 0; i < kMall.size(); ++i) {
                    // Item frames are in content coordinates, and taking off the scroll offset
                    // gives the place in the strip: a tab at 300 with an offset of 120 stands at
                    // 180.
                    const QRectF tab = tabs->frameForItem(IndexPath{0, i}).translated(-tabs->contentOffset());
                    // QRect's right is one less than the true edge, so the 2 leaves one pixel for
                    // rounding. A shown area starting at 20 and 300 wide has right 319 and its
                    // edge at 320, and a tab ending at 321 still counts as whole.
                    const bool whole = tab.left() >= shown.left() - 1 && tab.right() <= shown.right() + 2;
                    // A tab that is not whole must lie entirely to one side, again give or take a
                    // pixel. One that is neither whole nor out is cut by an end of the strip.
                    const bool out = tab.right() <= shown.left() + 1 || tab.left() >= shown.right();
                    QVERIFY2(whole || out, qPrintable(QString("tab %1 at %2 to %3 in a strip showing %4 to %5, tab %6 tapped")
                                                          .arg(i).arg(tab.left()).arg(tab.right()).arg(shown.left())
                                                          .arg(shown.right() + 1).arg(item)));
                }
            }
        }
        WindowFixture f;
        Screen::main().setSize(size);
        auto *window = qobject_cast<NVJHPropsMallView *>(f.openGroup("2", kMall, 0));
        QVERIFY(window);
        for (int item : {0, 1}) {
            tap(window->propsMenuVC()->cellAt(item));
            QVERIFY(TestSupport::waitFor([&] { return window->lastMenu().menu_id == kMall.at(item); }));
            // The cell is asked for again after each tap, because another menu may be shown by
            // another cell.
            auto *cell = qobject_cast<NVPropsRightBaseCell *>(window->content()->currentCell());
            QVERIFY(cell);
            ImageView *plate = cell->cellContentImage();
            // The art and the light area are both brought into the panel's coordinates, as their
            // margins could not be compared otherwise.
            const QRect art = QRect(plate->mapTo(window->backBgView(), QPoint()), plate->size());
            // The width 539 is 653 less 114. Only the left and right edges are used below.
            const QRect light = NVScaleFrame(true, 114, 14, 539, 347);
            const int left = art.left() - light.left();
            const int right = light.right() - art.right();
            // Both margins are measured inwards, so a positive left one means the art begins
            // inside the light area. Two pixels of difference are allowed for rounding: 30 and 32
            // pass, 30 and 33 do not.
            QVERIFY2(left > 0 && qAbs(left - right) <= 2, qPrintable(QString("%1 px left, %2 px right").arg(left).arg(right)));
        }
    }

    void aTierOrderReachesTheServiceAndTheCoreOneAtATime()
    {
        WindowFixture f;
        NVPropsGiftWindow *window = f.openGroup("2", kMall, 0);
        // Moves away from the opening entry first, so that the menu id in the order can only be
        // right if it follows the menu now shown.
        tap(qobject_cast<NVJHPropsMallView *>(window)->propsMenuVC()->cellAt(3));
        QVERIFY(TestSupport::waitFor([&] { return window->lastMenu().menu_id == "14"; }));

        // Buys, privilege buys and recharges are not the mall's: no request, the window stays.
        paneEvent(window, 0, buy("G1"));
        paneEvent(window, 8, QVariantMap{{"14", "x"}});
        paneEvent(window, 9);
        // Kind 7 is the tier order, but its payload has to be an RPList. This map has an id and
        // still must not produce a request.
        paneEvent(window, 7, QVariantMap{{"id", "1401"}});
        const RPList silver = tier("1402", "白银赞助", "30");
        // Three orders in a row stand for repeated taps. The first goes out and the other two are
        // dropped, not queued, until that one is finished.
        for (int i = 0; i < 3; ++i)
            paneEvent(window, 7, QVariant::fromValue(silver));
        QVERIFY(TestSupport::waitFor([&] { return f.core.orders.size() == 1; }));
        // Gives a wrongly sent second order the chance to arrive before the requests are counted.
        TestSupport::drainEvents();
        QCOMPARE(f.count("/neworder/index"), 1);
        QVERIFY(f.closes.isEmpty());
        QVERIFY(!window->isClosed());

        const FakeRequest request = f.service.requestsTo("/neworder/index").first();
        QCOMPARE(request.formValue("menu_id"), QString("14"));
        QCOMPARE(request.formValue("good_id"), QString("1402"));
        QCOMPARE(request.formValue("remarks"), QString("1402"));
        const QJsonObject order = QJsonDocument::fromJson(f.core.orders.first().toUtf8()).object();
        // The whole object is compared, so a field that is added, missing or renamed fails here as
        // well as a wrong value.
        QCOMPARE(order, roleOrder("1402", "白银赞助", "30", "PO-1402", "RM-1"));

        // Once answered and the pane bound again, the next tier goes out; one answered after the
        // window closed still reaches the core.
        QVERIFY(TestSupport::waitFor([&] { return !window->isOrdering(); }));
        // The answer is held back until it is released by hand, which makes room to close the
        // window between the request and its reply. It contains an order number and no remark.
        f.service.route("/neworder/index", FakeReply::held(FakeReply::json(QJsonDocument(QJsonObject{
                                               {"code", "200"}, {"data", QJsonObject{{"order_id", "PO-9"}}}}))));
        paneEvent(window, 7, QVariant::fromValue(tier("1403", "黄金赞助", "68")));
        QVERIFY(TestSupport::waitFor([&] { return f.service.heldCount() == 1; }));
        window->dissmiss();
        QVERIFY(TestSupport::waitFor([] { return NVPropsGiftWindow::openWindows().isEmpty(); }));
        f.service.releaseHeld();
        QVERIFY(TestSupport::waitFor([&] { return f.core.orders.size() == 2; }));
        const QJsonObject late = QJsonDocument::fromJson(f.core.orders.last().toUtf8()).object();
        QCOMPARE(late.value("good_name").toString(), QString("黄金赞助"));
        // The number is that of the held reply, so this order was completed after the window had
        // gone and is not the first one over again.
        QCOMPARE(late.value("game_order_sn").toString(), QString("PO-9"));
        QCOMPARE(late.value("remark").toString(), QString(""));
    }

    void aRefreshInTheMallReloadsAndRebindsTheMenu()
    {
        WindowFixture f;
        NVPropsGiftWindow *window = f.openGroup("2", kMall, 2);
        // Counted after opening, so that the requests made by the opening itself can be left out
        // below.
        const int menus = f.count("/newmenu/index");
        paneEvent(window, 1);
        // The refresh, kind 1, asks for the menu twice: once straight away and once more when the
        // clock has moved on, so the two are awaited in turn.
        QVERIFY(TestSupport::waitFor([&] { return f.count("/newmenu/index") == menus + 1; }));
        f.time.advance(1000);
        QVERIFY(TestSupport::waitFor([&] { return f.count("/newmenu/index") == menus + 2; }));
        // Skipping the earlier requests leaves the two made by the refresh. Both are for "13", the
        // menu at position 2, and the selection must not move.
        QCOMPARE(f.menuRequests().mid(menus), QStringList({"13", "13"}));
        QCOMPARE(window->menu()->selectedIndex(), 2);
    }

    void aRechargeClosesTheDiscountWindowWithItsCode_data()
    {
        QTest::addColumn<bool>("landscape");
        QTest::newRow("landscape") << true;
        QTest::newRow("portrait") << false;
    }
    void aRechargeClosesTheDiscountWindowWithItsCode()
    {
        QFETCH(bool, landscape);
        WindowFixture f;
        LandscapeAfter restore;
        setLandscape(landscape);
        NVPropsGiftWindow *window = f.openGroup("3", kDiscount, 0);
        QVERIFY(window);
        // These countdowns name the window as owner, and one of them bears the id of an entry that
        // is not on show. Both have to end with the window.
        for (const QString key : {"2-tier", "6-tier"})
            NVJHCountdown::shareInstance()->time(600, nullptr, nullptr, key, window);
        NVJHCountdown::shareInstance()->time(600, nullptr, nullptr, "luck_time");
        TestSupport::drainEvents();
        paneEvent(window, 9, "charge");
        // Code 1 marks a close caused by a recharge, where the close button reports 0. The code is
        // compared without waiting, while the removal of the window and its countdowns takes
        // further turns of the event loop.
        QCOMPARE(f.closes, QStringList{"1"});
        QVERIFY(TestSupport::waitFor([] { return NVPropsGiftWindow::openWindows().isEmpty(); }));
        QVERIFY(TestSupport::waitFor([] { return liveCountdowns() == QStringList{"luck_time"}; }));
    }

    void theDiscountPanelArtAndCloseButtonStandApartFromTheGiftWindow_data()
    {
        QTest::addColumn<bool>("landscape");
        QTest::addColumn<QString>("background");
        QTest::addColumn<QRectF>("close");
        // The rectangles are in design units of their own orientation and are scaled on
        // comparison, so they hold at any screen size.
        QTest::newRow("landscape") << true << "gifts/bg_superdiscount" << QRectF(587, 38, 60, 60);
        QTest::newRow("portrait") << false << "portrait/bg_supergifts_dis" << QRectF(5, 609, 55, 42);
    }
    void theDiscountPanelArtAndCloseButtonStandApartFromTheGiftWindow()
    {
        QFETCH(bool, landscape);
        QFETCH(QString, background);
        QFETCH(QRectF, close);
        WindowFixture f;
        LandscapeAfter restore;
        setLandscape(landscape);
        NVPropsGiftWindow *window = f.openGroup("3", kDiscount, 0);
        // The background is reached through the concrete class, which differs with the
        // orientation, hence the two casts.
        ImageView *panel = landscape ? qobject_cast<NVJHPropsDiscountView *>(window)->backBgView()
                                     : qobject_cast<NVPorPropsDiscountView *>(window)->backBgView();
        QCOMPARE(shortName(panel->imageName()), background);
        QCOMPARE(window->closeButton()->geometry(),
                 NVScaleFrame(landscape, close.x(), close.y(), close.width(), close.height()));
    }

    void anEventBeforeAnySelectionBelongsToTheOpeningEntry()
    {
        WindowFixture f;
        // Opened directly through the shared windows object, so that the test goes on before the
        // menu has reported a selection; the check below confirms that state.
        NVPropsWindows::shared().showWindow("3", windowRole(), menuItems(kDiscount), 2, {});
        // Reading with a default gives null when the list is empty, so a window that did not open
        // fails the check instead of reading past the end.
        NVPropsGiftWindow *window = NVPropsGiftWindow::openWindows("3").value(0);
        QVERIFY(window && !window->hasCurrentItem());
        // Before the menu reports its selection: a buy and a payment are for the entry shown.
        window->handleSubviewEvenType(0, buy("G5"));
        // The payment makes the window load its menu again, and with nothing selected yet it has
        // to use the opening entry.
        NotificationCenter::defaultCenter().post("NVPROPSPAYSUCCESSNotification");
        QVERIFY(TestSupport::waitFor([&] { return f.core.orders.size() == 1; }));
        QCOMPARE(f.service.requestsTo("/neworder/index").first().formValue("menu_id"), QString("7"));
        // Opening accounts for two requests, as in the first test, and the third comes on top.
        // Position 2 is menu "7", so all three name it.
        QVERIFY(TestSupport::waitFor([&] { return f.menuRequests().size() == 3; }));
        QCOMPARE(f.menuRequests(), QStringList({"7", "7", "7"}));
    }

    void theCloseButtonClosesOnATouchThatEndsOnIt_data()
    {
        QTest::addColumn<QString>("group");
        QTest::addColumn<bool>("landscape");
        QTest::newRow("mall landscape") << "2" << true;
        QTest::newRow("mall portrait") << "2" << false;
        QTest::newRow("discount landscape") << "3" << true;
        QTest::newRow("discount portrait") << "3" << false;
    }
    void theCloseButtonClosesOnATouchThatEndsOnIt()
    {
        QFETCH(QString, group);
        QFETCH(bool, landscape);
        WindowFixture f;
        LandscapeAfter restore;
        setLandscape(landscape);
        NVPropsGiftWindow *window = f.openGroup(group, group == "2" ? kMall : kDiscount, 0);
        QVERIFY(window);
        // The window's own pane's, and another window's (no owner here).
        const QString own = group == "2" ? "11-tier" : "2-tier";
        const QString other = group == "2" ? "2-tier" : "11-tier";
        NVJHCountdown::shareInstance()->time(600, nullptr, nullptr, own, window);
        // Passed without an owner, so the closing window has no claim on them.
        for (const QString &key : {other, QString("luck_time"), QString("bug_time"), QString("shop_time"),
                                  QString("online_time_report")})
            NVJHCountdown::shareInstance()->time(600, nullptr, nullptr, key);
        TestSupport::drainEvents();

        // A finger that slides off the button before lifting closes nothing.
        Button *close = window->closeButton();
        // The touches are sent to the screen's widget and not to the button, so the centre is
        // mapped into the screen's coordinates.
        const QPoint centre = close->mapTo(Screen::main().widget(), close->rect().center());
        const QPoint panel = Screen::main().widget()->rect().center();
        TestSupport::pressAt(centre);
        TestSupport::moveTo(panel);
        TestSupport::releaseAt(panel);
        TestSupport::drainEvents();
        QVERIFY(!window->isClosed());

        tap(close);
        // Exactly one entry also shows that the touch that slid off reported nothing.
        QCOMPARE(f.closes, QStringList{"0"});
        QVERIFY(TestSupport::waitFor([] { return NVPropsGiftWindow::openWindows().isEmpty(); }));
        // The window's own countdowns stop; the other window's and the engine's run on.
        QVERIFY(TestSupport::waitFor([&] {
            // The expected names are in sorted order. Digits come before letters, so the tier key
            // stands first whichever group is being closed.
            return liveCountdowns()
                   == QStringList({other, "bug_time", "luck_time", "online_time_report", "shop_time"});
        }));
    }

    void oneWindowAGroupAtATime()
    {
        WindowFixture f;
        NVPropsWindows &windows = NVPropsWindows::shared();
        QVERIFY(f.openGroup("2", kMall, 0));
        // A second mall is refused, and its opener hears a close so it does not wait for it.
        windows.showWindow("2", windowRole(), menuItems(kMall), 1,
                           [&f](int code) { f.closes << "second " + QString::number(code); });
        // The refusal is reported before showWindow returns, so there is nothing to wait for.
        QCOMPARE(f.closes, QStringList{"second 0"});
        QCOMPARE(NVPropsGiftWindow::openWindows("2").size(), 1);
        // An empty group opens nothing.
        windows.showWindow("3", windowRole(), {}, 0, [&f](int code) { f.closes << "empty " + QString::number(code); });
        QCOMPARE(f.closes.last(), QString("empty 0"));
        QVERIFY(!windows.hasOpenWindow("3"));

        QVERIFY(f.openGroup("3", kDiscount, 0));
        QVERIFY(windows.hasOpenWindow("2") && windows.hasOpenWindow("3") && !windows.hasOpenWindow("1"));
        // Closing by group must leave the other group's window open, which is why "2" is checked
        // again before everything is dismissed.
        windows.dismissWindows("3");
        QVERIFY(TestSupport::waitFor([&] { return !windows.hasOpenWindow("3"); }));
        QVERIFY(windows.hasOpenWindow("2"));
        windows.dismissAllWindows();
        QVERIFY(TestSupport::waitFor([&] { return !windows.hasOpenWindow("2"); }));
        // The order tells the whole story: the refused mall, the empty group, then the discount
        // window and the first mall, both with the ordinary code 0.
        QCOMPARE(f.closes, QStringList({"second 0", "empty 0", "0", "0"}));
    }

    void thePortraitMallIsWhereTipBubblesGo()
    {
        WindowFixture f;
        LandscapeAfter restore;
        QVERIFY(f.openGroup("2", kMall, 0));
        // A landscape mall is open at this point, and the lookup must still find nothing, since it
        // asks for the portrait class.
        QCOMPARE(NVFloatTipView::portraitWindow<NVPorPropsMallView>(), nullptr);
        // The landscape mall has to be gone before the next one opens, because a second window of
        // the same group is refused.
        NVPropsWindows::shared().dismissAllWindows();
        QVERIFY(TestSupport::waitFor([] { return NVPropsGiftWindow::openWindows().isEmpty(); }));

        setLandscape(false);
        NVPropsGiftWindow *window = f.openGroup("2", kMall, 4);
        QCOMPARE(NVFloatTipView::portraitWindow<NVPorPropsMallView>(), window);
        auto *tip = new NVFloatTipView(Screen::main().isLandscape());
        Items prize;
        prize.name = "金币";
        prize.amount = 5;
        tip->setModel(prize);
        tip->showInPortraitWindow(NVFloatTipView::portraitWindow<NVPorPropsMallView>(), window->closeButton());
        // The tip becomes a child of the window, so by Qt's ownership it is deleted with the
        // window if it is still there.
        QCOMPARE(tip->parentWidget(), window);
    }
};

H5HOST_TEST(MallWindowTest)

#include "tst_mallwindow.moc"
