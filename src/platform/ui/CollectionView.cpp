/*
 * Lays items out in lines along the scroll direction and keeps cells only for the lines in sight.
 * A change of data or layout just marks the layout as needed; layoutContent() then measures the
 * frames, pulls the offset back into range and calls tile(), which also runs on scrolling and
 * trades cells with the pool. Items are numbered flat across sections, and the frames, visible
 * cells, selection and highlight all use that number. Lines are stored in scroll order so that
 * lookups can search them by halves. Selecting from code does not call the delegate, while a tap
 * does.
 */
#include "CollectionView.h"

#include "Log.h"

#include <QPointer>
#include <algorithm>

namespace {
// Room to spare when deciding whether one more item fits on a line: scaled sizes that
// should fill a line exactly come out a hair too wide, and a view whose frame had its edges
// rounded to pixels up to a pixel narrower than the items it was drawn for.
constexpr double FitSlack = 1.0;
} // namespace

CollectionView::CollectionView(const CollectionViewFlowLayout &layout, QWidget *parent)
    : ScrollView(parent)
    , m_layout(layout)
{
    setNeedsLayout();
}

CollectionView::~CollectionView() = default;

void CollectionView::setCollectionViewLayout(const CollectionViewFlowLayout &layout)
{
    // m_reloadAll is left alone, so cells on show keep their content and only move to their new
    // frames.
    m_layout = layout;
    setNeedsLayout();
}

void CollectionView::setDataSource(CollectionViewDataSource *dataSource)
{
    m_dataSource.reset(dataSource);
    reloadData();
}

void CollectionView::setDelegate(CollectionViewDelegate *delegate)
{
    m_delegate.reset(delegate);
    reloadData();
}

void CollectionView::registerCell(const QString &identifier, std::function<CollectionViewCell *()> make)
{
    m_pool.registerMaker(identifier, std::move(make));
}

CollectionViewCell *CollectionView::dequeueReusableCell(const QString &identifier)
{
    CollectionViewCell *cell = m_pool.dequeue(identifier);
    // In its collection before it is bound: what a binding starts can tell which window it is in.
    if (cell && !cell->parentWidget()) {
        // Hidden explicitly, so that it does not appear along with its parent before tile() has
        // given it a frame.
        cell->hide();
        cell->setParent(contentView());
    }
    return cell;
}

void CollectionView::reloadData()
{
    // The cells go back to the pool in the next layout pass, but the selection and highlight are
    // dropped at once, since their flat numbers may mean other items in the new data.
    m_reloadAll = true;
    m_selected = -1;
    m_highlighted = -1;
    setNeedsLayout();
}

void CollectionView::layoutContent()
{
    if (m_reloadAll) {
        for (const auto &[flat, cell] : m_visible)
            m_pool.recycleShown(cell);
        m_visible.clear();
        m_reloadAll = false;
    }
    // Has to come before the steps below: it sets the content size that limits the offset, and the
    // item count and frames that the remaining cells are checked against.
    measure();
    // Items may have gone: keep the offset within the content.
    const QPointF least = minimumContentOffset();
    const QPointF most = maximumContentOffset();
    const QPointF inside(qBound(least.x(), contentOffset().x(), most.x()),
                         qBound(least.y(), contentOffset().y(), most.y()));
    if (inside != contentOffset())
        setContentOffset(inside);
    for (auto it = m_visible.begin(); it != m_visible.end();) {
        // Cells whose items still exist keep their binding and only move; the others must leave
        // before their number is used to index m_frames.
        if (it->first < m_sections.itemCount()) {
            it->second->setGeometry(ViewLayer::snapped(m_frames[size_t(it->first)]));
            ++it;
        } else {
            m_pool.recycle(it->second);
            it = m_visible.erase(it);
        }
    }
    if (m_selected >= m_sections.itemCount())
        m_selected = -1;
    tile();
    // Comes last because tile() may first take cells back out of the pool.
    m_pool.hideIdle();
}

// Asks for the counts and sizes again, then fills lines greedily, section by section. Sizes are
// held with their width along the scroll direction and their height across it, so one loop serves
// both grids and strips.
void CollectionView::measure()
{
    m_sections.clear();
    if (CollectionViewDataSource *source = dataSource()) {
        const int sections = qMax(0, source->numberOfSections(this));
        for (int s = 0; s < sections; ++s)
            m_sections.appendSection(source->numberOfItemsInSection(this, s));
    }
    m_frames.assign(size_t(m_sections.itemCount()), QRectF());
    m_lines.clear();
    // Kept so that resizeEvent() can tell whether the lines have to be broken again.
    m_measuredCross = crossExtent();

    // Worked out along the scroll direction (main) and across it (cross), then turned into
    // frames: a vertical grid's main axis is y, a horizontal strip's is x.
    const bool across = horizontal();
    const EdgeInsets &inset = m_layout.sectionInset;
    const double mainBefore = across ? inset.left : inset.top;
    const double mainAfter = across ? inset.right : inset.bottom;
    const double crossBefore = across ? inset.top : inset.left;
    const double room = qMax(0.0, crossExtent() - crossBefore - (across ? inset.bottom : inset.right));
    const double interitem = m_layout.minimumInteritemSpacing;
    CollectionViewDelegate *sizes = delegate();
    auto mainCross = std::vector<QSizeF>(size_t(m_sections.itemCount()));
    for (int flat = 0; flat < m_sections.itemCount(); ++flat) {
        QSizeF size = sizes ? sizes->sizeForItemAt(this, m_sections.pathOf(flat)) : QSizeF();
        // A default QSizeF is invalid, so having no delegate, or getting an invalid size from it,
        // falls back to the layout's item size. A valid size of zero is kept.
        if (!size.isValid())
            size = m_layout.itemSize;
        mainCross[size_t(flat)] = across ? size : size.transposed();
    }

    double main = 0;
    for (int s = 0; s < m_sections.sectionCount(); ++s) {
        const int start = m_sections.flatIndex(IndexPath{s, 0});
        // A section without items places no line but still takes up its insets.
        const int end = start < 0 ? 0 : start + m_sections.countInSection(s);
        main += mainBefore;
        double previousSpacing = -1;
        for (int first = qMax(0, start); first < end;) {
            int next = first;
            double used = 0;
            double extent = 0;
            while (next < end) {
                const QSizeF item = mainCross[size_t(next)];
                const double needed = next == first ? item.height() : used + interitem + item.height();
                // The first item is accepted however large it is, so each line holds at least one
                // and the outer loop moves on. With a room of 320, items of 100 and a spacing of
                // 10, three items use 320 and a fourth would need 430; at 100.2 each, three need
                // 320.6 and the slack still lets them in.
                if (next > first && needed > room + FitSlack)
                    break;
                used = needed;
                extent = qMax(extent, item.width());
                ++next;
            }
            const int count = next - first;
            double spacing = interitem;
            if (count > 1) {
                // Taking the minimum gaps back out of used leaves the items alone, and the rest of
                // the room is shared between the gaps. Three items of 100 in a room of 350 get
                // gaps of 25.
                const double spread = qMax(interitem, (room - (used - (count - 1) * interitem)) / (count - 1));
                // A last line with no room for one more item is as full as any other line.
                const bool full = next < end || used + interitem + mainCross[size_t(next - 1)].height() > room + FitSlack;
                if (full)
                    spacing = spread;
                else if (previousSpacing >= 0)
                    spacing = qBound(interitem, previousSpacing, spread);
            }
            previousSpacing = spacing;
            double cross = crossBefore;
            for (int flat = first; flat < next; ++flat) {
                const QSizeF item = mainCross[size_t(flat)];
                // Items shallower than the line are centred in its depth.
                const QRectF placed(main + (extent - item.width()) / 2, cross, item.width(), item.height());
                // A grid swaps the axes back: main 40, cross 10, depth 20 and breadth 100 become a
                // frame at (10, 40), 100 wide and 20 high.
                m_frames[size_t(flat)] = across ? placed : QRectF(placed.y(), placed.x(), placed.height(), placed.width());
                cross += item.height() + spacing;
            }
            m_lines.push_back(Line{first, main, main + extent});
            main += extent;
            // Line spacing goes only between lines of the same section; sections are kept apart by
            // their insets.
            first = next;
            if (first < end)
                main += m_layout.minimumLineSpacing;
        }
        main += mainAfter;
    }
    // Across the scroll direction the content is exactly as large as the view.
    setContentSize(across ? QSizeF(main, height()) : QSizeF(width(), main));
}

QRectF CollectionView::frameForItem(const IndexPath &indexPath) const
{
    const int flat = flatIndex(indexPath);
    // The second check covers frames that have not yet been measured for the current items.
    return flat < 0 || size_t(flat) >= m_frames.size() ? QRectF() : m_frames[size_t(flat)];
}

int CollectionView::itemAt(const QPointF &contentPoint) const
{
    const double along = horizontal() ? contentPoint.x() : contentPoint.y();
    // Finds the first line that ends beyond the point; if that line also starts beyond it, the
    // point lies in a gap. With lines at 0 to 50 and 60 to 110, a point at 55 finds the second
    // line and gives -1.
    const auto line = std::partition_point(m_lines.begin(), m_lines.end(), [along](const Line &l) { return l.end <= along; });
    if (line == m_lines.end() || line->start > along)
        return -1;
    // A line's items run up to the first item of the next line, or to the last item of all. Each
    // frame is still tested because there are gaps between items too.
    const int end = line + 1 != m_lines.end() ? (line + 1)->first : m_sections.itemCount();
    for (int flat = line->first; flat < end; ++flat) {
        if (m_frames[size_t(flat)].contains(contentPoint))
            return flat;
    }
    return -1;
}

IndexPath CollectionView::indexPathForItemAt(const QPointF &contentPoint) const
{
    return pathOf(itemAt(contentPoint));
}

CollectionViewCell *CollectionView::cellFor(int flat)
{
    CollectionViewDataSource *source = dataSource();
    CollectionViewCell *cell = source ? source->cellForItemAt(this, pathOf(flat)) : nullptr;
    // The item stays without a cell and out of m_visible, so the next tile() that has it in sight
    // asks the source again.
    if (!cell) {
        qCWarning(lcPlatform) << "collection data source gave no cell for item" << flat;
        return nullptr;
    }
    cell->placeIn(contentView(), pathOf(flat), flat == m_selected);
    return cell;
}

// Cells for the items of the lines in sight; every other cell goes to the pool.
void CollectionView::tile()
{
    // Until the layout has run, the frames and lines may not match the data; the layout pass calls
    // tile() itself.
    if (needsLayout())
        return;
    // A range of 0 to -1 is empty, so when no line is in sight all cells go back to the pool.
    int first = 0;
    int last = -1;
    const double start = horizontal() ? contentOffset().x() : contentOffset().y();
    const double end = start + (horizontal() ? width() : height());
    // Lines that merely touch an edge of the view are left out. With lines at 0 to 50, 60 to 110
    // and 120 to 170 and a view from 55 to 115, only the second is in range.
    const auto from = std::partition_point(m_lines.begin(), m_lines.end(), [start](const Line &l) { return l.end <= start; });
    const auto to = std::partition_point(from, m_lines.end(), [end](const Line &l) { return l.start < end; });
    if (from != to && end > start) {
        first = from->first;
        last = (to != m_lines.end() ? to->first : m_sections.itemCount()) - 1;
    }
    const auto shows = [&](int flat) { return flat >= first && flat <= last && !m_frames[size_t(flat)].isEmpty(); };
    // Cells going out of sight are recycled before new ones are asked for, so the same pass can
    // reuse them.
    for (auto it = m_visible.begin(); it != m_visible.end();) {
        if (shows(it->first)) {
            ++it;
        } else {
            m_pool.recycle(it->second);
            it = m_visible.erase(it);
        }
    }
    for (int flat = first; flat <= last; ++flat) {
        // An item that already has a cell keeps it, and the data source is not asked for it again.
        if (!shows(flat) || m_visible.count(flat))
            continue;
        CollectionViewCell *cell = cellFor(flat);
        if (!cell)
            continue;
        m_visible[flat] = cell;
        cell->setGeometry(ViewLayer::snapped(m_frames[size_t(flat)]));
        cell->show();
    }
}

void CollectionView::resizeEvent(QResizeEvent *event)
{
    ScrollView::resizeEvent(event);
    // Lines break by the width of a grid and the height of a strip.
    if (crossExtent() != m_measuredCross) {
        setNeedsLayout();
        // Laid out at once so that the resized view does not keep the old line breaks; the layout
        // pass also tiles, hence the return.
        layoutIfNeeded();
        return;
    }
    tile();
}

void CollectionView::contentOffsetChanged()
{
    tile();
}

void CollectionView::setSelectedItem(int flat)
{
    if (flat == m_selected)
        return;
    // Only cells on show need telling: others are given the selected state by cellFor() when they
    // come into sight. -1 is never a key in m_visible, so clearing the selection takes the same
    // path.
    if (auto it = m_visible.find(m_selected); it != m_visible.end())
        it->second->setSelected(false);
    m_selected = flat;
    if (auto it = m_visible.find(flat); it != m_visible.end())
        it->second->setSelected(true);
}

void CollectionView::selectItem(const IndexPath &indexPath, bool animated, int position)
{
    // A pending layout could still change the item count, so the path is turned into a flat number
    // only after it has run.
    layoutIfNeeded();
    const int flat = flatIndex(indexPath);
    if (flat < 0)
        return;
    setSelectedItem(flat);
    if (position != None)
        scrollToItem(indexPath, position, animated);
}

void CollectionView::deselectItem(const IndexPath &indexPath)
{
    layoutIfNeeded();
    const int flat = flatIndex(indexPath);
    if (flat >= 0 && flat == m_selected)
        setSelectedItem(-1);
}

IndexPath CollectionView::indexPathForSelectedItem() const
{
    return pathOf(m_selected);
}

void CollectionView::scrollToItem(const IndexPath &indexPath, int position, bool animated)
{
    layoutIfNeeded();
    const QRectF item = frameForItem(indexPath);
    if (flatIndex(indexPath) < 0)
        return;
    // An axis with no position flag keeps its current offset. Flags for the two axes can be
    // combined; if several are given for one axis, the first one tested wins.
    QPointF target = contentOffset();
    if (position & Left)
        target.setX(item.left());
    else if (position & CenteredHorizontally)
        target.setX(item.center().x() - width() / 2.0);
    else if (position & Right)
        target.setX(item.right() - width());
    if (position & Top)
        target.setY(item.top());
    else if (position & CenteredVertically)
        target.setY(item.center().y() - height() / 2.0);
    else if (position & Bottom)
        target.setY(item.bottom() - height());
    const QPointF least = minimumContentOffset();
    const QPointF most = maximumContentOffset();
    // Items near an end cannot always reach the place asked for: an item at 900 scrolled to the
    // top stops at 600 if that is the largest offset.
    target = QPointF(qBound(least.x(), target.x(), most.x()), qBound(least.y(), target.y(), most.y()));
    setContentOffset(target, animated);
}

void CollectionView::touchBegan(const QPointF &contentPoint)
{
    if (!m_allowsSelection)
        return;
    m_highlighted = itemAt(contentPoint);
    if (auto it = m_visible.find(m_highlighted); it != m_visible.end())
        it->second->setHighlighted(true);
}

void CollectionView::touchEnded()
{
    // m_allowsSelection is not checked here, so a highlight is cleared even if selection was
    // turned off during the touch.
    if (auto it = m_visible.find(m_highlighted); it != m_visible.end())
        it->second->setHighlighted(false);
    m_highlighted = -1;
}

void CollectionView::tapped(QWidget *receiver, const QPointF &contentPoint)
{
    // A button or field inside the item took the touch for itself.
    const bool onItem = receiver == this || receiver == contentView() || qobject_cast<CollectionViewCell *>(receiver);
    if (!m_allowsSelection || !onItem)
        return;
    const int flat = itemAt(contentPoint);
    if (flat < 0)
        return;
    // Read before setSelectedItem() overwrites it. Tapping the item that is already selected
    // reports only the selection, with no deselection before it.
    const int previous = m_selected;
    setSelectedItem(flat);
    // The delegate may close the screen that holds the view.
    QPointer<CollectionView> self(this);
    if (CollectionViewDelegate *d = delegate(); d && previous >= 0 && previous != flat)
        d->didDeselectItemAt(this, pathOf(previous));
    // If the first call destroyed the view, its members may no longer be touched.
    if (!self)
        return;
    // The delegate is fetched again because the first call may have replaced it.
    if (CollectionViewDelegate *d = delegate())
        d->didSelectItemAt(this, pathOf(flat));
}
