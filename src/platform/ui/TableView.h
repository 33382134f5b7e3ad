#pragma once

#include "IndexPath.h"
#include "ScrollView.h"

#include <QHash>
#include <QList>
#include <QPointer>
#include <QSet>
#include <functional>
#include <map>
#include <vector>

class TableViewCell;
class TableViewDataSource;
class TableViewDelegate;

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
    // A pooled cell of identifier, else a new one from its registered maker, else nullptr.
    TableViewCell *dequeueReusableCell(const QString &identifier);
    // Cells the registered makers have made so far.
    int createdCellCount() const { return m_created; }

    void reloadData();
    void reloadRows(const QList<IndexPath> &indexPaths);
    void layoutIfNeeded();

    int numberOfSections() const { return int(m_sectionStarts.size()); }
    int numberOfRowsInSection(int section) const;
    // In content coordinates.
    QRectF rectForRow(const IndexPath &indexPath) const;
    // The row at a content point, or an invalid path.
    IndexPath indexPathForRowAt(const QPointF &contentPoint) const;
    TableViewCell *cellForRowAt(const IndexPath &indexPath) const;
    QList<TableViewCell *> visibleCells() const;
    QList<IndexPath> indexPathsForVisibleRows() const;

    void selectRow(const IndexPath &indexPath);
    void deselectRow(const IndexPath &indexPath);
    IndexPath indexPathForSelectedRow() const;
    void setAllowsSelection(bool allows) { m_allowsSelection = allows; }
    bool allowsSelection() const { return m_allowsSelection; }

    // Placed after the last row, as wide as the table, at its own height. The table owns it.
    void setTableFooterView(QWidget *footer);
    QWidget *tableFooterView() const { return m_footer; }

protected:
    bool event(QEvent *event) override;
    void resizeEvent(QResizeEvent *event) override;
    void contentOffsetChanged() override;
    void touchBegan(const QPointF &contentPoint) override;
    void touchEnded() override;
    void tapped(QWidget *receiver, const QPointF &contentPoint) override;

private:
    TableViewDataSource *dataSource() const;
    TableViewDelegate *delegate() const;
    void setNeedsLayout();
    void measure();
    void tile();
    void recycle(TableViewCell *cell);
    TableViewCell *cellFor(int flat);
    double rowTop(int flat) const;
    double heightOf(int flat) const;
    double rowsHeight() const;
    int rowAt(double y) const;
    int flatIndex(const IndexPath &indexPath) const;
    IndexPath pathOf(int flat) const;

    TableViewDataSource *m_dataSource = nullptr;
    TableViewDelegate *m_delegate = nullptr;
    QPointer<QObject> m_dataSourceObject;
    QPointer<QObject> m_delegateObject;
    bool m_dataSourceIsObject = false;
    bool m_delegateIsObject = false;
    double m_rowHeight = 44;
    // First flat row of each section, and the start of every row (one past the last too);
    // empty while every row has rowHeight().
    std::vector<int> m_sectionStarts;
    std::vector<double> m_rowStarts;
    int m_rowCount = 0;
    std::map<int, TableViewCell *> m_visible;
    QHash<QString, std::vector<TableViewCell *>> m_pool;
    QHash<QString, std::function<TableViewCell *()>> m_makers;
    int m_created = 0;
    QPointer<QWidget> m_footer;
    int m_selected = -1;
    int m_highlighted = -1;
    bool m_allowsSelection = true;
    bool m_needsLayout = true;
    bool m_layoutPosted = false;
    bool m_reloadAll = true;
    QSet<int> m_reloadRows;
    int m_measuredWidth = -1;
};
