#pragma once

#include "NVRightViewCell.h"
#include "NVTotalChargeLines.h"
#include "NVTotalChargeModel.h"

class NVTCMenuBtn;
class NVTCRowList;
class NVTierCountdowns;
class NVTotalChargeClaim;
class ScrollView;
class TableView;

// The landscape pane of cumulative charge (menu 6): a strip of tier buttons, the selected
// tier's rule, its cumulative recharge and end-of-activity countdown, and its reward rows
// with their claims. The selected tier stays selected over reloads; a tier's countdown end
// asks the window for a reload.
class NVTotalChargeCell : public NVRightViewCell
{
    Q_OBJECT
public:
    NVTotalChargeCell();

    std::shared_ptr<NVTotalChargeModel> tcmodel() const { return m_tcmodel; }
    const TCList &selectList() const { return m_selectList; }
    const QList<NVTCMenuBtn *> &menuArray() const { return m_menuArray; }
    const QList<TCSBList> &listArray() const;
    ScrollView *scrollView() const { return m_scrollView; }
    ImageView *moneyBg() const { return m_lines->moneyBg(); }
    Label *moneyLabel() const { return m_lines->moneyLabel(); }
    ImageView *countBg() const { return m_lines->countBg(); }
    Label *countLabel() const { return m_lines->countLabel(); }
    TableView *tableView() const { return m_tableView; }

    void binDataWithEvent(const QString &menuId, const NVMenuTable &data, qint64 subViewIndex) override;
    using NVPropsPaneCell::binDataWithEvent;
    // Shows the tier of button.
    void tapTCPropsView(NVTCMenuBtn *button);

    // "6-" with the tier's ID and title.
    static QString countdownKey(const QString &menuId, const TCList &tier);

protected:
    void drawIt() override;
    void showRecordTexts(const NVMenuReplyModel &record) override;

private:
    NVTCMenuBtn *addMenuButton();
    void claimRow(const QString &fullId);

    std::shared_ptr<NVTotalChargeModel> m_tcmodel;
    TCList m_selectList;
    QList<NVTCMenuBtn *> m_menuArray;
    ScrollView *m_scrollView = nullptr;
    NVTotalChargeLines *m_lines = nullptr;
    TableView *m_tableView = nullptr;
    NVTCRowList *m_rows = nullptr;
    NVTierCountdowns *m_countdowns = nullptr;
    NVTotalChargeClaim *m_claim = nullptr;
};
