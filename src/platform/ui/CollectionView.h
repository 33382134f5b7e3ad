#pragma once

#include "CollectionViewCell.h"
#include "CollectionViewDataSource.h"
#include "CollectionViewDelegate.h"
#include "CollectionViewFlowLayout.h"
#include "DelegateRef.h"
#include "IndexPath.h"
#include "ReusePool.h"
#include "ScrollView.h"
#include "SectionIndex.h"
#include "VisibleCells.h"

#include <QList>
#include <functional>
#include <vector>

// Items in sections on a scroll view, placed by a flow layout: a vertical grid or a
// horizontal strip. Only the items of the lines in sight have cells; cells that leave are
// pooled by reuse identifier. Item frames are worked out on reload and when the view's
// width (grid) or height (strip) changes, and the lines in sight are found by halving.
// reloadData() only marks the layout as needed; it runs on the main queue or at once in
// layoutIfNeeded(), and selecting or scrolling to an item runs it first. A tap on an item
// (not on a button inside it) selects it, one item at a time, like a table's rows.
class CollectionView : public ScrollView
{
    Q_OBJECT
public:
    // Where scrollToItem() puts the item; a vertical and a horizontal value may be combined.
    enum ScrollPosition {
        None = 0,
        Top = 1,
        CenteredVertically = 2,
        Bottom = 4,
        Left = 8,
        CenteredHorizontally = 16,
        Right = 32,
    };

    explicit CollectionView(const CollectionViewFlowLayout &layout = {}, QWidget *parent = nullptr);
    explicit CollectionView(QWidget *parent) : CollectionView(CollectionViewFlowLayout{}, parent) {}
    ~CollectionView() override;

    void setCollectionViewLayout(const CollectionViewFlowLayout &layout);
    const CollectionViewFlowLayout &collectionViewLayout() const { return m_layout; }
    void setDataSource(CollectionViewDataSource *dataSource);
    void setDelegate(CollectionViewDelegate *delegate);

    // Cells of identifier are made by make when the pool has none.
    void registerCell(const QString &identifier, std::function<CollectionViewCell *()> make);
    // A pooled cell of identifier, else a new one from its registered maker (already in the
    // collection, hidden), else nullptr.
    CollectionViewCell *dequeueReusableCell(const QString &identifier);
    // Cells the registered makers have made so far.
    int createdCellCount() const { return m_pool.createdCount(); }

    // Asks the data source again for everything; the selection is cleared.
    void reloadData();

    int numberOfSections() const { return m_sections.sectionCount(); }
    int numberOfItemsInSection(int section) const { return m_sections.countInSection(section); }
    // In content coordinates; empty for an item that does not exist.
    QRectF frameForItem(const IndexPath &indexPath) const;
    // The item at a content point, or an invalid path.
    IndexPath indexPathForItemAt(const QPointF &contentPoint) const;
    CollectionViewCell *cellForItemAt(const IndexPath &indexPath) const { return m_visible.at(flatIndex(indexPath)); }
    QList<CollectionViewCell *> visibleCells() const { return m_visible.cells(); }
    QList<IndexPath> indexPathsForVisibleItems() const { return m_visible.paths(m_sections); }

    // Selects without telling the delegate; scrolls the item to position (None: not at all).
    void selectItem(const IndexPath &indexPath, bool animated = false, int position = None);
    void deselectItem(const IndexPath &indexPath);
    IndexPath indexPathForSelectedItem() const;
    void setAllowsSelection(bool allows) { m_allowsSelection = allows; }
    bool allowsSelection() const { return m_allowsSelection; }

    // Scrolls so that the item stands at position, as far as the content allows; animated on
    // the Animator, ending with didEndScrollingAnimation.
    void scrollToItem(const IndexPath &indexPath, int position, bool animated);

protected:
    void layoutContent() override;
    void resizeEvent(QResizeEvent *event) override;
    void contentOffsetChanged() override;
    void touchBegan(const QPointF &contentPoint) override;
    void touchEnded() override;
    void tapped(QWidget *receiver, const QPointF &contentPoint) override;

private:
    // A line of items across the scroll direction: its first item and its span along it.
    struct Line {
        int first = 0;
        double start = 0;
        double end = 0;
    };

    CollectionViewDataSource *dataSource() const { return m_dataSource.get(); }
    CollectionViewDelegate *delegate() const { return m_delegate.get(); }
    bool horizontal() const { return m_layout.scrollDirection == CollectionViewFlowLayout::ScrollDirection::Horizontal; }
    double crossExtent() const { return horizontal() ? height() : width(); }
    void measure();
    void tile();
    CollectionViewCell *cellFor(int flat);
    int itemAt(const QPointF &contentPoint) const;
    int flatIndex(const IndexPath &indexPath) const { return m_sections.flatIndex(indexPath); }
    IndexPath pathOf(int flat) const { return m_sections.pathOf(flat); }
    void setSelectedItem(int flat);

    CollectionViewFlowLayout m_layout;
    DelegateRef<CollectionViewDataSource> m_dataSource;
    DelegateRef<CollectionViewDelegate> m_delegate;
    SectionIndex m_sections;
    std::vector<QRectF> m_frames;
    std::vector<Line> m_lines;
    VisibleCells<CollectionViewCell> m_visible;
    ReusePool<CollectionViewCell> m_pool;
    int m_selected = -1;
    int m_highlighted = -1;
    bool m_reloadAll = false;
    bool m_allowsSelection = true;
    double m_measuredCross = -1;
};
