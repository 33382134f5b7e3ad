/*
 * Checks CollectionView and its flow layout: where items go, how few cells serve a long list, and
 * how selection, scrolling, reloads and accessibility behave. Items plays both data source and
 * delegate: it fills each TextCell with its "section-item" key and logs selections as text.
 * makeView() wires the two to a view and lays it out at once, so tests can read frames and cells
 * straight away. Tests with touches put the view in a Window and press at screen points. Timed
 * scrolling runs on a manual clock, and cleanup() resets the shared Animator and Screen.
 */
#include "Animator.h"
#include "Button.h"
#include "CollectionView.h"
#include "Label.h"
#include "Screen.h"
#include "TestRegistry.h"
#include "TestSupport.h"
#include "Window.h"

#include <QAccessible>
#include <QSignalSpy>
#include <QTest>

namespace {
// A cell with a label, which also records each call of selectedChanged(), so a test sees how often
// and in what order its look changed.
class TextCell : public CollectionViewCell
{
public:
    Label *label = new Label(this);
    QList<bool> selectionShown;
    TextCell() { label->setGeometry(0, 0, 40, 20); }

protected:
    void selectedChanged() override { selectionShown << isSelected(); }
};

// Items named "section-item"; sizes per item, or none for the layout's item size.
class Items : public QObject, public CollectionViewDataSource, public CollectionViewDelegate
{
public:
    // One entry per section, holding its number of items. Tests change it and then call
    // reloadData().
    QList<int> counts;
    // Looked up by row alone, so a size applies to that row in every section.
    QHash<int, QSizeF> sizes;
    QStringList events;

    static QString key(const IndexPath &p) { return QString("%1-%2").arg(p.section).arg(p.row); }
    int numberOfSections(CollectionView *) override { return int(counts.size()); }
    int numberOfItemsInSection(CollectionView *, int section) override { return counts.at(section); }
    CollectionViewCell *cellForItemAt(CollectionView *view, const IndexPath &p) override
    {
        // The cast holds because makeView() registers TextCell for "text". A dequeued cell may
        // have served another item before, so its text is set each time.
        auto *cell = static_cast<TextCell *>(view->dequeueReusableCell("text"));
        cell->label->setText(key(p));
        return cell;
    }
    // A row without an entry gives a default QSizeF, which is invalid (-1 by -1); that stands for
    // the layout's own item size.
    QSizeF sizeForItemAt(CollectionView *, const IndexPath &p) override { return sizes.value(p.row); }
    void didSelectItemAt(CollectionView *, const IndexPath &p) override { events << "select " + key(p); }
    void didDeselectItemAt(CollectionView *, const IndexPath &p) override { events << "deselect " + key(p); }
};

// When scrolling sideways the lines are columns, so lineSpacing is the gap between columns.
CollectionViewFlowLayout strip(QSizeF item, double lineSpacing)
{
    CollectionViewFlowLayout layout;
    layout.scrollDirection = CollectionViewFlowLayout::ScrollDirection::Horizontal;
    layout.itemSize = item;
    layout.minimumLineSpacing = lineSpacing;
    layout.minimumInteritemSpacing = 0;
    return layout;
}

CollectionView *makeView(QWidget *parent, Items *items, const CollectionViewFlowLayout &layout, const QRect &frame)
{
    auto *view = new CollectionView(layout, parent);
    view->setGeometry(frame);
    // Has to come before the layout below, which asks the data source for cells and so dequeues
    // "text".
    view->registerCell("text", [] { return new TextCell; });
    view->setDataSource(items);
    view->setDelegate(items);
    view->layoutIfNeeded();
    return view;
}

// Takes the row first so that the section can default to 0, while IndexPath takes the section
// first.
TextCell *cellAt(CollectionView *view, int row, int section = 0)
{
    return static_cast<TextCell *>(view->cellForItemAt({section, row}));
}

// mapTo() needs the widget to sit below the screen's widget, so this works for cells in a Window
// but not for views in a plain QWidget.
QPoint onScreen(QWidget *widget)
{
    return widget->mapTo(Screen::main().widget(), widget->rect().center());
}
} // namespace

class CollectionViewTest : public QObject
{
    Q_OBJECT
private slots:
    void cleanup()
    {
        // cleanup() runs after a failed test too, so a scroll still under way cannot reach the
        // next one.
        Animator::resetForTesting();
        Screen::resetForTesting();
    }

    void flowLayoutPlacesGridsAndStrips()
    {
        // A grid: three 90-wide items fit the 300 between the insets and spread over it; the
        // last line keeps their columns; a wide item gets a line of its own; sections stack.
        Items items;
        items.counts = {7, 2};
        CollectionViewFlowLayout grid;
        grid.itemSize = QSizeF(90, 50);
        grid.minimumInteritemSpacing = 10;
        grid.minimumLineSpacing = 5;
        grid.sectionInset = EdgeInsets{10, 10, 10, 10};
        QWidget screen;
        CollectionView *view = makeView(&screen, &items, grid, QRect(0, 0, 320, 200));
        QCOMPARE(view->frameForItem({0, 0}), QRectF(10, 10, 90, 50));
        // Three items take 270 of the 300, and the 30 left over make two gaps of 15. The columns
        // start at 10, 115 and 220.
        QCOMPARE(view->frameForItem({0, 2}), QRectF(220, 10, 90, 50));
        QCOMPARE(view->frameForItem({0, 4}), QRectF(115, 65, 90, 50));
        // Item 6 is alone on the third line, at 10 + 2 * (50 + 5) = 120.
        QCOMPARE(view->frameForItem({0, 6}), QRectF(10, 120, 90, 50));
        // Section 0 is 10 + 3 * 50 + 2 * 5 + 10 = 180 high, so the next one's items start at 190.
        // The gap is the minimum of 10, not the 15 of the grid above, giving x = 10 + 90 + 10.
        QCOMPARE(view->frameForItem({1, 1}), QRectF(110, 190, 90, 50)); // a lone line keeps the least spacing
        QCOMPARE(view->contentSize(), QSizeF(320, 250));
        QCOMPARE(view->indexPathForItemAt(QPointF(150, 90)), (IndexPath{0, 4}));
        // Column 0 ends at 100 and column 1 starts at 115, so 107 belongs to no item.
        QVERIFY(!view->indexPathForItemAt(QPointF(107, 90)).isValid()); // the gap between items

        // A narrower view breaks the lines again: two to a line, a smaller item centred on its line.
        items.sizes = {{1, QSizeF(90, 30)}};
        // Qt holds back the resize event of a hidden widget until it is shown, so the screen is
        // shown before the view is resized.
        screen.show();
        view->resize(250, 200);
        // Of the 230 between the insets two items take 180, and the one gap gets the other 50: x =
        // 10 + 90 + 50. The item is 30 high on a line of 50, so it moves down by 10.
        QCOMPARE(view->frameForItem({0, 1}), QRectF(150, 20, 90, 30));
        QCOMPARE(view->frameForItem({0, 2}), QRectF(10, 65, 90, 50));

        // A section of one line that has no room for another item spreads over it like any
        // full line, so the row stands centred in the grid.
        Items row;
        row.counts = {3};
        CollectionView *lone = makeView(&screen, &row, grid, QRect(0, 0, 320, 200));
        // Three items with the least spacing need 290 of the 300, so a fourth cannot fit and the
        // line counts as full. It gets gaps of 15, unlike the two-item section above.
        QCOMPARE(lone->frameForItem({0, 1}), QRectF(115, 10, 90, 50));
        QCOMPARE(lone->frameForItem({0, 2}), QRectF(220, 10, 90, 50));

        // Two items drawn to fill the line exactly, in a view whose rounded edges made it a
        // fraction of a pixel narrower: they stay side by side.
        Items pair;
        pair.counts = {2};
        CollectionViewFlowLayout halves;
        halves.itemSize = QSizeF(238.08, 100);
        halves.minimumInteritemSpacing = 0;
        halves.minimumLineSpacing = 0;
        CollectionView *halved = makeView(&screen, &pair, halves, QRect(0, 0, 476, 200));
        // Two items of 238.08 need 476.16, which is 0.16 more than the view has. Without a
        // tolerance the second would wrap and the content would be 200 high.
        QCOMPARE(halved->frameForItem({0, 1}).top(), 0.0);
        QCOMPARE(halved->contentSize().height(), 100.0);

        // A strip of tabs: one item to a column, columns 2 apart, scrolling sideways.
        Items tabs;
        tabs.counts = {5};
        CollectionView *bar = makeView(&screen, &tabs, strip(QSizeF(96, 41), 2), QRect(0, 0, 309, 41));
        QCOMPARE(bar->contentSize(), QSizeF(5 * 96 + 4 * 2, 41));
        QCOMPARE(bar->frameForItem({0, 3}), QRectF(294, 0, 96, 41));
        QCOMPARE(bar->maximumContentOffset(), QPointF(488 - 309, 0));
        // Item 3 starts at 3 * 98 = 294, inside the 309, and item 4 at 392, outside it.
        QCOMPARE(bar->indexPathsForVisibleItems().size(), 4);
    }

    void cellsStayFewOverALongScrollEitherWay_data()
    {
        QTest::addColumn<bool>("horizontal");
        QTest::newRow("grid") << false;
        QTest::newRow("strip") << true;
    }

    void cellsStayFewOverALongScrollEitherWay()
    {
        QFETCH(bool, horizontal);
        Items items;
        items.counts = {100000};
        CollectionViewFlowLayout layout = horizontal ? strip(QSizeF(50, 40), 2) : CollectionViewFlowLayout{};
        layout.itemSize = QSizeF(50, 40);
        layout.minimumInteritemSpacing = 0;
        layout.minimumLineSpacing = 2;
        QWidget screen;
        // Four items across the grid's width, two down the strip's height.
        CollectionView *view = makeView(&screen, &items, layout, horizontal ? QRect(0, 0, 330, 80) : QRect(0, 0, 200, 330));
        const int inSight = view->visibleCells().size();
        // The grid has a line every 42, so 330 shows 8 of them, the last in part, with 4 items
        // each. The strip has a column every 52, so 7 show, with 2 items each.
        QCOMPARE(inSight, horizontal ? 2 * 7 : 4 * 8);
        const auto along = [&](double d) { return horizontal ? QPointF(d, 0) : QPointF(0, d); };
        const double end = horizontal ? view->maximumContentOffset().x() : view->maximumContentOffset().y();
        // Each step is longer than the view's 330, so no item stays in sight from one offset to
        // the next and every cell has to be used again.
        for (double d = 0; d < end; d += 613)
            view->setContentOffset(along(d));
        view->setContentOffset(view->maximumContentOffset());
        // One more line or column than at the start is allowed, because an offset that cuts the
        // first item can bring a ninth line or an eighth column into sight.
        QVERIFY(view->createdCellCount() <= inSight + (horizontal ? 2 : 4));
        const QList<IndexPath> paths = view->indexPathsForVisibleItems();
        QCOMPARE(paths.last(), (IndexPath{0, 99999}));
        // A reused cell has to carry the text and the place of its present item, not those of an
        // earlier one.
        for (const IndexPath &p : paths) {
            QCOMPARE(cellAt(view, p.row)->label->text(), Items::key(p));
            QCOMPARE(QRectF(cellAt(view, p.row)->geometry()), view->frameForItem(p));
        }
    }

    void tapsSelectOneItemAndTellTheDelegate()
    {
        TestSupport::ManualClockScope time;
        Items items;
        items.counts = {6};
        auto *window = new Window;
        CollectionView *view = makeView(window, &items, strip(QSizeF(55, 36), 2), QRect(20, 40, 200, 36));
        window->makeKeyAndVisible();
        TextCell *first = cellAt(view, 0);
        TextCell *second = cellAt(view, 1);

        TestSupport::tapAt(onScreen(first));
        TestSupport::tapAt(onScreen(second));
        TestSupport::tapAt(onScreen(second));
        // The old item is deselected before the new one is selected. Tapping the selected item
        // again reports it once more, without a deselect.
        QCOMPARE(items.events, (QStringList{"select 0-0", "deselect 0-0", "select 0-1", "select 0-1"}));
        QCOMPARE(first->selectionShown, (QList<bool>{true, false}));
        QVERIFY(second->isSelected() && !second->isHighlighted());
        QCOMPARE(view->indexPathForSelectedItem(), (IndexPath{0, 1}));

        // A drag scrolls without selecting; a selection made in code tells nobody.
        items.events.clear();
        const QPoint start = onScreen(cellAt(view, 2));
        TestSupport::pressAt(start);
        TestSupport::moveTo(start - QPoint(40, 0));
        TestSupport::releaseAt(start - QPoint(40, 0));
        view->selectItem({0, 2});
        QVERIFY(items.events.isEmpty());
        QVERIFY(cellAt(view, 2)->isSelected() && !second->isSelected());
        // The content follows the finger by the full 40, with nothing lost to recognising the
        // drag.
        QCOMPARE(view->contentOffset().x(), 40.0);

        // The selection scrolled out of sight and back shows on its new cell.
        view->setContentOffset(view->maximumContentOffset());
        view->setContentOffset(QPointF());
        QVERIFY(cellAt(view, 2)->isSelected());
        // Items start every 57: item 3 at 171 is inside the 200 and item 4 at 228 is not. Four
        // cells are in sight, and one less is the last row.
        QCOMPARE(view->visibleCells().size() - 1, 3); // items 0 to 3 share the 200 in sight
    }

    void scrollsAnItemToTheCentreOnTheClock_data()
    {
        QTest::addColumn<int>("count");
        QTest::addColumn<int>("item");
        // Centring puts the item's middle at half the view's width: item 5 starts at 5 * 98 = 490,
        // its middle is 48 further, and 154.5 is half of 309. That gives 383.5.
        QTest::addColumn<double>("offset");
        // 96-wide tabs 2 apart in a 309-wide strip; the offset stops at the content's ends.
        QTest::newRow("middle") << 10 << 5 << 5 * 98 + 48 - 154.5;
        // The centre would need 3 * 98 + 48 - 154.5 = 187.5, but the content of 488 allows no more
        // than 179.
        QTest::newRow("near the end") << 5 << 3 << 488.0 - 309;
        // The centre would need 98 + 48 - 154.5 = -8.5, so the offset stays at 0.
        QTest::newRow("near the start") << 5 << 1 << 0.0;
    }

    void scrollsAnItemToTheCentreOnTheClock()
    {
        QFETCH(int, count);
        QFETCH(int, item);
        QFETCH(double, offset);
        TestSupport::ManualClockScope time;
        Items items;
        items.counts = {count};
        QWidget screen;
        CollectionView *view = makeView(&screen, &items, strip(QSizeF(96, 41), 2), QRect(0, 0, 309, 41));
        // A start that is no row's target, so each row has a distance to scroll.
        view->setContentOffset(QPointF(50, 0));
        QSignalSpy ended(view, &ScrollView::didEndScrollingAnimation);
        view->selectItem({0, item}, true, CollectionView::CenteredHorizontally);
        // With animation the offset does not move until the clock does.
        QCOMPARE(view->contentOffset(), QPointF(50, 0));
        time.advance(ScrollView::ScrollAnimationMs / 2);
        QVERIFY(view->contentOffset().x() != 50 || offset == 50);
        // One and a half durations in all, past the end, where the signal must have come exactly
        // once.
        time.advance(ScrollView::ScrollAnimationMs);
        QCOMPARE(view->contentOffset(), QPointF(offset, 0));
        QCOMPARE(ended.size(), 1);
        QVERIFY(cellAt(view, item)->isSelected());
    }

    void reloadAsksAgainAndKeepsTheOffsetInside()
    {
        Items items;
        items.counts = {40};
        QWidget screen;
        CollectionView *view = makeView(&screen, &items, strip(QSizeF(50, 40), 0), QRect(0, 0, 200, 40));
        view->selectItem({0, 39}, false, CollectionView::Right);
        // The right edge of the last item meets that of the view: 2000 - 200 = 1800.
        QCOMPARE(view->contentOffset().x(), 40 * 50.0 - 200);
        const int created = view->createdCellCount();

        items.counts = {6};
        view->reloadData();
        QCOMPARE(view->contentOffset().x(), 40 * 50.0 - 200); // not before the layout runs
        TestSupport::drainEvents();
        // Six items are 300 wide, so the old offset of 1800 is pulled back to 300 - 200 = 100.
        // Item 39 is gone, and the selection with it.
        QCOMPARE(view->contentOffset().x(), 100.0);
        QVERIFY(!view->indexPathForSelectedItem().isValid());
        QCOMPARE(view->indexPathsForVisibleItems().last(), (IndexPath{0, 5}));
        // The reload made do with the cells that existed already.
        QCOMPARE(view->createdCellCount(), created);

        // Selecting right after a reload sees the new items.
        items.counts = {3, 3};
        view->reloadData();
        // No layout has run since the reload, and this path exists just in the new counts, so the
        // selection has to take the reload into account first.
        view->selectItem({1, 2});
        QCOMPARE(view->indexPathForSelectedItem(), (IndexPath{1, 2}));
    }

    // A reload while a finger is on an item: the drag goes on.
    void aReloadUnderTheFingerKeepsItsTouch()
    {
        TestSupport::ManualClockScope time;
        Items items;
        items.counts = {40};
        auto *window = new Window;
        CollectionView *view = makeView(window, &items, strip(QSizeF(50, 40), 0), QRect(100, 100, 200, 40));
        window->makeKeyAndVisible();
        const QPoint start = onScreen(cellAt(view, 2));
        TestSupport::pressAt(start);
        view->reloadData();
        // Forces the layout now, while the finger is still down, so that the cell under it goes
        // through the reload in the middle of the touch.
        view->layoutIfNeeded();
        // Four moves of 15, 10 ms apart, add up to the 60 that the offset has to show.
        for (int i = 1; i <= 4; ++i) {
            time.advance(10);
            TestSupport::moveTo(start - QPoint(15 * i, 0));
        }
        TestSupport::releaseAt(start - QPoint(60, 0));
        QCOMPARE(view->contentOffset(), QPointF(60, 0));
        QVERIFY(items.events.isEmpty());
        // A cell kept for the sake of the touch must not end up hidden among the visible ones.
        for (CollectionViewCell *cell : view->visibleCells())
            QVERIFY(cell->isVisible());
    }

    void cellsAreSelectableListItemsNamedByTheirText()
    {
        Items items;
        items.counts = {3};
        QWidget screen;
        CollectionView *view = makeView(&screen, &items, strip(QSizeF(50, 40), 0), QRect(0, 0, 200, 40));
        screen.show();
        view->selectItem({0, 1});
        QAccessibleInterface *list = QAccessible::queryAccessibleInterface(view);
        QCOMPARE(list->role(), QAccessible::List);
        QAccessibleInterface *cell = QAccessible::queryAccessibleInterface(cellAt(view, 1));
        QCOMPARE(cell->role(), QAccessible::ListItem);
        // Nobody named the cell, so its name comes from the text of its label. Further down a name
        // set by the owner takes precedence over that text.
        QCOMPARE(cell->text(QAccessible::Name), QString("0-1"));
        QVERIFY(cell->state().selectable && cell->state().selected);
        QVERIFY(!QAccessible::queryAccessibleInterface(cellAt(view, 0))->state().selected);
        cellAt(view, 0)->setAccessibleName("第一");
        QCOMPARE(QAccessible::queryAccessibleInterface(cellAt(view, 0))->text(QAccessible::Name), QString("第一"));
    }
};

H5HOST_TEST(CollectionViewTest)

#include "tst_collectionview.moc"
