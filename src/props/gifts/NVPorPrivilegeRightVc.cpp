/*
 * Shows one tier's detail as the single row of a table that takes no selection. A binding stores
 * the record by its type and reloads; the table then asks cellForRowAt, which takes a cell of the
 * class for that type and hands it the user info, record and event block. The cell class has to be
 * registered before the first binding, and new user info reaches the cell only when the row is
 * next asked for.
 */
#include "NVPorPrivilegeRightVc.h"

#include "NVPorPrivilegeDetailCell.h"
#include "NVPropsStyle.h"
#include "TableView.h"

#include <QPointer>

QWidget *NVPorPrivilegeRightVc::loadView()
{
    auto *table = new TableView;
    table->setBackgroundColor(Qt::transparent);
    table->setBounces(false);
    table->setAllowsSelection(false);
    table->setRowHeight(NVPropsStyle::scale(false, 378));
    table->setDataSource(this);
    table->setDelegate(this);
    return table;
}

TableView *NVPorPrivilegeRightVc::tableView()
{
    return static_cast<TableView *>(view());
}

QString NVPorPrivilegeRightVc::cellClassForType(qint64 type)
{
    return type >= 3 && type <= 5 ? QStringLiteral("NVPorPrivilegeRightCell")
                                  : QStringLiteral("NVPorTotalChargeRightCell");
}

void NVPorPrivilegeRightVc::registerDetailCell(const QString &className,
                                               std::function<NVPorPrivilegeDetailCell *()> make)
{
    tableView()->registerCell(className, [make] { return make(); });
}

void NVPorPrivilegeRightVc::bindViewWithPropsModel(const std::shared_ptr<NVMenuReplyModel> &record, qint64 type,
                                                   qint64 index)
{
    // Only the member for the given type is replaced. A record of the wrong kind leaves null in
    // it, which the privilege cell shows as no tier.
    if (type >= 3 && type <= 5)
        m_propsmodel = std::dynamic_pointer_cast<NVJHPropsModel>(record);
    else
        m_tcmodel = std::dynamic_pointer_cast<NVTotalChargeModel>(record);
    m_type = type;
    m_currentindex = index;
    TableView *table = tableView();
    table->reloadData();
    // Laying out at once brings the new row in now, so that detailCell can find it straight after
    // the binding.
    table->layoutIfNeeded();
}

NVPorPrivilegeDetailCell *NVPorPrivilegeRightVc::detailCell()
{
    return qobject_cast<NVPorPrivilegeDetailCell *>(tableView()->cellForRowAt(IndexPath{0, 0}));
}

int NVPorPrivilegeRightVc::numberOfRowsInSection(TableView *, int)
{
    return 1;
}

TableViewCell *NVPorPrivilegeRightVc::cellForRowAt(TableView *tableView, const IndexPath &)
{
    auto *cell = qobject_cast<NVPorPrivilegeDetailCell *>(tableView->dequeueReusableCell(cellClassForType(m_type)));
    if (!cell)
        return nullptr;
    const bool privilege = m_type >= 3 && m_type <= 5;
    // User info goes in before the record, so a cell can already use it while it binds.
    cell->setUserInfo(m_userInfo);
    cell->bindViewWithPropsModel(privilege ? std::shared_ptr<NVMenuReplyModel>(m_propsmodel)
                                           : std::shared_ptr<NVMenuReplyModel>(m_tcmodel),
                                 m_currentindex);
    QPointer<NVPorPrivilegeRightVc> self(this);
    // The block holds the controller weakly and looks up its event block at each event, so a block
    // set later takes effect without a new binding.
    cell->setEventHandlerBlock([self](qint64 kind, const QVariant &payload) {
        if (!self)
            return;
        const NVPaneEventBlock block = self->m_eventHandlerBlock;
        if (block)
            block(kind, payload);
    });
    return cell;
}
