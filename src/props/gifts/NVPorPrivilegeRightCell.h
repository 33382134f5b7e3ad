#pragma once

#include "NVJHPropsModel.h"
#include "NVPorPrivilegeDetailCell.h"

class Button;
class NVJHPropsGiftsViewModel;
class NVPrivilegeClaim;
class NVPrivilegeGrid;

// The chosen tier of the portrait privilege packs, right of the tier menu: its props in a
// grid of two columns and, under them, its claim, buy or recharge buttons.
class NVPorPrivilegeRightCell : public NVPorPrivilegeDetailCell
{
    Q_OBJECT
public:
    NVPorPrivilegeRightCell();

    void setUserInfo(const NVJSuperRoleModel &userInfo) override { m_userInfo = userInfo; }
    void bindViewWithPropsModel(const std::shared_ptr<NVMenuReplyModel> &record, qint64 index) override;

    void VIPGiftLogic();
    void sponsorLogic();
    void ChargebtnClick();
    void buybtnClick();
    void getBtnClick();

    std::shared_ptr<NVJHPropsModel> propsmodel() const { return m_propsmodel; }
    const List &listModel() const { return m_listModel; }
    qint64 currentindex() const { return m_currentindex; }
    const QList<Items> &dataArrM() const;
    NVJHPropsGiftsViewModel *viewModel();
    NVPrivilegeGrid *collectionView() const { return m_collectionView; }
    Button *getBtn() const { return m_getBtn; }
    Button *buyBtn() const { return m_buyBtn; }
    Button *chargeBtn() const { return m_chargeBtn; }

private:
    void drawIt();
    QFont titleFont(double size) const;
    // The one button under the grid at x, the others out of the way.
    void place(Button *button, double x);
    bool hasTier() const;

    NVJSuperRoleModel m_userInfo;
    std::shared_ptr<NVJHPropsModel> m_propsmodel;
    List m_listModel;
    qint64 m_currentindex = 0;
    NVJHPropsGiftsViewModel *m_viewModel = nullptr;
    NVPrivilegeGrid *m_collectionView = nullptr;
    Button *m_getBtn = nullptr;
    Button *m_buyBtn = nullptr;
    Button *m_chargeBtn = nullptr;
    NVPrivilegeClaim *m_claim = nullptr;
};
