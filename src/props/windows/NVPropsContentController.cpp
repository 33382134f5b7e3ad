/*
 * Shows the pane of one menu as the single cell of a fixed, transparent table. Binding stores the
 * menu id, data and sub-view index, then reloads; cellForRowAt picks the cell class for that id,
 * registers it on first use and fills the cell from the stored members. The user info reaches a
 * pane only there, so it must be set before the bind.
 */
#include "NVPropsContentController.h"

#include "NVPropsPaneCell.h"
#include "NVPropsPanes.h"
#include "NVPropsStyle.h"
#include "TableView.h"

#include <QPointer>

NVPropsContentController::NVPropsContentController(bool landscape, double rowHeight, QMap<int, QString> panes)
    : m_landscape(landscape)
    , m_rowHeight(rowHeight)
    , m_panes(std::move(panes))
{
}

TableView *NVPropsContentController::tableView()
{
    return static_cast<TableView *>(view());
}

QWidget *NVPropsContentController::loadView()
{
    auto *table = new TableView;
    table->setBackgroundColor(Qt::transparent);
    table->setBounces(false);
    table->setScrollEnabled(false);
    table->setAllowsSelection(false);
    table->setRowHeight(NVPropsStyle::scale(m_landscape, m_rowHeight));
    // Registered here, not in the constructor, because baseCellClass() is pure virtual until the
    // derived object exists.
    table->registerCell(baseCellClass(), [this] { return makeBaseCell(); });
    table->setDataSource(this);
    table->setDelegate(this);
    return table;
}

void NVPropsContentController::bindViewWithEvent(const QString &menuId, const NVMenuTable &data, qint64 subViewIndex)
{
    // Stored before the reload, since cellForRowAt reads these members and gets no arguments of
    // its own for them.
    m_indexRow = subViewIndex;
    m_eventID = menuId;
    m_data = data;
    TableView *table = tableView();
    table->reloadData();
    table->layoutIfNeeded();
}

// An id that is not a number, has no entry in m_panes, or names a pane without a maker falls back
// to the base cell.
QString NVPropsContentController::cellClassWithEvent(const QString &menuId) const
{
    bool ok = false;
    const int id = menuId.toInt(&ok);
    const QString pane = ok ? m_panes.value(id) : QString();
    if (!pane.isEmpty() && NVPropsPanes::maker(pane))
        return pane;
    return baseCellClass();
}

NVPropsPaneCell *NVPropsContentController::currentCell() const
{
    // Checked before view() is touched, so asking for the pane does not build the table.
    if (!isViewLoaded())
        return nullptr;
    auto *table = static_cast<TableView *>(const_cast<NVPropsContentController *>(this)->view());
    return qobject_cast<NVPropsPaneCell *>(table->cellForRowAt(IndexPath{0, 0}));
}

int NVPropsContentController::numberOfRowsInSection(TableView *, int)
{
    return 1;
}

TableViewCell *NVPropsContentController::cellForRowAt(TableView *tableView, const IndexPath &)
{
    const QString name = cellClassWithEvent(m_eventID);
    // Panes register at set-up, possibly after this table was made.
    if (name != baseCellClass() && !m_registered.contains(name)) {
        NVPropsPanes::Maker make = NVPropsPanes::maker(name);
        tableView->registerCell(name, [make] { return static_cast<TableViewCell *>(make()); });
        m_registered.insert(name);
    }
    auto *cell = qobject_cast<NVPropsPaneCell *>(tableView->dequeueReusableCell(name));
    if (!cell)
        return nullptr;
    cell->setUserInfo(m_userInfo);
    cell->binDataWithEvent(m_eventID, m_data, m_indexRow);
    // Made after the bind: a pane sends events only later, from taps, replies and timers.
    QPointer<NVPropsContentController> self(this);
    cell->setEventHandlerBlock([self](qint64 kind, const QVariant &payload) {
        if (!self || !self->m_eventHandlerBlock)
            return;
        // The copy keeps the callable alive while it runs, even if the call replaces the stored
        // block or deletes this controller.
        const NVPaneEventBlock block = self->m_eventHandlerBlock;
        block(kind, payload);
    });
    prepareCell(cell);
    return cell;
}

void NVPropsContentController::prepareCell(NVPropsPaneCell *) {}
