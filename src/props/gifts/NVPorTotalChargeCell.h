#pragma once

#include "NVPorContentGiftCell.h"
#include "NVTotalChargeLines.h"
#include "NVTotalChargeModel.h"

class ImageView;
class NVPorPrivilegeMenuController;
class NVPorPrivilegeRightVc;
class NVTierCountdowns;
class View;

// The portrait pane of cumulative charge (menu 6): a tier browser (the tier menu beside the
// chosen tier's reward rows), the tier's rule, cumulative recharge and end-of-activity
// countdown. The tier picked goes to the window through selectBlock, which binds the pane on
// it again at every reload; a countdown's end asks the window for a reload.
class NVPorTotalChargeCell : public NVPorContentGiftCell
{
    Q_OBJECT
public:
    NVPorTotalChargeCell();

    std::shared_ptr<NVTotalChargeModel> tcmodel() const { return m_tcmodel; }
    const TCList &listModel() const { return m_listModel; }
    qint64 currentindex() const { return m_currentindex; }
    NVPorPrivilegeMenuController *propsMenuVC();
    NVPorPrivilegeRightVc *rightDataVC();
    ImageView *contentBg() const { return m_contentBg; }
    ImageView *moneyBg() const { return m_lines->moneyBg(); }
    Label *moneyLabel() const { return m_lines->moneyLabel(); }
    ImageView *countBg() const { return m_lines->countBg(); }
    Label *countLabel() const { return m_lines->countLabel(); }

    // subViewIndex is the tier to show; one past the tiers shows the first.
    void binDataWithEvent(const QString &menuId, const NVMenuTable &data, qint64 subViewIndex) override;
    using NVPropsPaneCell::binDataWithEvent;
    // Shows the lines of tier.
    void switchingData(const TCList &tier);

    // "6-" with the tier's title and ID.
    static QString countdownKey(const QString &menuId, const TCList &tier);

protected:
    void drawIt() override;
    void showRecordTexts(const NVMenuReplyModel &record) override;

private:
    void pickTier(qint64 index);

    std::shared_ptr<NVTotalChargeModel> m_tcmodel;
    TCList m_listModel;
    qint64 m_currentindex = 0;
    NVPorPrivilegeMenuController *m_propsMenuVC = nullptr;
    NVPorPrivilegeRightVc *m_rightDataVC = nullptr;
    ImageView *m_contentBg = nullptr;
    View *m_menuHolder = nullptr;
    NVTotalChargeLines *m_lines = nullptr;
    NVTierCountdowns *m_countdowns = nullptr;
};
