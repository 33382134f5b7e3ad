/*
 * Checks that TabCheck notices when a props window's menu and pane disagree, or when the selected
 * tab is out of sight. Each test opens a window through the fixture, requires that there are no
 * findings yet, then disturbs one side only, by binding another pane or scrolling the menu, and
 * expects exactly one finding. The empty result beforehand ties the finding to that disturbance.
 */
#include "WindowFixture.h"

#include "CollectionView.h"
#include "NVJHGiftsMenuController.h"
#include "NVJHMenuSubView.h"
#include "NVJHPropsGiftsView.h"
#include "NVPorMenuStrip.h"
#include "NVPropsContentController.h"
#include "NVPropsGiftWindow.h"
#include "NVPropsTabMenu.h"
#include "Screen.h"
#include "TabCheck.h"
#include "ScrollView.h"
#include "TestRegistry.h"

#include <QTest>

namespace {

const QStringList kMall{"11", "12", "13", "14", "15"};

// Covers the whole main screen, not one window, so whatever else is open there counts too.
// Comparing the full list makes a surplus finding fail the test as well.
QStringList findings()
{
    QStringList found;
    for (const LayoutCheck::Finding &finding : TabCheck::check(Screen::main().widget()))
        found << finding.text();
    return found;
}

// The screen in portrait until the test ends, then in landscape again as the other tests expect it.
struct PortraitScope {
    PortraitScope() { Screen::main().setSize(QSize(750, 1334)); }
    ~PortraitScope() { Screen::main().setSize(QSize(1334, 750)); }
};

} // namespace

class TabCheckTest : public QObject
{
    Q_OBJECT
private slots:
    void aSelectedTabOfAnotherMenuThanThePaneIsFound()
    {
        WindowFixture f;
        NVPropsGiftWindow *window = f.openGroup("2", kMall, 2);
        QVERIFY(window);
        QCOMPARE(findings(), QStringList());

        // Only the pane moves to 14. The menu stays at index 2 of kMall, which is "13", so the two
        // differ.
        window->content()->bindViewWithEvent("14", window->content()->data());
        QCOMPARE(findings(), QStringList("tab: selected \"13号菜单\" shows pane of \"14号菜单\""));
    }

    void theSelectedTabOutsideItsStripIsFound()
    {
        // Made before the portrait scope and so destroyed after it: the screen turns back while
        // the fixture still lives.
        WindowFixture f;
        PortraitScope portrait;
        // A window opened at a tab shows it; the strip scrolled back to its start leaves it out.
        NVPropsGiftWindow *window = f.openGroup("2", kMall, 4);
        QVERIFY(window);
        QCOMPARE(findings(), QStringList());

        auto *strip = qobject_cast<CollectionView *>(window->menu()->view());
        QVERIFY(strip);
        strip->scrollToItem(IndexPath{0, 0}, CollectionView::Left, false);
        QCOMPARE(findings(), QStringList("tab: selected \"15号菜单\" out of sight"));
    }

    void theSelectedTabFarDownItsColumnIsFound()
    {
        WindowFixture f;
        QStringList ids;
        // Twelve ids, 2 to 13, so index 11 below is the last, "13".
        for (int id = 2; id <= 13; ++id)
            ids << QString::number(id);
        NVPropsGiftWindow *window = f.open(ids);
        QVERIFY(window);
        window->menu()->bindMeniWithArray(menuItems(ids), 11);
        // Without this wait the next check could still see the tab shown before.
        QVERIFY(TestSupport::waitFor([&] { return window->lastMenu().menu_id == "13"; }));
        QVERIFY(findings().isEmpty());
        // Dragged back to its top, past the tabs that have views: only the menu knows it is selected.
        auto *column = qobject_cast<ScrollView *>(window->menu()->view());
        QVERIFY(column);
        column->setContentOffset(column->minimumContentOffset());
        QCOMPARE(findings(), QStringList("tab: selected \"13号菜单\" out of sight"));
    }

    void anOpenTierMenuMarksTheTierThePaneShows()
    {
        WindowFixture f;
        f.menus["3"] = menuData("3", 0, 3);
        auto *window = qobject_cast<NVJHPropsGiftsView *>(f.open({"3", "4"}));
        QVERIFY(window);
        // The selected tab tapped again opens its tiers.
        tap(window->propsMenuVC()->cellAt(0));
        QVERIFY(TestSupport::waitFor([&] {
            return window->subMenuView()->isVisibleTo(window) && window->subMenuView()->selectedRow() == 0;
        }));
        QCOMPARE(findings(), QStringList());

        // Tiers count from 0 here, so 1 is the second; the menu's row stays at 0.
        window->content()->bindViewWithEvent("3", window->content()->data(), 1);
        QCOMPARE(findings(), QStringList("tab: selected tier \"第1档\" shows tier \"第2档\""));
    }
};

H5HOST_TEST(TabCheckTest)
#include "tst_tabcheck.moc"
