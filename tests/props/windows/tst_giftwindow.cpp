#include "WindowFixture.h"

#include "Button.h"
#include "Cover.h"
#include "ImageView.h"
#include "Label.h"
#include "NVJHCountdown.h"
#include "NVJHGiftMenuCell.h"
#include "NVJHGiftsMenuController.h"
#include "NVJHMenuSubView.h"
#include "NVJHMenuSubViewCell.h"
#include "NVJHPropsGiftsView.h"
#include "NVJHPropsGiftsViewModel.h"
#include "NVJHPropsModel.h"
#include "NVJHPorPropsGiftsView.h"
#include "NVJHRightBaseController.h"
#include "NVPorContentGiftCell.h"
#include "NVPorContentViewController.h"
#include "NVPorGiftMenuCell.h"
#include "NVPorGiftsMenuView.h"
#include "NVPropsContentController.h"
#include "NVPropsTabBand.h"
#include "NVRightViewCell.h"
#include "NotificationCenter.h"
#include "NVScale.h"
#include "Screen.h"
#include "TableView.h"
#include "TestRegistry.h"

#include <QJsonArray>
#include <QJsonDocument>
#include <QPointer>
#include <QTest>
#include <memory>

namespace {

NVJHPropsGiftsView *landscape(NVPropsGiftWindow *window)
{
    return qobject_cast<NVJHPropsGiftsView *>(window);
}

NVRightViewCell *pane(NVPropsGiftWindow *window)
{
    return qobject_cast<NVRightViewCell *>(window->content()->currentCell());
}

} // namespace

// The gift window against a fake props service: opening, tabs, binding, pane events,
// orders, countdowns and closing.
class GiftWindowTest : public QObject
{
    Q_OBJECT
private slots:
    void opensCentredOnTheFirstEntryWithTabsInOrder()
    {
        WindowFixture f;
        Screen::main().setSize(QSize(1500, 750));
        f.redStatus = {{"3", 1}, {"8", 0}};
        NVPropsGiftWindow *window = f.open({"2", "3", "8"});
        QVERIFY(landscape(window));
        // 667 by 375 scaled by the height (the screen is wider than 1.7) and centred.
        QCOMPARE(window->geometry(), QRect(83, 0, 1334, 750));
        QVERIFY(window->coverView() && window->coverView()->parentWidget() == NVPropsGiftWindow::hostView());
        QCOMPARE(window->parentWidget(), NVPropsGiftWindow::hostView());
        QCOMPARE(window->sdkVersion()->text(), QString("V2.2.6"));

        // The first entry is asked for directly and again through the menu's selection.
        QCOMPARE(f.menuRequests(), QStringList({"2", "2"}));
        const FakeRequest first = f.service.requestsTo("/newmenu/index").first();
        QCOMPARE(first.queryValue("game_id"), QString("1001"));
        QCOMPARE(first.queryValue("server_id"), QString("S1"));
        QCOMPARE(first.queryValue("role_id"), QString("SR200"));
        QCOMPARE(window->currentItem().menu_id, QString("2"));

        NVJHGiftsMenuController *menu = landscape(window)->propsMenuVC();
        QVERIFY(TestSupport::waitFor([&] { return menu->listArray().size() == 2; }));
        QStringList names, art;
        QList<bool> dots;
        for (int row = 0; row < 3; ++row) {
            NVJHGiftMenuCell *tab = menu->cellAt(row);
            QVERIFY(tab);
            names << tab->menuLabel()->attributedText().readableText();
            art << tab->bgImage()->imageName().section('/', -1);
            dots << !tab->hintImage()->isHidden();
        }
        QCOMPARE(names, QStringList({"2号菜单", "3号菜单", "8号菜单"}));
        QCOMPARE(art, QStringList({"page_menu_selected", "page_menu_unselected", "page_menu_unselected"}));
        QCOMPARE(dots, QList<bool>({false, true, false}));
        QCOMPARE(menu->cellAt(1)->arrowImage(), QString("NVFUNSDK.bundle/gifts/page_menu_down"));

        NVRightViewCell *cell = pane(window);
        QVERIFY(cell);
        QCOMPARE(cell->titleLabel()->text(), QString("2号菜单"));
        QCOMPARE(cell->topTipLabel()->text(), QString("规则一2"));
        QCOMPARE(cell->ruleLabel()->text(), QString("规则二2"));
        QTRY_COMPARE(cell->dayGiftImage()->currentBackgroundImage(), QString("NVFUNSDK.bundle/gifts/img_float_gift"));
    }

    void opensInPortraitOnAPortraitScreen()
    {
        WindowFixture f;
        Screen::main().setSize(QSize(750, 1334));
        NVPropsGiftWindow *window = f.open({"9", "2", "6"});
        auto *portrait = qobject_cast<NVJHPorPropsGiftsView *>(window);
        QVERIFY(portrait);
        QCOMPARE(window->geometry(), QRect(0, 0, 750, 1334));
        NVPorGiftsMenuView *strip = portrait->propsMenuView();
        QVERIFY(TestSupport::waitFor([&] { return strip->cellAt(2) != nullptr; }));
        QCOMPARE(strip->cellAt(0)->bgImage()->imageName(), QString("NVFUNSDK.bundle/portrait/page_menu_selected"));
        QCOMPARE(strip->cellAt(1)->bgImage()->imageName(), QString("NVFUNSDK.bundle/portrait/page_menu_unselected"));
        // Menu 9's name is set a size smaller.
        QCOMPARE(strip->cellAt(0)->menuLabel()->font().pixelSize(), qRound(NVScalePortrait(11)));
        QCOMPARE(strip->cellAt(1)->menuLabel()->font().pixelSize(), qRound(NVScalePortrait(12)));
        auto *cell = qobject_cast<NVPorContentGiftCell *>(window->content()->currentCell());
        QVERIFY(cell);
        QCOMPARE(cell->titleLabel()->text(), QString("9号菜单"));
        // The title starts on the rule's left edge, where its wrapped lines and the list's
        // props start, not centred well inside the column.
        QCOMPARE(cell->titleLabel()->alignment() & Qt::AlignHorizontal_Mask, Qt::AlignLeft);
        QCOMPARE(cell->titleLabel()->x(), cell->ruleLabel()->x());
        QCOMPARE(cell->bottomTipLabel()->text(), QString("规则一9"));
        // The daily welfare has no daily gift to claim.
        QTRY_COMPARE(cell->dayGiftImage()->currentBackgroundImage(), QString("NVFUNSDK.bundle/mall/img_float_giftgeted"));

        // A tapped tab loads its menu; a pane's own tier choice is kept for the next binding.
        tap(strip->cellAt(2));
        QVERIFY(TestSupport::waitFor([&] { return window->lastMenu().menu_id == "6"; }));
        QCOMPARE(strip->cellAt(0)->bgImage()->imageName(), QString("NVFUNSDK.bundle/portrait/page_menu_unselected"));
        QCOMPARE(strip->cellAt(2)->bgImage()->imageName(), QString("NVFUNSDK.bundle/portrait/page_menu_selected"));
        cell = qobject_cast<NVPorContentGiftCell *>(window->content()->currentCell());
        QVERIFY(cell && cell->selectBlock());
        cell->selectBlock()(2);
        QCOMPARE(window->lastindex(), 2);
        window->refreshData();
        QVERIFY(TestSupport::waitFor([&] { return window->content()->indexRow() == 2; }));
        Screen::main().setSize(QSize(1334, 750));
    }

    void aPrivilegeTabOpensItsSecondLevelMenu()
    {
        WindowFixture f;
        f.menus["3"] = menuData("3", 0, 3);
        f.menus["4"] = menuData("4", 0, 2);
        NVPropsGiftWindow *window = f.open({"3", "4"});
        auto *gift = landscape(window);
        NVJHGiftsMenuController *menu = gift->propsMenuVC();
        // Selected at opening, but closed.
        QVERIFY(!menu->isExpand());
        QVERIFY(gift->bgImage()->isHidden());

        tap(menu->cellAt(0));
        QVERIFY(TestSupport::waitFor([&] { return !gift->bgImage()->isHidden(); }));
        QCOMPARE(menu->cellAt(0)->arrowImage(), QString("NVFUNSDK.bundle/gifts/page_menu_up"));
        QCOMPARE(gift->bgImage()->imageName(), QString("NVFUNSDK.bundle/gifts/bg_expand"));
        // Hangs from the tab, three rows of 30.
        const QRect tab(menu->cellAt(0)->mapTo(window, QPoint(0, 0)), menu->cellAt(0)->size());
        QVERIFY(qAbs(gift->bgImage()->y() - (tab.bottom() + 1 - NVScaleLandscape(5))) <= 1);
        QVERIFY(qAbs(gift->bgImage()->height() - NVScaleLandscape(90)) <= 1);
        NVJHMenuSubView *sub = gift->subMenuView();
        QVERIFY(TestSupport::waitFor([&] { return sub->selectedRow() == 0; }));
        QCOMPARE(sub->cellAt(1)->lockImage(), QString("NVFUNSDK.bundle/gifts/image_lock"));
        QVERIFY(sub->cellAt(0)->lockImage().isEmpty());

        // A tier is bound from what the window has, without a request.
        const int menus = f.count("/newmenu/index");
        tap(sub->cellAt(2));
        QCOMPARE(window->lastindex(), 2);
        QCOMPARE(window->content()->indexRow(), 2);
        QCOMPARE(sub->cellAt(2)->bgImage()->imageName(), QString("NVFUNSDK.bundle/gifts/page_submenu_selected"));
        TestSupport::drainEvents();
        QCOMPARE(f.count("/newmenu/index"), menus);

        // The same tab again closes it and keeps the tier; another privilege tab opens with its own art.
        tap(menu->cellAt(0));
        QVERIFY(TestSupport::waitFor([&] { return gift->bgImage()->isHidden(); }));
        QCOMPARE(window->lastindex(), 2);
        tap(menu->cellAt(1));
        QVERIFY(
            TestSupport::waitFor([&] { return window->lastMenu().menu_id == "4" && !gift->bgImage()->isHidden(); }));
        QCOMPARE(window->lastindex(), 0);
        QCOMPARE(gift->bgImage()->imageName(), QString("NVFUNSDK.bundle/gifts/bg_dis_expand"));
        QVERIFY(TestSupport::waitFor([&] { return sub->cellAt(1) && sub->cellAt(1)->menu_id() == "4"; }));
        QCOMPARE(sub->cellAt(1)->lockImage(), QString("NVFUNSDK.bundle/gifts/image_blue_lock"));
    }

    // The open second-level menu lies over the tabs below its tab: they hide while it is
    // open, red dots and all (what peeked out beside or below it would read as tabs cut
    // short), also when the column is bound again meanwhile, and show again once it closes;
    // the open tab stays, and so does a tab clear of the menu.
    void aSecondLevelMenuHidesTheTabsItLiesOver()
    {
        WindowFixture f;
        f.menus["3"] = menuData("3", 0, 2);
        f.redStatus = {{"3", 1}, {"4", 1}, {"5", 1}, {"6", 1}};
        NVPropsGiftWindow *window = f.open({"3", "4", "5", "6"});
        auto *gift = landscape(window);
        NVJHGiftsMenuController *menu = gift->propsMenuVC();
        const auto dots = [menu] {
            QList<bool> shown;
            for (int row = 0; row < 4; ++row)
                shown << (menu->cellAt(row) && !menu->cellAt(row)->hintImage()->isHidden());
            return shown;
        };
        const auto tabs = [menu] {
            QList<bool> shown;
            for (int row = 0; row < 4; ++row)
                shown << (menu->cellAt(row) && !menu->cellAt(row)->bgImage()->isHidden() &&
                          !menu->cellAt(row)->menuLabel()->isHidden());
            return shown;
        };
        QVERIFY(TestSupport::waitFor([&] { return dots() == QList<bool>({true, true, true, true}); }));
        QCOMPARE(tabs(), QList<bool>({true, true, true, true}));

        tap(menu->cellAt(0));
        // Open, with the menu the tap asked for loaded and bound.
        QVERIFY(TestSupport::waitFor([&] { return !gift->bgImage()->isHidden() && gift->subMenuView()->selectedRow() == 0; },
                                     30000));
        QVERIFY(TestSupport::waitForRequestsToEnd(30000));
        TestSupport::drainEvents();
        // Two tiers of 30 hang from the tab over the next two tabs of 40.
        QCOMPARE(dots(), QList<bool>({true, false, false, true}));
        QCOMPARE(tabs(), QList<bool>({true, false, false, true}));
        menu->bindMeniWithArray(window->menuGiftsInfo(), 0);
        TestSupport::drainEvents();
        QCOMPARE(dots(), QList<bool>({true, false, false, true}));
        QCOMPARE(tabs(), QList<bool>({true, false, false, true}));

        // Closed once the menu the tap asks for is answered and bound (slow on a busy machine).
        tap(menu->cellAt(0));
        QVERIFY(TestSupport::waitFor([&] { return gift->bgImage()->isHidden(); }, 30000));
        QCOMPARE(dots(), QList<bool>({true, true, true, true}));
        QCOMPARE(tabs(), QList<bool>({true, true, true, true}));
    }

    // The tab closed by the player stays closed when a load asked while it was open (a
    // re-binding of the column) comes back after the close's own.
    void aClosedSecondLevelMenuStaysClosedWhenAnEarlierReplyComesLast()
    {
        WindowFixture f;
        f.menus["3"] = menuData("3", 0, 2);
        NVPropsGiftWindow *window = f.open({"3", "4"});
        auto *gift = landscape(window);
        NVJHGiftsMenuController *menu = gift->propsMenuVC();
        tap(menu->cellAt(0));
        QVERIFY(TestSupport::waitFor([&] { return !gift->bgImage()->isHidden(); }));
        QVERIFY(TestSupport::waitForRequestsToEnd());

        f.holdMenus();
        menu->bindMeniWithArray(window->menuGiftsInfo(), 0);
        QVERIFY(TestSupport::waitFor([&] { return f.service.heldCount() == 1; }));
        tap(menu->cellAt(0));
        QVERIFY(TestSupport::waitFor([&] { return f.service.heldCount() == 2; }));
        f.service.releaseHeldAt(1);
        QVERIFY(TestSupport::waitFor([&] { return gift->bgImage()->isHidden(); }));
        f.service.releaseHeldAt(0);
        QVERIFY(TestSupport::waitForRequestsToEnd());
        TestSupport::drainEvents();
        QVERIFY(gift->bgImage()->isHidden());
        QVERIFY(!menu->isExpand());
    }

    void aRefreshKeepsTheSecondLevelMenuOpenAndShowsTheTiersAsTheyAreNow()
    {
        WindowFixture f;
        f.menus["3"] = menuData("3", 0, 3);
        NVPropsGiftWindow *window = f.open({"3", "8"});
        auto *gift = landscape(window);
        NVJHGiftsMenuController *menu = gift->propsMenuVC();
        NVJHMenuSubView *sub = gift->subMenuView();
        tap(menu->cellAt(0));
        QVERIFY(TestSupport::waitFor([&] { return !gift->bgImage()->isHidden() && sub->cellAt(1); }));
        tap(sub->cellAt(1));
        QCOMPARE(window->lastindex(), 1);
        QCOMPARE(sub->cellAt(1)->lockImage(), QString("NVFUNSDK.bundle/gifts/image_lock"));

        // The player buys tier 2; the pane asks for a refresh, and the menu is bound again a second later.
        QJsonObject bought = menuData("3", 0, 3);
        QJsonObject info = bought["menu_info"].toObject();
        QJsonArray tiers = info["list"].toArray();
        QJsonObject second = tiers[1].toObject();
        second["is_open"] = 1;
        tiers[1] = second;
        info["list"] = tiers;
        bought["menu_info"] = info;
        f.menus["3"] = bought;
        const int menus = f.count("/newmenu/index");
        paneEvent(window, 1, "3");
        f.time.advance(1000);
        QVERIFY(TestSupport::waitFor([&] { return f.count("/newmenu/index") == menus + 2; }));
        QVERIFY(TestSupport::waitFor([&] { return sub->cellAt(1) && sub->cellAt(1)->lockImage().isEmpty(); }));
        TestSupport::drainEvents();

        // Still open, on the tier the player picked, with the arrow up.
        QVERIFY(menu->isExpand());
        QVERIFY(menu->menuArray().first().isExpand);
        QVERIFY(!gift->bgImage()->isHidden());
        QCOMPARE(menu->cellAt(0)->arrowImage(), QString("NVFUNSDK.bundle/gifts/page_menu_up"));
        QCOMPARE(window->lastindex(), 1);
        QCOMPARE(window->content()->indexRow(), 1);
        QCOMPARE(sub->selectedRow(), 1);
        QVERIFY(sub->cellAt(2) && !sub->cellAt(2)->lockImage().isEmpty());

        // One tap folds it.
        tap(menu->cellAt(0));
        QVERIFY(TestSupport::waitFor([&] { return gift->bgImage()->isHidden(); }));
        QVERIFY(!menu->isExpand());
        QCOMPARE(menu->cellAt(0)->arrowImage(), QString("NVFUNSDK.bundle/gifts/page_menu_down"));
    }

    void drawnAgainAtANewScaleItKeepsTheTabTheTierAndTheOpenMenu()
    {
        WindowFixture f;
        f.menus["3"] = menuData("3", 0, 3);
        NVPropsGiftWindow *window = f.open({"8", "3"});
        auto *gift = landscape(window);
        tap(gift->propsMenuVC()->cellAt(1));
        QVERIFY(TestSupport::waitFor([&] { return !gift->bgImage()->isHidden() && gift->subMenuView()->cellAt(2); }));
        tap(gift->subMenuView()->cellAt(2));
        QCOMPARE(window->lastindex(), 2);
        TestSupport::drainEvents();
        const int menus = f.count("/newmenu/index");

        // A window edge dragged: nothing is drawn again while the size keeps changing.
        const QSize drawn = window->size();
        Screen::main().setSize(QSize(1200, 675));
        f.time.advance(150);
        Screen::main().setSize(QSize(1000, 562));
        f.time.advance(150);
        QCOMPARE(window->size(), drawn);
        f.time.advance(50);
        QVERIFY(qAbs(window->width() - NVScaleLandscape(667)) <= 1);
        QVERIFY(qAbs(window->height() - NVScaleLandscape(375)) <= 1);

        // The same tab, open, on the tier the player picked, hanging from its tab at the new scale.
        NVJHGiftsMenuController *menu = gift->propsMenuVC();
        QVERIFY(TestSupport::waitFor([&] { return gift->subMenuView()->selectedRow() == 2 && menu->cellAt(1); }));
        QCOMPARE(menu->selectedIndex(), 1);
        QVERIFY(menu->isExpand());
        QCOMPARE(menu->cellAt(1)->arrowImage(), QString("NVFUNSDK.bundle/gifts/page_menu_up"));
        QCOMPARE(menu->cellAt(1)->height(), qRound(NVScaleLandscape(40)));
        QVERIFY(!gift->bgImage()->isHidden());
        const QRect tab(menu->cellAt(1)->mapTo(window, QPoint(0, 0)), menu->cellAt(1)->size());
        QVERIFY(qAbs(gift->bgImage()->y() - (tab.bottom() + 1 - NVScaleLandscape(5))) <= 2);
        QVERIFY(qAbs(gift->bgImage()->height() - NVScaleLandscape(90)) <= 1);
        QCOMPARE(window->currentItem().menu_id, QString("3"));
        QCOMPARE(window->lastindex(), 2);
        QCOMPARE(window->content()->indexRow(), 2);
        // The shown menu is asked for once more, for the drawing that settled.
        QVERIFY(TestSupport::waitFor([&] { return f.count("/newmenu/index") == menus + 1; }));
        TestSupport::drainEvents();
        QCOMPARE(f.count("/newmenu/index"), menus + 1);
        QCOMPARE(f.menuRequests().last(), QString("3"));

        // One tap folds it; the close button still closes the window.
        tap(menu->cellAt(1));
        QVERIFY(TestSupport::waitFor([&] { return gift->bgImage()->isHidden(); }));
        tap(window->closeButton());
        QVERIFY(window->isClosed());
        QCOMPARE(f.closes, QStringList({"0"}));
        Screen::main().setSize(QSize(1334, 750));
    }

    // A tab's name and its arrow keep clear of the tab's sides by a margin at every window size,
    // selected or not (at 1024 wide the full-size name ran under the tab's left edge, and a
    // name with its arrow stood 3 units from it); the unselected names, all four characters,
    // share one size whether their tab has an arrow or not.
    void tabNamesKeepClearOfTheTabsSides_data()
    {
        QTest::addColumn<QSize>("screen");
        QTest::newRow("1024x576") << QSize(1024, 576);
        QTest::newRow("1334x750") << QSize(1334, 750);
        QTest::newRow("1920x1080") << QSize(1920, 1080);
    }
    void tabNamesKeepClearOfTheTabsSides()
    {
        QFETCH(QSize, screen);
        WindowFixture f;
        Screen::main().setSize(screen);
        NVPropsGiftWindow *window = f.open({"2", "3", "4", "5", "8"});
        NVJHGiftsMenuController *menu = landscape(window)->propsMenuVC();
        QVERIFY(TestSupport::waitFor([&] { return menu->cellAt(4) != nullptr; }));
        // The names the service gives these menus, in full-width characters.
        const QStringList names{"限时礼包", "每日特权", "周卡特权", "月卡特权", "累计充值"};
        for (int selected : {0, 2}) {
            for (int row = 0; row < 5; ++row) {
                NVJHMenuItem item = menu->cellAt(row)->itemCell();
                item.menu_name = names.at(row);
                menu->cellAt(row)->bindDta(item, row);
                menu->cellAt(row)->showSelected(row == selected);
            }
            for (int row = 0; row < 5; ++row) {
                Label *name = menu->cellAt(row)->menuLabel();
                const int used = name->sizeThatFits(QSize()).width();
                QVERIFY2(used <= name->width() - 2 * NVScaleLandscape(6) + 1,
                         qPrintable(QString("%1: %2 in %3").arg(name->text()).arg(used).arg(name->width())));
                const int unselected = selected == 0 ? 1 : 0;
                if (row != selected)
                    QCOMPARE(name->font().pixelSize(), menu->cellAt(unselected)->menuLabel()->font().pixelSize());
            }
        }
    }

    // A portrait tab's name, fitted to its line, sits on the tab art's beige (between its rims
    // at 3 and 52 design units of 55) with room beside it, at every size: the four-character
    // names too, which fill the line.
    void portraitTabNamesSitInsideTheTabsRims_data() { tabNamesKeepClearOfTheTabsSides_data(); }
    void portraitTabNamesSitInsideTheTabsRims()
    {
        QFETCH(QSize, screen);
        WindowFixture f;
        Screen::main().setSize(screen.transposed());
        NVPropsGiftWindow *window = f.open({"2", "3", "5"});
        NVPorGiftsMenuView *strip = qobject_cast<NVJHPorPropsGiftsView *>(window)->propsMenuView();
        QVERIFY(TestSupport::waitFor([&] { return strip->cellAt(2) != nullptr; }));
        const QStringList names{"限时礼包", "在线福利", "周卡"};
        for (int row = 0; row < 3; ++row) {
            NVJHMenuItem item = strip->cellAt(row)->itemCell();
            item.menu_name = names.at(row);
            strip->cellAt(row)->bindDta(item, IndexPath{0, row});
            Label *name = strip->cellAt(row)->menuLabel();
            const int used = name->sizeThatFits(QSize()).width();
            const double left = name->x() + (name->width() - used) / 2.0;
            const double room = NVScalePortrait(3 + 2); // the rim, and the margin inside it
            QVERIFY2(left >= room - 1 && left + used <= NVScalePortrait(55) - room + 1,
                     qPrintable(QString("%1: %2 wide from %3").arg(name->text()).arg(used).arg(left)));
        }
    }

    // Every tab of a window wears one art, the selected tab the selected form of it: the gift
    // window the menu art, the super-discount window the discount art, whatever the menu (the
    // discount art of menus 2, 4 and 7 among beige tabs read as several tabs selected).
    void tabsOfAWindowShareOneLook_data()
    {
        QTest::addColumn<QSize>("screen");
        QTest::addColumn<QString>("group");
        QTest::addColumn<QString>("art");
        QTest::addColumn<QString>("arrow"); // of menu 4's landscape tab
        QTest::newRow("gift, landscape") << QSize(1334, 750) << "1" << "NVFUNSDK.bundle/gifts/page_menu_"
                                         << "NVFUNSDK.bundle/gifts/page_menu_down";
        QTest::newRow("discount, landscape") << QSize(1334, 750) << "3" << "NVFUNSDK.bundle/gifts/page_discount_"
                                             << "NVFUNSDK.bundle/gifts/page_dis_down";
        QTest::newRow("gift, portrait") << QSize(750, 1334) << "1" << "NVFUNSDK.bundle/portrait/page_menu_" << "";
        QTest::newRow("discount, portrait") << QSize(750, 1334) << "3" << "NVFUNSDK.bundle/portrait/pagedis_menu_"
                                            << "";
    }
    void tabsOfAWindowShareOneLook()
    {
        QFETCH(QSize, screen);
        QFETCH(QString, group);
        QFETCH(QString, art);
        QFETCH(QString, arrow);
        WindowFixture f;
        Screen::main().setSize(screen);
        NVPropsGiftWindow *window = f.openGroup(group, {"2", "4", "7", "8"}, 0);
        QVERIFY(window);
        QStringList shown;
        QString shownArrow;
        QVERIFY(TestSupport::waitFor([&] {
            shown.clear();
            for (const NVPropsTabMenu::ShownTab &tab : window->menu()->shownTabs()) {
                const ImageView *bg = nullptr;
                if (const auto *cell = qobject_cast<const NVJHGiftMenuCell *>(tab.view)) {
                    bg = cell->bgImage();
                    if (tab.item.menu_id == "4")
                        shownArrow = cell->arrowImage();
                }
                else if (const auto *strip = qobject_cast<const NVPorGiftMenuCell *>(tab.view))
                    bg = strip->bgImage();
                shown << (bg ? bg->imageName() : QString());
            }
            return shown.size() == 4 && shown.count(art + "selected") == 1;
        }));
        QCOMPARE(shown, QStringList({art + "selected", art + "unselected", art + "unselected", art + "unselected"}));
        QCOMPARE(shownArrow, arrow);
        Screen::main().setSize(QSize(1334, 750));
    }

    void aLongTabColumnEndsClearOfThePanelsCorner()
    {
        WindowFixture f;
        const QStringList ids{"2", "3", "4", "5", "6", "7", "8", "9", "10"};
        NVPropsGiftWindow *window = f.open(ids);
        NVJHGiftsMenuController *menu = landscape(window)->propsMenuVC();
        TableView *column = menu->tableView();
        QVERIFY(TestSupport::waitFor([&] { return menu->cellAt(0) != nullptr; }));
        const QRect part = NVScaleFrame(true, 10, 80, 96, 295);
        QCOMPARE(column->x(), part.x());
        QCOMPARE(column->y(), part.y());
        QCOMPARE(column->width(), part.width());
        QCOMPARE(menu->cellAt(0)->height(), qRound(NVScaleLandscape(40)));
        // The column stops above the ornament in the panel's lower-left corner (34 above the
        // panel's foot). It shows whole tabs only, between two blank bands; a chevron in a band
        // tells of the tabs hidden past it, and no scroll bar shows.
        const QRect panel = landscape(window)->backBgView()->geometry();
        QVERIFY(column->geometry().bottom() < panel.bottom() - NVScaleLandscape(34));
        const QRect clip = column->contentClipRect().translated(column->pos());
        const auto inSight = [&](int row) {
            const QRect tab(menu->cellAt(row)->mapTo(window, QPoint(0, 0)), menu->cellAt(row)->size());
            return clip.contains(tab);
        };
        const auto chevrons = [&] { return TestSupport::shownEdgeCues(column); };
        QVERIFY(!column->showsScrollIndicator());
        QVERIFY(inSight(0) && inSight(5));
        QVERIFY(!menu->cellAt(6) || !inSight(6));
        QCOMPARE(chevrons(), QStringLiteral("foot"));
        QVERIFY(column->geometry().bottom() - clip.bottom() >= NVScaleLandscape(NVPropsTabBand::BandRoom));

        // The last tab scrolls into the column, clear of the corner, and takes a tap.
        column->setContentOffset(column->maximumContentOffset());
        column->layoutIfNeeded();
        QVERIFY(menu->cellAt(8) && inSight(8));
        QCOMPARE(chevrons(), QStringLiteral("top"));
        tap(menu->cellAt(8));
        QVERIFY(TestSupport::waitFor([&] { return window->lastMenu().menu_id == "10"; }));
        QCOMPARE(menu->selectedIndex(), 8);
    }

    void aTabLoadsItsMenuAndALateReplyForAnotherTabIsDropped()
    {
        WindowFixture f;
        NVPropsGiftWindow *window = f.open({"2", "8"});
        NVJHGiftsMenuController *menu = landscape(window)->propsMenuVC();

        // Menu 2's next reply is held back while the player moves on to menu 8.
        f.service.route("/newmenu/index", [&f](const FakeRequest &request) {
            const QString id = request.queryValue("menu_id");
            QJsonObject data = menuData(id, 0);
            if (id == "2")
                data["title"] = "迟到";
            const FakeReply reply = FakeReply::json(QJsonDocument(QJsonObject{{"code", "200"}, {"data", data}}));
            return id == "2" ? FakeReply::held(reply) : reply;
        });
        tap(menu->cellAt(0));
        QVERIFY(TestSupport::waitFor([&] { return f.service.heldCount() == 1; }));
        const int redlists = f.count("/boot/redlist");
        tap(menu->cellAt(1));
        QVERIFY(TestSupport::waitFor([&] { return window->lastMenu().menu_id == "8"; }));
        QVERIFY(f.count("/boot/redlist") > redlists);
        QCOMPARE(window->currentItem().menu_id, QString("8"));
        QCOMPARE(window->lastindex(), 0);

        f.service.releaseHeld();
        QVERIFY(TestSupport::waitFor([&] {
            const auto record = window->viewModel()->mDict().value("2");
            return record && record->title == "迟到";
        }));
        TestSupport::drainEvents();
        QCOMPARE(window->lastMenu().menu_id, QString("8"));
        QCOMPARE(window->content()->eventID(), QString("8"));

        // An order now is for the shown menu.
        paneEvent(window, 0, buy("G1"));
        QVERIFY(TestSupport::waitFor([&] { return f.core.orders.size() == 1; }));
        QCOMPARE(f.service.requestsTo("/neworder/index").first().formValue("menu_id"), QString("8"));
    }

    void anOrderGoesOutOnceAndReachesTheCoreAsJson()
    {
        WindowFixture f;
        NVPropsGiftWindow *window = f.open({"2"});
        for (int i = 0; i < 3; ++i)
            paneEvent(window, 0, buy("G7"));
        QVERIFY(TestSupport::waitFor([&] { return f.core.orders.size() == 1; }));
        QCOMPARE(f.count("/neworder/index"), 1);
        const FakeRequest request = f.service.requestsTo("/neworder/index").first();
        QCOMPARE(request.formValue("good_id"), QString("G7"));
        QCOMPARE(request.formValue("remarks"), QString("r-G7"));
        QCOMPARE(request.formValue("menu_id"), QString("2"));

        const QJsonObject order = QJsonDocument::fromJson(f.core.orders.first().toUtf8()).object();
        // The game's own role id, not the aggregation service's.
        QCOMPARE(order.value("role_id").toString(), QString("R300"));
        QCOMPARE(order, roleOrder("G7", "礼包G7", "30", "PO-G7", "RM-1"));
        QVERIFY(f.core.orders.first().contains('\n'));

        // Once answered and the pane bound again from the reload, the next buy goes out.
        QVERIFY(TestSupport::waitFor([&] { return !window->isOrdering(); }));
        paneEvent(window, 0, buy("G8"));
        QVERIFY(TestSupport::waitFor([&] { return f.core.orders.size() == 2; }));
        // A buy without a good starts no order; the next buy is the next request.
        QVERIFY(TestSupport::waitFor([&] { return !window->isOrdering(); }));
        paneEvent(window, 0, QVariantMap{{"title", "空"}});
        QVERIFY(!window->isOrdering());
        paneEvent(window, 0, buy("G9"));
        QVERIFY(TestSupport::waitFor([&] { return f.core.orders.size() == 3; }));
        QCOMPARE(f.count("/neworder/index"), 3);
        QCOMPARE(f.service.requestsTo("/neworder/index").last().formValue("good_id"), QString("G9"));
    }

    // With a fast order reply the pane still shows the pack as it was before the order: a
    // second buy waits until the window has bound it again from the reload it asks for.
    void aSecondBuyWaitsForThePaneBoundFromTheReload()
    {
        WindowFixture f;
        NVPropsGiftWindow *window = f.open({"2"});
        const int menus = f.count("/newmenu/index");
        paneEvent(window, 0, buy("G7"));
        QVERIFY(TestSupport::waitFor([&] { return f.core.orders.size() == 1; }));
        QVERIFY(window->isOrdering());
        paneEvent(window, 0, buy("G7"));
        QVERIFY(TestSupport::waitFor([&] { return f.count("/newmenu/index") == menus + 1; }));
        QCOMPARE(f.menuRequests().last(), QString("2"));
        QVERIFY(TestSupport::waitFor([&] { return !window->isOrdering(); }));
        paneEvent(window, 0, buy("G8"));
        QVERIFY(TestSupport::waitFor([&] { return f.core.orders.size() == 2; }));
        QCOMPARE(f.count("/neworder/index"), 2);
        QCOMPARE(f.service.requestsTo("/neworder/index").last().formValue("good_id"), QString("G8"));
    }

    // Menu replies overtake each other on a slow network. Only the reply to the last load frees
    // the next order: not one asked before the order went through that comes back after it,
    // not the pane drawn again from what the window had at a new scale.
    void onlyTheLastMenuLoadFreesTheNextOrder()
    {
        WindowFixture f;
        NVPropsGiftWindow *window = f.open({"2"});
        QVERIFY(TestSupport::waitForRequestsToEnd());
        f.holdMenus();
        window->refreshData();
        QVERIFY(TestSupport::waitFor([&] { return f.service.heldCount() == 1; }));
        paneEvent(window, 0, buy("G7"));
        QVERIFY(TestSupport::waitFor([&] { return f.core.orders.size() == 1; }));
        // The reload after the order.
        QVERIFY(TestSupport::waitFor([&] { return f.service.heldCount() == 2; }));

        const auto aBuyIsRefused = [&] {
            TestSupport::drainEvents();
            if (!window->isOrdering())
                return false;
            paneEvent(window, 0, buy("G8"));
            TestSupport::drainEvents();
            return f.count("/neworder/index") == 1;
        };
        // The refresh asked before the order comes back last.
        f.service.releaseHeldAt(0);
        QVERIFY(TestSupport::waitForRunningRequests(1));
        QVERIFY(aBuyIsRefused());

        // Drawn again at a new scale from what it had; its menu's selection loads again.
        Screen::main().setSize(QSize(1024, 576));
        f.time.advance(Cover::ResizeSettleMs);
        QVERIFY(TestSupport::waitFor([&] { return f.service.heldCount() == 2; }));
        QVERIFY(aBuyIsRefused());
        // The reload after the order, overtaken by the load of the redrawn window.
        f.service.releaseHeldAt(0);
        QVERIFY(TestSupport::waitForRunningRequests(1));
        QVERIFY(aBuyIsRefused());

        f.service.releaseHeld();
        QVERIFY(TestSupport::waitFor([&] { return !window->isOrdering(); }));
        paneEvent(window, 0, buy("G8"));
        QVERIFY(TestSupport::waitFor([&] { return f.core.orders.size() == 2; }));
        QCOMPARE(f.service.requestsTo("/neworder/index").last().formValue("good_id"), QString("G8"));
        // Its reload.
        QVERIFY(TestSupport::waitFor([&] { return f.service.heldCount() == 1; }));
        f.service.releaseHeld();
        QVERIFY(TestSupport::waitForRequestsToEnd());
    }

    // One order at a time for the player: a window opened again while the order of the one
    // closed is on its way sends nothing until that order is answered and it shows its menu anew.
    void aWindowOpenedAgainWaitsForTheOrderOfTheClosedOne()
    {
        WindowFixture f;
        f.service.route("/neworder/index", [](const FakeRequest &request) {
            return FakeReply::held(FakeReply::json(QJsonDocument(QJsonObject{
                {"code", "200"}, {"data", QJsonObject{{"order_id", "PO-" + request.formValue("good_id")}}}})));
        });
        NVPropsGiftWindow *first = f.open({"2"});
        paneEvent(first, 0, buy("G7"));
        QVERIFY(TestSupport::waitFor([&] { return f.service.heldCount() == 1; }));
        first->closeButton()->click();
        QVERIFY(TestSupport::waitFor([] { return NVPropsGiftWindow::openWindows().isEmpty(); }));

        NVPropsGiftWindow *again = f.open({"2"});
        QVERIFY(again && again->isOrdering());
        paneEvent(again, 0, buy("G8"));
        TestSupport::drainEvents();
        QCOMPARE(f.count("/neworder/index"), 1);

        f.service.releaseHeld();
        QVERIFY(TestSupport::waitFor([&] { return f.core.orders.size() == 1 && !again->isOrdering(); }));
        paneEvent(again, 0, buy("G8"));
        QVERIFY(TestSupport::waitFor([&] { return f.service.heldCount() == 1; }));
        QCOMPARE(f.service.requestsTo("/neworder/index").last().formValue("good_id"), QString("G8"));
        f.service.releaseHeld();
        QVERIFY(TestSupport::waitFor([&] { return f.core.orders.size() == 2; }));
    }

    // An order that went through leaves every other open window out of date until it shows
    // its menu anew: one whose reload fails sends nothing, while the window that shows its menu
    // as it is now orders again.
    void anotherWindowWhoseReloadFailedSendsNoOrder()
    {
        WindowFixture f;
        NVPropsGiftWindow *gift = f.open({"2"});
        NVPropsGiftWindow *discount = f.openGroup("3", {"9"}, 0);
        QVERIFY(gift && discount);
        QVERIFY(TestSupport::waitForRequestsToEnd());
        f.service.route("/newmenu/index", [](const FakeRequest &request) {
            const QString id = request.queryValue("menu_id");
            if (id == "9")
                return FakeReply::text("<html>502 Bad Gateway</html>", 502, "text/html");
            return FakeReply::json(QJsonDocument(QJsonObject{{"code", "200"}, {"data", menuData(id)}}));
        });
        QVERIFY(!discount->isOrdering());

        paneEvent(gift, 0, buy("G7"));
        QVERIFY(TestSupport::waitFor([&] { return f.core.orders.size() == 1 && !gift->isOrdering(); }));
        QVERIFY(TestSupport::waitForRequestsToEnd());
        QVERIFY(discount->isOrdering());
        paneEvent(discount, 0, buy("G8"));
        paneEvent(gift, 0, buy("G9"));
        QVERIFY(TestSupport::waitFor([&] { return f.core.orders.size() == 2; }));
        QCOMPARE(f.count("/neworder/index"), 2);
        QCOMPARE(f.service.requestsTo("/neworder/index").last().formValue("good_id"), QString("G9"));
        QVERIFY(TestSupport::waitForRequestsToEnd());
        QVERIFY(discount->isOrdering());
    }

    // Turned while an order is on its way: the window stays until the order is answered and
    // handed over once, then turns; its opener hears no close.
    void aTurnWaitsForTheOrderOnItsWay()
    {
        WindowFixture f;
        f.service.route("/neworder/index", [](const FakeRequest &request) {
            return FakeReply::held(FakeReply::json(QJsonDocument(QJsonObject{
                {"code", "200"},
                {"data", QJsonObject{{"order_id", "PO-" + request.formValue("good_id")}, {"remark", "RM-1"}}}})));
        });
        QPointer<NVPropsGiftWindow> window = f.open({"2"});
        QVERIFY(window && window->isLandscape());
        paneEvent(window, 0, buy("G7"));
        QVERIFY(TestSupport::waitFor([&] { return f.service.heldCount() == 1; }));

        Screen::main().setSize(Screen::main().bounds().size().transposed());
        f.time.advance(Cover::ResizeSettleMs);
        TestSupport::drainEvents();
        QCOMPARE(NVPropsGiftWindow::openWindows(), QList<NVPropsGiftWindow *>{window.data()});

        f.service.releaseHeld();
        QVERIFY(TestSupport::waitFor([&] {
            const QList<NVPropsGiftWindow *> open = NVPropsGiftWindow::openWindows();
            return open.size() == 1 && !open.first()->isLandscape();
        }));
        QCOMPARE(f.core.orders.size(), 1);
        QCOMPARE(f.count("/neworder/index"), 1);
        QVERIFY(f.closes.isEmpty());
        Screen::main().setSize(QSize(1334, 750));
    }

    void aPrivilegeBuyOrdersTheChosenTierOnlyInThePrivilegeMenus()
    {
        WindowFixture f;
        f.menus["3"] = menuData("3", 0, 2);
        NVPropsGiftWindow *window = f.open({"8", "3"});
        List tier;
        tier.ID = "302";
        tier.title = "黄金特权";
        tier.total_money = "68";
        paneEvent(window, 8, QVariantMap{{"8", QVariant::fromValue(tier)}});
        QVERIFY(!window->isOrdering());

        tap(landscape(window)->propsMenuVC()->cellAt(1));
        QVERIFY(TestSupport::waitFor([&] { return window->lastMenu().menu_id == "3"; }));
        paneEvent(window, 8, QVariantMap{{"3", QVariant::fromValue(tier)}});
        QVERIFY(TestSupport::waitFor([&] { return f.core.orders.size() == 1; }));
        // The one order sent is this one.
        QCOMPARE(f.count("/neworder/index"), 1);
        const FakeRequest request = f.service.requestsTo("/neworder/index").first();
        QCOMPARE(request.formValue("good_id"), QString("302"));
        QCOMPARE(request.formValue("remarks"), QString("302"));
        const QJsonObject order = QJsonDocument::fromJson(f.core.orders.first().toUtf8()).object();
        QCOMPARE(order.value("good_name").toString(), QString("黄金特权"));
        QCOMPARE(order.value("money").toString(), QString("68"));
    }

    void anOrderAnsweredAfterTheWindowClosedIsStillHandedOver()
    {
        WindowFixture f;
        NVPropsGiftWindow *window = f.open({"2"});
        f.service.route("/neworder/index", FakeReply::held(FakeReply::json(QJsonDocument(QJsonObject{
                                               {"code", "200"}, {"data", QJsonObject{{"order_id", "PO-9"}}}}))));
        paneEvent(window, 0, buy("G9"));
        QVERIFY(TestSupport::waitFor([&] { return f.service.heldCount() == 1; }));
        window->closeButton()->click();
        QVERIFY(TestSupport::waitFor([] { return NVPropsGiftWindow::openWindows().isEmpty(); }));
        TestSupport::drainEvents();
        f.service.releaseHeld();
        QVERIFY(TestSupport::waitFor([&] { return f.core.orders.size() == 1; }));
        const QJsonObject order = QJsonDocument::fromJson(f.core.orders.first().toUtf8()).object();
        QCOMPARE(order.value("game_order_sn").toString(), QString("PO-9"));
        QCOMPARE(order.value("remark").toString(), QString(""));
    }

    void countdownsStopWithTheirMenuAndWithEveryClose_data()
    {
        QTest::addColumn<qint64>("kind");
        QTest::addColumn<QString>("code");
        QTest::addColumn<QStringList>("left");
        // A close stops the window's own countdowns only; a logout stops all.
        const QStringList kept{"2-elsewhere", "LimitTimePopClose", "luck_time", "online_time_report", "shop_time_1"};
        QTest::newRow("close button") << qint64(-1) << "0" << kept;
        QTest::newRow("recharge") << qint64(9) << "1" << kept;
        QTest::newRow("logout") << qint64(-2) << "0" << QStringList();
    }
    void countdownsStopWithTheirMenuAndWithEveryClose()
    {
        QFETCH(qint64, kind);
        QFETCH(QString, code);
        QFETCH(QStringList, left);
        WindowFixture f;
        NVPropsGiftWindow *window = f.open({"2", "8"});
        QObject *pane = window->content()->view();
        const auto own = [pane](const QString &key) { return NVJHCountdown::scopedKey(key, pane); };
        for (const QString key : {"2-tier", "21-tier", "8-tier"})
            NVJHCountdown::shareInstance()->time(600, nullptr, nullptr, key, pane);
        // Not the window's: no owner, or none inside it.
        for (const QString key :
             {"2-elsewhere", "luck_time", "online_time_report", "shop_time_1", "LimitTimePopClose"})
            NVJHCountdown::shareInstance()->time(600, nullptr, nullptr, key);
        TestSupport::drainEvents();

        // Leaving menu 2 stops its countdowns when the request goes out; "21-" is another menu's.
        tap(landscape(window)->propsMenuVC()->cellAt(1));
        QVERIFY(TestSupport::waitFor([&] { return !liveCountdowns().contains(own("2-tier")); }));
        QStringList running{own("21-tier"), own("8-tier"), "2-elsewhere", "LimitTimePopClose", "luck_time",
                            "online_time_report", "shop_time_1"};
        running.sort();
        QCOMPARE(liveCountdowns(), running);

        if (kind == -1)
            tap(window->closeButton());
        else if (kind == -2)
            NVPropsSDK::sharedInstance()->props_logout();
        else
            paneEvent(window, kind);
        QCOMPARE(f.closes, QStringList({code}));
        QVERIFY(TestSupport::waitFor([&] { return liveCountdowns() == left; }));
        QVERIFY(TestSupport::waitFor([] { return NVPropsGiftWindow::openWindows().isEmpty(); }));
    }

    // The shown menu asked for again (as a redraw at a new scale asks for it) keeps its pane's
    // countdowns running while the reply is out: a reply that never comes left them blank.
    void reloadingTheShownMenuKeepsItsCountdowns()
    {
        WindowFixture f;
        NVPropsGiftWindow *window = f.open({"2", "8"});
        QObject *pane = window->content()->view();
        const QString run = NVJHCountdown::scopedKey("2-timeLimit", pane);
        NVJHCountdown::shareInstance()->time(600, nullptr, nullptr, "2-timeLimit", pane);
        f.holdMenus();
        window->refreshData();
        QVERIFY(TestSupport::waitFor([&] { return f.service.heldCount() == 1; }));
        TestSupport::drainEvents();
        QVERIFY(liveCountdowns().contains(run));
        const double left = NVJHCountdown::shareInstance()->timerDictionary().value(run);
        f.time.advance(3000);
        QVERIFY(NVJHCountdown::shareInstance()->timerDictionary().value(run) <= left - 3);
    }

    // The gift and super-discount windows share menus 2, 6 and 7: open at once, each counts its
    // own panes' runs; starting one's does not restart the other's, closing one leaves the other's.
    void twoWindowsOnTheSameMenusCountApart()
    {
        WindowFixture f;
        NVPropsGiftWindow *gifts = f.open({"2", "6"});
        NVPropsGiftWindow *discount = f.openGroup("3", {"2", "7"}, 0);
        QVERIFY(gifts && discount);
        QObject *giftPane = gifts->content()->view();
        QObject *discountPane = discount->content()->view();
        NVJHCountdown *countdown = NVJHCountdown::shareInstance();
        countdown->time(600, nullptr, nullptr, "2-timeLimit", giftPane);
        f.time.advance(5000);
        countdown->time(600, nullptr, nullptr, "2-timeLimit", discountPane);
        countdown->time(600, nullptr, nullptr, "6-timeLimit", giftPane);
        f.time.advance(1000);
        const QString giftRun = NVJHCountdown::scopedKey("2-timeLimit", giftPane);
        const QString discountRun = NVJHCountdown::scopedKey("2-timeLimit", discountPane);
        // Started 5 s apart, each run on its own.
        const double discountLeft = countdown->timerDictionary().value(discountRun);
        QCOMPARE(countdown->timerDictionary().value(giftRun), discountLeft - 5);

        // The gift window closed as the facade closes it: the discount window counts on.
        gifts->dissmiss();
        QVERIFY(!liveCountdowns().contains(giftRun));
        QVERIFY(!liveCountdowns().contains(NVJHCountdown::scopedKey("6-timeLimit", giftPane)));
        QVERIFY(liveCountdowns().contains(discountRun));
        f.time.advance(5000);
        QCOMPARE(countdown->timerDictionary().value(discountRun), discountLeft - 5);
        QVERIFY(!discount->isClosed());
        // Cancelled with its owner, a key stops in that window only.
        countdown->time(600, nullptr, nullptr, "7-x", discountPane);
        countdown->cancelTimer("7-x", discountPane);
        QVERIFY(!liveCountdowns().contains(NVJHCountdown::scopedKey("7-x", discountPane)));
    }

    void aRefreshReloadsNowAndRebindsTheMenuASecondLaterWhileOpen()
    {
        WindowFixture f;
        NVPropsGiftWindow *window = f.open({"2", "8"});
        const int menus = f.count("/newmenu/index");
        const int redlists = f.count("/boot/redlist");
        paneEvent(window, 1, "2");
        QVERIFY(TestSupport::waitFor([&] { return f.count("/newmenu/index") == menus + 1; }));
        f.time.advance(1000);
        QVERIFY(TestSupport::waitFor([&] { return f.count("/newmenu/index") == menus + 2; }));
        QVERIFY(TestSupport::waitFor([&] { return f.count("/boot/redlist") == redlists + 1; }));
        QCOMPARE(window->currentItem().menu_id, QString("2"));

        // Closed before the second is up: nothing more is asked for.
        paneEvent(window, 1, "2");
        QVERIFY(TestSupport::waitFor([&] { return f.count("/newmenu/index") == menus + 3; }));
        QPointer<NVPropsGiftWindow> closed(window);
        window->dissmiss();
        QVERIFY(TestSupport::waitFor([&] { return !closed; }));
        f.time.advance(2000);
        // A window opened now asks for its menu twice and its dots once; nothing else came before.
        QVERIFY(f.open({"8"}));
        QCOMPARE(f.count("/newmenu/index"), menus + 5);
        QCOMPARE(f.menuRequests().mid(menus + 3), QStringList({"8", "8"}));
        QCOMPARE(f.count("/boot/redlist"), redlists + 2);
    }

    void thePaySuccessNotificationReloadsTheShownMenu()
    {
        WindowFixture f;
        NVPropsGiftWindow *window = f.open({"2", "8"});
        tap(landscape(window)->propsMenuVC()->cellAt(1));
        QVERIFY(TestSupport::waitFor([&] { return window->lastMenu().menu_id == "8"; }));
        const int menus = f.count("/newmenu/index");
        NotificationCenter::defaultCenter().post("NVPROPSPAYSUCCESSNotification");
        QVERIFY(TestSupport::waitFor([&] { return f.count("/newmenu/index") == menus + 1; }));
        QCOMPARE(f.menuRequests().last(), QString("8"));

        QPointer<NVPropsGiftWindow> closed(window);
        window->dissmiss();
        QVERIFY(TestSupport::waitFor([&] { return !closed; }));
        NotificationCenter::defaultCenter().post("NVPROPSPAYSUCCESSNotification");
        // The next menu requests are the new window's own.
        QVERIFY(f.open({"2"}));
        QCOMPARE(f.count("/newmenu/index"), menus + 3);
        QCOMPARE(f.menuRequests().mid(menus + 1), QStringList({"2", "2"}));
    }

    void windowsAndTheirCoversFollowEveryResize_data()
    {
        QTest::addColumn<QString>("group");
        QTest::addColumn<QStringList>("ids");
        QTest::addColumn<QSize>("screen");
        // Screens a little longer than the canvas, so that the panel leaves room beside it.
        QTest::newRow("gift, landscape") << "1" << QStringList{"2", "8"} << QSize(1600, 750);
        QTest::newRow("mall, landscape") << "2" << QStringList{"11", "12"} << QSize(1600, 750);
        QTest::newRow("mall, portrait") << "2" << QStringList{"11", "12"} << QSize(750, 1500);
        QTest::newRow("super discount, portrait") << "3" << QStringList{"2", "4"} << QSize(750, 1500);
        QTest::newRow("gift, portrait") << "1" << QStringList{"2", "8"} << QSize(750, 1500);
    }
    void windowsAndTheirCoversFollowEveryResize()
    {
        QFETCH(QString, group);
        QFETCH(QStringList, ids);
        QFETCH(QSize, screen);
        WindowFixture f;
        Screen::main().setSize(screen);
        QWidget *host = NVPropsGiftWindow::hostView();
        int gameTaps = 0;
        std::unique_ptr<Button> game(new Button(host));
        game->setGeometry(host->rect());
        game->show();
        connect(game.get(), &Button::clicked, [&] { ++gameTaps; });
        NVPropsGiftWindow *window = f.openGroup(group, ids, 0);
        QVERIFY(window);
        QCOMPARE(window->isLandscape(), screen.width() > screen.height());
        const QString shown = window->lastMenu().menu_id;

        // Larger, smaller, and turned: the window takes the form of the screen, on the same tab,
        // its opener hearing no close.
        for (const QSize size : {screen * 1.5, screen * 0.94, screen.transposed()}) {
            const bool landscapeForm = size.width() > size.height();
            const QSize drawn = window->size();
            Screen::main().setSize(size);
            game->setGeometry(host->rect());
            QCOMPARE(host->size(), size);
            QCOMPARE(window->coverView()->geometry(), host->rect());
            const auto centred = [&] {
                return qAbs(window->geometry().center().x() - host->rect().center().x()) <= 1 &&
                       qAbs(window->geometry().center().y() - host->rect().center().y()) <= 1;
            };
            // Centred at once at the size it was drawn at; drawn again at the new scale once the size holds.
            QCOMPARE(window->size(), drawn);
            QVERIFY(centred());
            f.time.advance(200);
            TestSupport::drainEvents();
            QCOMPARE(NVPropsGiftWindow::openWindows(group).size(), 1);
            window = NVPropsGiftWindow::openWindows(group).first();
            QVERIFY(f.closes.isEmpty());
            const QSizeF canvas = landscapeForm ? QSizeF(667, 375) : QSizeF(375, 667);
            const QSize scaled = NVScaleFrame(landscapeForm, 0, 0, canvas.width(), canvas.height()).size();
            QVERIFY2(qAbs(window->width() - scaled.width()) <= 1 && qAbs(window->height() - scaled.height()) <= 1,
                     qPrintable(QStringLiteral("%1x%2").arg(window->width()).arg(window->height())));
            QVERIFY(centred());
            QVERIFY(host->rect().contains(window->geometry()));
            QVERIFY(window->closeButton() && window->closeButton()->isVisible());
            // Wholly on the screen, not clipped by its edge.
            const QRect close(window->closeButton()->mapTo(host, QPoint(0, 0)), window->closeButton()->size());
            QVERIFY2(host->rect().contains(close), qPrintable(QStringLiteral("close button at %1,%2")
                                                                   .arg(close.x()).arg(close.y())));
            QVERIFY(TestSupport::waitFor([&] { return window->content()->currentCell() != nullptr; }));
            QCOMPARE(window->lastMenu().menu_id, shown);
            QCOMPARE(window->isLandscape(), landscapeForm);
            int tapped = 0;
            // Beside the panel, on each edge where there is room.
            for (const QPoint edge : {QPoint(3, size.height() / 2), QPoint(size.width() - 4, size.height() / 2),
                                      QPoint(size.width() / 2, 3), QPoint(size.width() / 2, size.height() - 4)}) {
                if (!window->geometry().contains(edge)) {
                    TestSupport::tapAt(edge);
                    ++tapped;
                }
            }
            QVERIFY(tapped > 0);
            QCOMPARE(gameTaps, 0);
        }
        QVERIFY(!window->isClosed());
        Screen::main().setSize(QSize(1334, 750));
    }
};

H5HOST_TEST(GiftWindowTest)

#include "tst_giftwindow.moc"
