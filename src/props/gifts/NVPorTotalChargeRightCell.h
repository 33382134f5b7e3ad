#pragma once

#include "NVPorPrivilegeDetailCell.h"
#include "NVTotalChargeModel.h"

class NVJHPropsGiftsViewModel;
class NVTCRowList;
class NVTotalChargeClaim;
class TableView;

// The right pane's row of the portrait cumulative-charge pane: the reward rows of one tier,
// whose claims it sends; an accepted claim raises kind 1 with the menu id.
class NVPorTotalChargeRightCell : public NVPorPrivilegeDetailCell
{
    Q_OBJECT
public:
    explicit NVPorTotalChargeRightCell(const QString &reuseIdentifier = QStringLiteral("NVPorTotalChargeRightCell"));

    std::shared_ptr<NVTotalChargeModel> tcmodel() const { return m_tcmodel; }
    const TCList &listobj() const { return m_listobj; }
    const QList<TCSBList> &listArray() const;
    TableView *tableView() const { return m_tableView; }
    NVJHPropsGiftsViewModel *viewModel();
    const NVJSuperRoleModel &userInfo() const { return m_userInfo; }

    void setUserInfo(const NVJSuperRoleModel &userInfo) override { m_userInfo = userInfo; }
    void bindViewWithPropsModel(const std::shared_ptr<NVMenuReplyModel> &record, qint64 index) override;

private:
    void claimRow(const QString &fullId);

    std::shared_ptr<NVTotalChargeModel> m_tcmodel;
    TCList m_listobj;
    TableView *m_tableView;
    NVTCRowList *m_rows;
    NVJHPropsGiftsViewModel *m_viewModel = nullptr;
    NVJSuperRoleModel m_userInfo;
    NVTotalChargeClaim *m_claim;
};
