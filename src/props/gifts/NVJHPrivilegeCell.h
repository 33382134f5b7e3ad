#pragma once

#include "NVJHPropsModel.h"
#include "NVRightViewCell.h"

class Button;
class NVPrivilegeGrid;
class NVPrivilegeClaim;
class NVPrivilegeCountdowns;

// The landscape pane of the privilege packs (menus 3, 4 and 5): the tier the window's
// sub-menu chose, with its props in a grid, the top-up line and its buttons. VIP tiers
// (menus 3 and 5) are claimed once open, menu 3 offering a recharge beside; sponsor tiers
// (menu 4) are bought, or claimed free once open, and count down to their free opening.
class NVJHPrivilegeCell : public NVRightViewCell
{
    Q_OBJECT
public:
    NVJHPrivilegeCell();

    void binDataWithEvent(const QString &menuId, const NVMenuTable &data, qint64 subViewIndex) override;
    using NVPropsPaneCell::binDataWithEvent;

    void VIPGiftLogic();
    void sponsorLogic();
    void ChargebtnClick();
    void buybtnClick();
    void getBtnClick();

    std::shared_ptr<NVJHPropsModel> propsmodel() const { return m_propsmodel; }
    const List &listModel() const { return m_listModel; }
    qint64 currentindex() const { return m_currentindex; }
    const QList<Items> &dataArrM() const;
    QString timeKey() const { return m_timeKey; }
    ImageView *contentBg() const { return m_contentBg; }
    NVPrivilegeGrid *collectionView() const { return m_collectionView; }
    Label *subtitleLabel() const { return m_subtitleLabel; }
    ImageView *moneyBg() const { return m_moneyBg; }
    Label *moneyLabel() const { return m_moneyLabel; }
    Label *countLabel() const { return m_countLabel; }
    Button *getBtn() const { return m_getBtn; }
    Button *buyBtn() const { return m_buyBtn; }
    Button *chargeBtn() const { return m_chargeBtn; }
    NVPrivilegeClaim *claim() const { return m_claim; }

protected:
    void drawIt() override;

private:
    QFont buttonFont() const;
    void showTitles(bool hasTier);
    void fitPlate(int count);
    void hideActions();

    std::shared_ptr<NVJHPropsModel> m_propsmodel;
    QString m_menuId;
    List m_listModel;
    qint64 m_currentindex = 0;
    QString m_timeKey;

    ImageView *m_contentBg = nullptr;
    NVPrivilegeGrid *m_collectionView = nullptr;
    Label *m_subtitleLabel = nullptr;
    ImageView *m_moneyBg = nullptr;
    Label *m_moneyLabel = nullptr;
    Label *m_countLabel = nullptr;
    Button *m_getBtn = nullptr;
    Button *m_buyBtn = nullptr;
    Button *m_chargeBtn = nullptr;
    NVPrivilegeClaim *m_claim = nullptr;
    NVPrivilegeCountdowns *m_countdowns = nullptr;
};
