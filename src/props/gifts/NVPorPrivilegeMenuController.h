#pragma once

#include "IndexPath.h"
#include "NVJHPropsModel.h"
#include "NVJHVoucherRoleModel.h"
#include "NVPropsPaneEvent.h"
#include "NVTotalChargeModel.h"
#include "TableViewDataSource.h"
#include "TableViewDelegate.h"
#include "ViewController.h"

#include <memory>

class TableView;

// The tier menu of a portrait pane with tiers: one row a tier, the privilege menus (types 3,
// 4 and 5) from their props record, cumulative charge (type 6) from its record, any other
// type from a list of roles. A binding selects its tier's row on the next turn of the main
// queue without reporting it; a tap on a row selects it and reports its index.
class NVPorPrivilegeMenuController : public ViewController, public TableViewDataSource, public TableViewDelegate
{
    Q_OBJECT
public:
    NVPorPrivilegeMenuController() = default;

    qint64 type() const { return m_type; }
    void setDataType(qint64 type) { m_type = type; }
    std::shared_ptr<NVJHPropsModel> propsmodel() const { return m_propsmodel; }
    std::shared_ptr<NVTotalChargeModel> tcmodel() const { return m_tcmodel; }
    const QList<NVJHVoucherRoleModel> &listArray() const { return m_listArray; }
    IndexPath selectedIndexPath() const { return m_selectedIndexPath; }
    void setSelectBlock(NVPaneSelectBlock block) { m_selectBlock = std::move(block); }

    // Keeps the record; when it has tiers, reloads the menu and selects the row at index on the
    // next turn of the main queue (an index outside the tiers selects nothing).
    void setPropsModel(const std::shared_ptr<NVJHPropsModel> &model, qint64 index);
    void setTotalChargeModel(const std::shared_ptr<NVTotalChargeModel> &model, qint64 index);
    // The list mode: one row a role.
    void setRoleInfoList(const QList<NVJHVoucherRoleModel> &list, qint64 type);

    TableView *tableView();

    int numberOfRowsInSection(TableView *tableView, int section) override;
    TableViewCell *cellForRowAt(TableView *tableView, const IndexPath &indexPath) override;
    void didSelectRowAt(TableView *tableView, const IndexPath &indexPath) override;

protected:
    QWidget *loadView() override;

private:
    bool showsPrivilege() const { return m_type >= 3 && m_type <= 5; }
    void selectLater(qint64 index);

    qint64 m_type = 0;
    std::shared_ptr<NVJHPropsModel> m_propsmodel;
    std::shared_ptr<NVTotalChargeModel> m_tcmodel;
    QList<NVJHVoucherRoleModel> m_listArray;
    IndexPath m_selectedIndexPath;
    NVPaneSelectBlock m_selectBlock;
};
