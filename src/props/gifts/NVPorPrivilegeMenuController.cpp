/*
 * Feeds the tier table from one of three sources, picked by m_type whenever the table asks.
 * Binding a record with tiers stores it and queues a reload with a selection, while a tap comes
 * back through didSelectRowAt to the select block. The type must be right before the queued reload
 * runs, as both the row count and the cells read it then.
 */
#include "NVPorPrivilegeMenuController.h"

#include "Dispatch.h"
#include "NVPorPrivilegeMenuCell.h"
#include "NVPropsStyle.h"
#include "TableView.h"

#include <QPointer>

namespace {
const QString kCellClass = QStringLiteral("NVPorPrivilegeMenuCell");
} // namespace

QWidget *NVPorPrivilegeMenuController::loadView()
{
    auto *table = new TableView;
    table->setBackgroundColor(Qt::transparent);
    table->setBounces(false);
    table->setRowHeight(NVPropsStyle::scale(false, 50));
    table->registerCell(kCellClass, [] { return new NVPorPrivilegeMenuCell; });
    table->setDataSource(this);
    table->setDelegate(this);
    return table;
}

TableView *NVPorPrivilegeMenuController::tableView()
{
    // The cast holds because loadView makes a TableView for this controller's view.
    return static_cast<TableView *>(view());
}

void NVPorPrivilegeMenuController::setPropsModel(const std::shared_ptr<NVJHPropsModel> &model, qint64 index)
{
    m_propsmodel = model;
    if (model && !model->menu_info.list.isEmpty())
        selectLater(index);
}

void NVPorPrivilegeMenuController::setTotalChargeModel(const std::shared_ptr<NVTotalChargeModel> &model, qint64 index)
{
    m_tcmodel = model;
    if (model && !model->menu_info.list.isEmpty())
        selectLater(index);
}

void NVPorPrivilegeMenuController::setRoleInfoList(const QList<NVJHVoucherRoleModel> &list, qint64 type)
{
    // Type and list are only stored here: unlike the record setters, this queues no reload and no
    // selection.
    m_type = type;
    m_listArray = list;
}

void NVPorPrivilegeMenuController::selectLater(qint64 index)
{
    // The controller may be gone before the queued call runs; the guarded pointer is null then and
    // the call does nothing.
    QPointer<NVPorPrivilegeMenuController> self(this);
    Dispatch::mainAsync([self, index] {
        if (!self)
            return;
        TableView *table = self->tableView();
        table->reloadData();
        table->layoutIfNeeded();
        // The index is checked here, not when queued, as another record may have come in between
        // and the count after the reload is the one that matters.
        if (index < 0 || index >= table->numberOfRowsInSection(0))
            return;
        const IndexPath path{0, int(index)};
        table->selectRow(path);
        // Scrolls the row to the top, but not past the end of the content: a row at 500 with a
        // largest offset of 300 gives 300. A negative limit, or a negative row top, becomes 0.
        const double top = qMin(table->rectForRow(path).top(), table->maximumContentOffset().y());
        table->setContentOffset(QPointF(0, qMax(0.0, top)));
        table->layoutIfNeeded();
    });
}

int NVPorPrivilegeMenuController::numberOfRowsInSection(TableView *, int)
{
    if (showsPrivilege())
        return m_propsmodel ? int(m_propsmodel->menu_info.list.size()) : 0;
    if (m_type == 6)
        return m_tcmodel ? int(m_tcmodel->menu_info.list.size()) : 0;
    return int(m_listArray.size());
}

TableViewCell *NVPorPrivilegeMenuController::cellForRowAt(TableView *tableView, const IndexPath &indexPath)
{
    auto *cell = qobject_cast<NVPorPrivilegeMenuCell *>(tableView->dequeueReusableCell(kCellClass));
    if (!cell)
        return nullptr;
    const int row = indexPath.row;
    const QString menuId = QString::number(m_type);
    if (showsPrivilege()) {
        if (m_propsmodel && row < m_propsmodel->menu_info.list.size())
            cell->binData(m_propsmodel->menu_info.list.at(row), menuId);
    } else if (m_type == 6) {
        if (m_tcmodel && row < m_tcmodel->menu_info.list.size())
            cell->binData(m_tcmodel->menu_info.list.at(row), menuId);
    } else if (row < m_listArray.size()) {
        cell->binData(m_listArray.at(row));
    }
    return cell;
}

void NVPorPrivilegeMenuController::didSelectRowAt(TableView *, const IndexPath &indexPath)
{
    // The table has marked the row selected and its previous row unselected.
    m_selectedIndexPath = indexPath;
    // The copy keeps the callable alive if the call replaces the block or destroys this
    // controller.
    const NVPaneSelectBlock block = m_selectBlock;
    if (block)
        block(indexPath.row);
}
