/*
 * Lays out, recycles and selects the rows of a scrolling table. Changes to the data, the sizes or
 * the edge views only mark the layout; layoutContent() then pools stale cells, measures the rows
 * and ends in tile(), where the data source is asked for cells. Rows are handled as flat indexes
 * counted across the sections and turned into index paths for the data source and the delegate.
 * Scrolling goes straight to tile(). Taps and the Enter or Space keys both end in selectFlat().
 */
#include "TableView.h"

#include "Log.h"

#include <QKeyEvent>

#include <algorithm>
#include <cmath>

TableView::TableView(QWidget *parent)
    : ScrollView(parent)
{
    // m_reloadAll starts out true, so this first layout measures everything.
    setNeedsLayout();
}

TableView::~TableView() = default;

void TableView::setDataSource(TableViewDataSource *dataSource)
{
    m_dataSource.reset(dataSource);
    reloadData();
}

void TableView::setDelegate(TableViewDelegate *delegate)
{
    m_delegate.reset(delegate);
    // Another delegate may give other heights, so every row is measured again; the selection is
    // dropped in the same pass.
    reloadData();
}

void TableView::setRowHeight(double height)
{
    // A negative height counts as 0. Rows without a height get no cell in tile().
    m_rowHeight = qMax(0.0, height);
    reloadData();
}

void TableView::registerCell(const QString &identifier, std::function<TableViewCell *()> make)
{
    m_pool.registerMaker(identifier, std::move(make));
}

TableViewCell *TableView::dequeueReusableCell(const QString &identifier)
{
    TableViewCell *cell = m_pool.dequeue(identifier);
    // In its table before it is bound: what a binding starts can tell which window it is in.
    if (cell && !cell->parentWidget()) {
        // Hidden until tile() has given the cell its row's geometry and shows it.
        cell->hide();
        cell->setParent(contentView());
    }
    return cell;
}

void TableView::reloadData()
{
    // The selection and the key row are cleared when the layout runs, not here, so until then
    // indexPathForSelectedRow() still answers with the old row.
    m_reloadAll = true;
    setNeedsLayout();
}

void TableView::reloadRows(const QList<IndexPath> &indexPaths)
{
    for (const IndexPath &path : indexPaths) {
        // Paths are looked up in the sections of the last measurement; one that gives a negative
        // index is skipped.
        const int flat = flatIndex(path);
        if (flat >= 0)
            m_reloadRows.insert(flat);
    }
    setNeedsLayout();
}

void TableView::layoutContent()
{
    if (m_reloadAll) {
        for (const auto &[flat, cell] : m_visible)
            m_pool.recycleShown(cell);
        m_visible.clear();
        // Flat indexes may mean other rows after a full reload, so the selection, highlight and
        // key row are forgotten. A reload of single rows keeps them.
        m_selected = -1;
        m_highlighted = -1;
        m_keyRow = -1;
    } else {
        for (int flat : std::as_const(m_reloadRows)) {
            // A row out of sight has no cell to replace; the data source is asked when the row
            // comes into sight.
            if (auto it = m_visible.find(flat); it != m_visible.end()) {
                m_pool.recycleShown(it->second);
                m_visible.erase(it);
            }
        }
    }
    // Cleared before the data source and delegate are asked, so a reload that one of them requests
    // during this pass keeps its mark for the next.
    m_reloadAll = false;
    m_reloadRows.clear();
    measure();
    // A header or row heights may have moved the rows that kept their cells.
    for (auto &[flat, cell] : m_visible) {
        // A row beyond the new count has no entry in m_rowStarts to read; tile() pools its cell
        // below.
        if (flat < m_sections.itemCount())
            cell->setGeometry(ViewLayer::snapped(QRectF(0, rowTop(flat), width(), heightOf(flat))));
    }
    // Rows may have gone: keep the offset within the content.
    const QPointF inside(contentOffset().x(), qMin(contentOffset().y(), maximumContentOffset().y()));
    // qMin() only lowers y, so an offset above the start of the content is left as it is.
    if (inside != contentOffset())
        setContentOffset(inside);
    tile();
    // Comes after tile(), once the pooled cells have had their chance to be taken again for the
    // new rows.
    m_pool.hideIdle();
}

void TableView::measure()
{
    m_sections.clear();
    m_rowStarts.clear();
    // resizeEvent() compares this with the new width to decide whether the heights must be asked
    // again.
    m_measuredWidth = width();
    TableViewDataSource *source = dataSource();
    if (source) {
        const int sections = qMax(0, source->numberOfSections(this));
        for (int s = 0; s < sections; ++s)
            m_sections.appendSection(source->numberOfRowsInSection(this, s));
    }
    TableViewDelegate *sizes = delegate();
    if (sizes && m_sections.itemCount() > 0 && sizes->heightForRowAt(this, pathOf(0)) != TableViewDelegate::UseRowHeight) {
        m_rowStarts.reserve(size_t(m_sections.itemCount()) + 1);
        double y = 0;
        for (int flat = 0; flat < m_sections.itemCount(); ++flat) {
            // Heights of 40, 0 and 60 give the starts 0, 40, 40 and, after the loop, 100: a row
            // without height shares its start with the next, and the last entry is the total. A
            // later row may still answer with a negative height and take m_rowHeight.
            m_rowStarts.push_back(y);
            const double h = sizes->heightForRowAt(this, pathOf(flat));
            y += h < 0 ? m_rowHeight : h;
        }
        m_rowStarts.push_back(y);
    }
    // The header is settled before rowsHeight() is called, since that sum includes it and places
    // the footer.
    m_headerHeight = 0;
    if (m_header) {
        m_header->setGeometry(ViewLayer::snapped(QRectF(0, 0, width(), m_header->height())));
        m_headerHeight = m_header->height();
    }
    double contentHeight = rowsHeight();
    if (m_footer) {
        m_footer->setGeometry(ViewLayer::snapped(QRectF(0, contentHeight, width(), m_footer->height())));
        contentHeight += m_footer->height();
    }
    setContentSize(QSizeF(width(), contentHeight));
    // The rows may have moved under the clip's foot.
    if (m_rowHeadHeight > 0)
        updateContentClip();
}

void TableView::setRowHeadHeight(double height)
{
    if (height == m_rowHeadHeight)
        return;
    m_rowHeadHeight = height;
    updateContentClip();
}

double TableView::contentClipFoot(double line) const
{
    if (m_rowHeadHeight <= 0)
        return line;
    // Read with the list at its top, so the foot stays put while the rows scroll under it.
    const double top = -minimumContentOffset().y();
    // Takes the line from the view into content coordinates. With no inset or header, rows of 100
    // and heads of 30, a line at 310 falls in the head of the row starting at 300, so the clip
    // ends at 300; a line at 340 is past the head and stays.
    const int row = rowAt(line - top);
    if (row < 0)
        return line;
    const double head = rowTop(row) + top;
    return line > head && line < head + m_rowHeadHeight ? head : line;
}

double TableView::rowTop(int flat) const
{
    return m_headerHeight + (m_rowStarts.empty() ? flat * m_rowHeight : m_rowStarts[size_t(flat)]);
}

double TableView::heightOf(int flat) const
{
    // The extra entry at the end of m_rowStarts lets the last row be measured like the others. The
    // index must be that of a measured row.
    return m_rowStarts.empty() ? m_rowHeight : m_rowStarts[size_t(flat) + 1] - m_rowStarts[size_t(flat)];
}

double TableView::rowsHeight() const
{
    return m_headerHeight + (m_rowStarts.empty() ? m_sections.itemCount() * m_rowHeight : m_rowStarts.back());
}

// The row whose span holds y, or -1; rows of no height hold nothing.
int TableView::rowAt(double y) const
{
    if (m_sections.itemCount() == 0 || y < m_headerHeight || y >= rowsHeight())
        return -1;
    y -= m_headerHeight;
    // With equal heights a division finds the row: y 100 in rows of 44 is row 2. qMin() keeps a
    // rounded quotient from passing the last row.
    if (m_rowStarts.empty())
        return m_rowHeight > 0 ? qMin(m_sections.itemCount() - 1, int(y / m_rowHeight)) : -1;
    // Finds the first start beyond y and steps back one. With starts 0, 40, 40 and 100, y 40 gives
    // index 3 and so row 2, not the row without height before it.
    const auto after = std::upper_bound(m_rowStarts.begin(), m_rowStarts.end(), y);
    return qBound(0, int(after - m_rowStarts.begin()) - 1, m_sections.itemCount() - 1);
}

QRectF TableView::rectForRow(const IndexPath &indexPath) const
{
    const int flat = flatIndex(indexPath);
    return flat < 0 ? QRectF() : QRectF(0, rowTop(flat), width(), heightOf(flat));
}

IndexPath TableView::indexPathForRowAt(const QPointF &contentPoint) const
{
    const int flat = rowAt(contentPoint.y());
    return flat >= 0 && heightOf(flat) > 0 ? pathOf(flat) : IndexPath{};
}

TableViewCell *TableView::cellFor(int flat)
{
    TableViewDataSource *source = dataSource();
    TableViewCell *cell = source ? source->cellForRowAt(this, pathOf(flat)) : nullptr;
    // The row gets no entry in m_visible, so tile() asks for it again each time it runs with the
    // row in range.
    if (!cell) {
        qCWarning(lcPlatform) << "table data source gave no cell for row" << flat;
        return nullptr;
    }
    // A pooled cell may have shown another row, so its selection and ring are set again from the
    // table's own indexes.
    cell->placeIn(contentView(), pathOf(flat), flat == m_selected);
    cell->setKeyFocused(flat == m_keyRow && hasFocus());
    return cell;
}

// Cells for the rows in sight and one on either side; every other cell goes to the pool.
void TableView::tile()
{
    // The pending layout ends in its own tile(); cells made now would be placed by old
    // measurements.
    if (needsLayout())
        return;
    // Both stay -1 when there is nothing to show: every cell is then pooled and the loop that
    // makes cells does not run.
    int first = -1;
    int last = -1;
    if (m_sections.itemCount() > 0 && height() > 0) {
        const double top = contentOffset().y();
        const double bottom = top + height();
        // While the header is in sight the search starts at the first row under it. When the
        // offset is past the rows, first becomes the row count, and the margin below brings it
        // back to the last row.
        first = rowAt(qMax(m_headerHeight, top));
        if (first < 0)
            first = top < 0 ? 0 : m_sections.itemCount();
        // The lower edge belongs to the next row, so the search stops just short of it. Without a
        // header, rows of 44 in a view 88 high at offset 0 give row 1, and the margin then adds
        // row 2.
        last = rowAt(qMin(bottom, rowsHeight()) - 1e-9);
        if (last < 0)
            last = bottom <= m_headerHeight ? -1 : m_sections.itemCount() - 1;
        first = qMax(0, first - 1);
        last = qMin(m_sections.itemCount() - 1, last + 1);
    }
    // Cells that left are pooled before new rows ask for theirs, so the same cells can serve again
    // in this pass.
    for (auto it = m_visible.begin(); it != m_visible.end();) {
        // The range tests come first: a row beyond the new count is caught by them before
        // heightOf() would read past m_rowStarts.
        if (it->first < first || it->first > last || heightOf(it->first) <= 0) {
            m_pool.recycle(it->second);
            it = m_visible.erase(it);
        } else {
            ++it;
        }
    }
    for (int flat = first; flat >= 0 && flat <= last; ++flat) {
        if (heightOf(flat) <= 0 || m_visible.count(flat))
            continue;
        TableViewCell *cell = cellFor(flat);
        if (!cell)
            continue;
        m_visible[flat] = cell;
        cell->setGeometry(ViewLayer::snapped(QRectF(0, rowTop(flat), width(), heightOf(flat))));
        cell->show();
    }
}

void TableView::resizeEvent(QResizeEvent *event)
{
    ScrollView::resizeEvent(event);
    if (width() != m_measuredWidth) {
        // Heights may follow the width: measure again, and lay the cells out at the new width.
        setNeedsLayout();
        for (auto &[flat, cell] : m_visible)
            cell->setGeometry(ViewLayer::snapped(QRectF(0, rowTop(flat), width(), heightOf(flat))));
        // Runs the layout now instead of leaving it to the main queue, so the cells do not wait at
        // heights measured for the old width.
        layoutIfNeeded();
        for (auto &[flat, cell] : m_visible)
            cell->setGeometry(ViewLayer::snapped(QRectF(0, rowTop(flat), width(), heightOf(flat))));
        return;
    }
    // With the width unchanged the measurements hold; only the set of rows in sight can differ.
    tile();
}

void TableView::contentOffsetChanged()
{
    tile();
}

void TableView::setTableFooterView(QWidget *footer)
{
    // Setting the same footer again must stop here, as the code below would delete it.
    if (m_footer == footer)
        return;
    if (m_footer)
        m_footer->deleteLater();
    m_footer = footer;
    if (footer) {
        footer->setParent(contentView());
        footer->show();
    }
    setNeedsLayout();
}

void TableView::setTableHeaderView(QWidget *header)
{
    if (m_header == header)
        return;
    // deleteLater() waits for the event loop, so a header can be replaced from a handler of its
    // own signal.
    if (m_header)
        m_header->deleteLater();
    m_header = header;
    if (header) {
        header->setParent(contentView());
        header->show();
    }
    setNeedsLayout();
}

void TableView::selectRow(const IndexPath &indexPath)
{
    const int flat = flatIndex(indexPath);
    if (flat < 0 || flat == m_selected)
        return;
    // One row is selected at a time. With none selected m_selected is -1, and deselectRow()
    // returns without a change.
    deselectRow(pathOf(m_selected));
    m_selected = flat;
    // A selected row out of sight has no cell; cellFor() passes the selection on when one is made.
    if (auto it = m_visible.find(flat); it != m_visible.end())
        it->second->setSelected(true);
}

void TableView::deselectRow(const IndexPath &indexPath)
{
    const int flat = flatIndex(indexPath);
    if (flat < 0 || flat != m_selected)
        return;
    m_selected = -1;
    if (auto it = m_visible.find(flat); it != m_visible.end())
        it->second->setSelected(false);
}

IndexPath TableView::indexPathForSelectedRow() const
{
    return pathOf(m_selected);
}

void TableView::touchBegan(const QPointF &contentPoint)
{
    if (!m_allowsSelection)
        return;
    // A touch off the rows gives -1, which finds no cell here or in touchEnded().
    m_highlighted = rowAt(contentPoint.y());
    if (auto it = m_visible.find(m_highlighted); it != m_visible.end())
        it->second->setHighlighted(true);
}

void TableView::touchEnded()
{
    if (auto it = m_visible.find(m_highlighted); it != m_visible.end())
        it->second->setHighlighted(false);
    m_highlighted = -1;
}

void TableView::tapped(QWidget *receiver, const QPointF &contentPoint)
{
    // A button or field inside the row took the touch for itself.
    const bool onRow = receiver == this || receiver == contentView() || qobject_cast<TableViewCell *>(receiver);
    if (!m_allowsSelection || !onRow)
        return;
    const IndexPath path = indexPathForRowAt(contentPoint);
    if (path.isValid())
        selectFlat(flatIndex(path));
}

void TableView::selectFlat(int flat)
{
    const IndexPath path = pathOf(flat);
    // selectRow() does nothing for a row already selected, but the delegate is still told, so a
    // second tap on the row is heard. Calling selectRow() directly tells the delegate nothing.
    selectRow(path);
    if (TableViewDelegate *d = delegate())
        d->didSelectRowAt(this, path);
}

void TableView::setRowsTakeKeys(bool takes)
{
    setFocusPolicy(takes ? Qt::TabFocus : Qt::NoFocus);
}

void TableView::setKeyRow(int flat)
{
    if (auto it = m_visible.find(m_keyRow); it != m_visible.end())
        it->second->setKeyFocused(false);
    // Set before the scroll below, since a cell made on the way takes its ring from m_keyRow in
    // cellFor().
    m_keyRow = flat;
    if (flat < 0)
        return;
    const QRectF row = rectForRow(pathOf(flat));
    const double top = contentOffset().y();
    // Scrolls no further than needed: at offset 0 in a view 200 high, a row from 220 to 264 moves
    // the offset to 64. A row wholly in sight moves nothing.
    if (row.top() < top)
        setContentOffset(QPointF(contentOffset().x(), row.top()));
    else if (row.bottom() > top + height())
        setContentOffset(QPointF(contentOffset().x(), row.bottom() - height()));
    // tile() does nothing while a layout is pending, so the layout is run for the row to have a
    // cell to ring.
    layoutIfNeeded();
    if (auto it = m_visible.find(flat); it != m_visible.end())
        it->second->setKeyFocused(hasFocus());
}

void TableView::keyPressEvent(QKeyEvent *event)
{
    const int rows = m_sections.itemCount();
    if (!m_allowsSelection || rows == 0) {
        ScrollView::keyPressEvent(event);
        return;
    }
    const int key = event->key();
    if (key == Qt::Key_Up || key == Qt::Key_Down) {
        // Rows of no height are not there to choose.
        const int step = key == Qt::Key_Down ? 1 : -1;
        // With no key row m_keyRow is -1, so Down starts at row 0 and Up finds nothing.
        for (int flat = m_keyRow + step; flat >= 0 && flat < rows; flat += step) {
            if (heightOf(flat) > 0) {
                setKeyRow(flat);
                break;
            }
        }
        // Taken even when no row is left in that direction, so the key does not pass to the parent
        // widget at the ends of the list.
        event->accept();
    } else if ((key == Qt::Key_Return || key == Qt::Key_Enter || key == Qt::Key_Space) && m_keyRow >= 0
               && !event->isAutoRepeat()) {
        // Repeats are shut out above, so holding the key down selects once.
        selectFlat(m_keyRow);
        event->accept();
    } else {
        ScrollView::keyPressEvent(event);
    }
}

void TableView::focusInEvent(QFocusEvent *event)
{
    ScrollView::focusInEvent(event);
    // The keys come back to the row they left, else to the selected row, else to the first.
    int flat = m_keyRow >= 0 ? m_keyRow : m_selected;
    for (int row = 0; flat < 0 && row < m_sections.itemCount(); ++row) {
        if (heightOf(row) > 0)
            flat = row;
    }
    // Needed even for the row already pointed at, because focusOutEvent() took its ring away.
    // Without rows this passes -1.
    setKeyRow(flat);
}

void TableView::focusOutEvent(QFocusEvent *event)
{
    ScrollView::focusOutEvent(event);
    // Only the ring goes; m_keyRow stays, for focusInEvent() to return to.
    if (auto it = m_visible.find(m_keyRow); it != m_visible.end())
        it->second->setKeyFocused(false);
}
