/*
 * Checks two mall menus against a stubbed backend: a landscape tab column driven by a controller
 * and a portrait tab strip hosted in a collection view. Both are bound to the same five menus with
 * a starting index, and both report a selection through a callback that the tests record as
 * "id@index". Binding reports only after the event loop has turned, so the tests wait for it,
 * whereas a tap is checked straight away. Geometry is compared through the same scaling helpers
 * used for layout, so expectations follow the screen size.
 */
#include "WindowFixture.h"

#include "CollectionView.h"
#include "ImageView.h"
#include "Label.h"
#include "NVJHPropsMenuCell.h"
#include "NVJHPropsMenuController.h"
#include "NVPorMallMenuCell.h"
#include "NVPorMallMenuView.h"
#include "NVPropsStyle.h"
#include "NVScale.h"
#include "Screen.h"
#include "TableView.h"
#include "TestRegistry.h"
#include "Window.h"

#include <QTest>

#include <cmath>

namespace {
// Order matters: the tests address tabs by position, so index 2 is "13" and index 3 is "14".
const QStringList kMall{"11", "12", "13", "14", "15"};
}

// The mall's tab column and tab strip: the selection after a binding, the tab art and the red dots.
class MallMenusTest : public QObject
{
    Q_OBJECT
private slots:
    void theColumnSelectsOnTheNextTurnAndStepsItsArtAlongTheCurve()
    {
        WindowFixture f;
        // Three cases for the dot: "13" has a positive status, "14" an explicit zero, and "15" no
        // entry.
        f.redStatus = {{"13", 2}, {"14", 0}};
        NVJHPropsMenuController menu;
        // Qt hides a widget when its parent changes, so show() has to come after this.
        menu.tableView()->setParent(Window::applicationWindow());
        menu.tableView()->setGeometry(NVScaleFrame(true, 10, 40, 75, 300));
        menu.tableView()->show();
        QStringList selections;
        menu.setCellMenuSelectedBlock(
            [&](const NVJHMenuItem &item, int index) { selections << item.menu_id + "@" + QString::number(index); });
        menu.bindMeniWithArray(menuItems(kMall), 2);
        // Still empty right after binding: the callback must not run inside the bind call.
        QVERIFY(selections.isEmpty());
        QVERIFY(TestSupport::waitFor([&] { return f.count("/boot/redlist") == 1; }));
        QVERIFY(TestSupport::waitFor([&] { return !selections.isEmpty(); }));
        QCOMPARE(selections, QStringList({"13@2"}));
        // The request being counted does not mean its reply was applied. The dot checks below need
        // both entries, including the zero one.
        QVERIFY(TestSupport::waitFor([&] { return menu.listArray().size() == 2; }));

        QList<int> shifts;
        for (int row = 0; row < 5; ++row) {
            NVJHPropsMenuCell *tab = menu.cellAt(row);
            QVERIFY(tab);
            shifts << tab->bgImage()->x();
            QCOMPARE(tab->menuLabel()->x(), 0);
        }
        QList<int> expected;
        // Offsets in design units for rows 0 to 4, scaled before comparing because x() is in whole
        // pixels. Only the art moves; the label stays at 0.
        for (double shift : {0.0, 0.0, 1.0, 3.0, 5.0})
            expected << NVScaleFrame(true, shift, 0, 75, 52).x();
        QCOMPARE(shifts, expected);
        QCOMPARE(menu.cellAt(2)->bgImage()->imageName(), QString("NVFUNSDK.bundle/mall/page_menu_selected"));
        QCOMPARE(menu.cellAt(2)->menuLabel()->textColor(), NVPropsStyle::SelectedMallTab);
        QCOMPARE(menu.cellAt(0)->bgImage()->imageName(), QString("NVFUNSDK.bundle/mall/page_menu_unselected"));
        QVERIFY(!menu.cellAt(2)->hintImage()->isHidden());
        QVERIFY(menu.cellAt(3)->hintImage()->isHidden());
        QVERIFY(menu.cellAt(4)->hintImage()->isHidden());
    }

    void theStripScrollsATappedTabToTheMiddle()
    {
        WindowFixture f;
        Screen::main().setSize(QSize(750, 1334));
        NVPorMallMenuView strip;
        CollectionViewFlowLayout layout;
        layout.scrollDirection = CollectionViewFlowLayout::ScrollDirection::Horizontal;
        layout.itemSize = QSizeF(NVScalePortrait(96), NVScalePortrait(41));
        layout.minimumLineSpacing = 2;
        layout.minimumInteritemSpacing = 0;
        auto *collection = new CollectionView(layout, Window::applicationWindow());
        collection->registerCell("NVPorMallMenuCell", [] { return new NVPorMallMenuCell; });
        strip.setCollectionView(collection);
        collection->setGeometry(NVScaleFrame(false, 36, 77, 309, 41));
        collection->show();
        QStringList selections;
        strip.setCellMenuSelectedBlock(
            [&](const NVJHMenuItem &item, int index) { selections << item.menu_id + "@" + QString::number(index); });
        strip.bindMeniWithArray(menuItems(kMall), 0);
        QVERIFY(TestSupport::waitFor([&] { return selections.size() == 1; }));
        // Tab 0 is selected here, so its name sits at 0; the same label is read again once the
        // selection has left it.
        QCOMPARE(strip.cellAt(0)->menuLabel()->y(), NVScaleFrame(false, 0, 0, 96, 38).y());

        NVPorMenuTabCell *fourth = strip.cellAt(3);
        QVERIFY(fourth);
        // The fourth tab starts roughly 3 × 98 = 294 units into a strip 309 wide, so its centre
        // would be out of reach. Tapping 4 pixels in hits the part that shows.
        TestSupport::tapAt(fourth->mapTo(Screen::main().widget(), QPoint(4, fourth->height() / 2)));
        QCOMPARE(selections.last(), QString("14@3"));
        QCOMPARE(strip.cellAt(3)->bgImage()->imageName(), QString("NVFUNSDK.bundle/portrait/pagemall_menu_selected"));
        QCOMPARE(strip.cellAt(0)->bgImage()->imageName(), QString("NVFUNSDK.bundle/portrait/pagemall_menu_unselected"));
        // The unselected name sits 2 units lower.
        QCOMPARE(strip.cellAt(0)->menuLabel()->y(), NVScaleFrame(false, 0, 2, 96, 38).y());
        // Runs the fixture's clock on so the scroll has finished before the offset is read.
        f.time.advance(1000);
        // As far towards the middle as the strip's content allows, starting on a whole tab
        // after the band at its start.
        const double pitch = layout.itemSize.width() + layout.minimumLineSpacing;
        // The offset that would centre the tab exactly: in design units about 342 − 154.5 = 187.5.
        // With a least offset of 0 and a pitch of 98 that is 1.91 tabs, rounded to 2, or 196,
        // unless the largest offset is smaller.
        const double wanted = collection->frameForItem(IndexPath{0, 3}).center().x() - collection->width() / 2.0;
        const double least = collection->minimumContentOffset().x();
        const double most = collection->maximumContentOffset().x();
        // Guards the case itself: for the first tab this would be negative, and no scroll would be
        // needed.
        QVERIFY(wanted > 0);
        QVERIFY(qAbs(collection->contentOffset().x() - qMin(least + std::round((wanted - least) / pitch) * pitch, most)) <= 1);
        // The strip shows whole tabs only.
        const QRectF shown = QRectF(collection->contentClipRect()).translated(collection->contentOffset());
        for (int item = 0; item < collection->numberOfItemsInSection(0); ++item) {
            const QRectF tab = collection->frameForItem(IndexPath{0, item});
            // Each tab must be either outside the clip or wholly inside it. Narrowing the tab and
            // widening the clip by one pixel a side keeps rounding at the edges from failing the
            // check.
            QVERIFY2(!shown.intersects(tab.adjusted(1, 0, -1, 0)) || shown.adjusted(-1, 0, 1, 0).contains(tab),
                     qPrintable(QString::number(item)));
        }
        // The screen object is shared, so the portrait size set above is swapped back to
        // landscape.
        Screen::main().setSize(QSize(1334, 750));
    }
};

H5HOST_TEST(MallMenusTest)

#include "tst_mallmenus.moc"
