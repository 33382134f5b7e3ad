#pragma once

#include "DelegateRef.h"
#include "IndexPath.h"
#include "ReusePool.h"
#include "ScrollView.h"
#include "SectionIndex.h"
#include "VisibleCells.h"
#include "TableViewCell.h"
#include "TableViewDataSource.h"
#include "TableViewDelegate.h"

#include <QList>
#include <QPointer>
#include <QSet>
#include <functional>
#include <vector>

// A list of rows in sections on a scroll view, with a footer view after the last row. Only
// the rows in sight, and one on either side, have cells; cells that leave are pooled by
// reuse identifier. Row positions are a running sum of the delegate's heights (or one
// rowHeight() for all), measured on reload and when the width changes, and searched by
// halving. reloadData() and reloadRows() only mark the layout as needed; it runs on the main
// queue or at once in layoutIfNeeded(). A tap on a row (not on a button inside it) selects it.
class TableView : public ScrollView
{
    Q_OBJECT
public:
    explicit TableView(QWidget *parent = nullptr);
    ~TableView() override;

    void setDataSource(TableViewDataSource *dataSource);
    void setDelegate(TableViewDelegate *delegate);

    void setRowHeight(double height);
    double rowHeight() const { return m_rowHeight; }

    // Cells of identifier are made by make when the pool has none.
    void registerCell(const QString &identifier, std::function<TableViewCell *()> make);
    // A pooled cell of identifier, else a new one from its registered maker (already in the
    // table, hidden), else nullptr.
    TableViewCell *dequeueReusableCell(const QString &identifier);
    // Cells the registered makers have made so far.
    int createdCellCount() const { return m_pool.createdCount(); }

    void reloadData();
    void reloadRows(const QList<IndexPath> &indexPaths);

    int numberOfSections() const { return m_sections.sectionCount(); }
    int numberOfRowsInSection(int section) const { return m_sections.countInSection(section); }
    // In content coordinates.
    QRectF rectForRow(const IndexPath &indexPath) const;
    // The row at a content point, or an invalid path.
    IndexPath indexPathForRowAt(const QPointF &contentPoint) const;
    TableViewCell *cellForRowAt(const IndexPath &indexPath) const { return m_visible.at(flatIndex(indexPath)); }
    QList<TableViewCell *> visibleCells() const { return m_visible.cells(); }
    QList<IndexPath> indexPathsForVisibleRows() const { return m_visible.paths(m_sections); }

    void selectRow(const IndexPath &indexPath);
    void deselectRow(const IndexPath &indexPath);
    IndexPath indexPathForSelectedRow() const;
    void setAllowsSelection(bool allows) { m_allowsSelection = allows; }
    bool allowsSelection() const { return m_allowsSelection; }
    // Rows chosen with the keys: the table takes Tab (not a click), Up and Down move the row it
    // points at (ringed, scrolled into sight), Enter or Space select that row as a tap does.
    void setRowsTakeKeys(bool takes);
    // The row the keys point at, or an invalid path.
    IndexPath keyRow() const { return pathOf(m_keyRow); }

    // Placed after the last row, as wide as the table, at its own height. The table owns it.
    void setTableFooterView(QWidget *footer);
    QWidget *tableFooterView() const { return m_footer; }
    // Placed above the first row, as wide as the table, at its own height; the rows start
    // under it. The table owns it; nullptr removes it.
    void setTableHeaderView(QWidget *header);
    QWidget *tableHeaderView() const { return m_header; }
    // Each row opens with a head this high (a titled band). Where the foot of the content's
    // clip would run through the head of a row with the list at its top, the clip ends above
    // that row instead: a head shows whole or not at all. 0, the default, leaves the clip.
    void setRowHeadHeight(double height);
    double rowHeadHeight() const { return m_rowHeadHeight; }

protected:
    void layoutContent() override;
    double contentClipFoot(double line) const override;
    void resizeEvent(QResizeEvent *event) override;
    void contentOffsetChanged() override;
    void touchBegan(const QPointF &contentPoint) override;
    void touchEnded() override;
    void tapped(QWidget *receiver, const QPointF &contentPoint) override;
    void keyPressEvent(QKeyEvent *event) override;
    void focusInEvent(QFocusEvent *event) override;
    void focusOutEvent(QFocusEvent *event) override;

private:
    TableViewDataSource *dataSource() const { return m_dataSource.get(); }
    TableViewDelegate *delegate() const { return m_delegate.get(); }
    void measure();
    void tile();
    TableViewCell *cellFor(int flat);
    double rowTop(int flat) const;
    double heightOf(int flat) const;
    double rowsHeight() const;
    int rowAt(double y) const;
    // Points the keys at flat (-1: nowhere), scrolled into sight; the ring shows while focused.
    void setKeyRow(int flat);
    void selectFlat(int flat);
    int flatIndex(const IndexPath &indexPath) const { return m_sections.flatIndex(indexPath); }
    IndexPath pathOf(int flat) const { return m_sections.pathOf(flat); }

    DelegateRef<TableViewDataSource> m_dataSource;
    DelegateRef<TableViewDelegate> m_delegate;
    double m_rowHeight = 44;
    // First flat row of each section, and the start of every row (one past the last too);
    // empty while every row has rowHeight().
    SectionIndex m_sections;
    std::vector<double> m_rowStarts;
    VisibleCells<TableViewCell> m_visible;
    ReusePool<TableViewCell> m_pool;
    QPointer<QWidget> m_footer;
    QPointer<QWidget> m_header;
    double m_headerHeight = 0;
    double m_rowHeadHeight = 0;
    int m_selected = -1;
    int m_highlighted = -1;
    int m_keyRow = -1;
    bool m_allowsSelection = true;
    bool m_reloadAll = true;
    QSet<int> m_reloadRows;
    int m_measuredWidth = -1;
};
