#pragma once

#include "NVJHPropsModel.h"
#include "NVPorContentGiftCell.h"

class Button;
class ImageView;
class NVPorPrivilegeMenuController;
class NVPorPrivilegeRightVc;
class NVPrivilegeCountdowns;
class View;

// The portrait pane of the privilege packs (menus 3, 4 and 5): its own tier menu on the left
// of the pack frame and the chosen tier's props and buttons right of it; above them the
// top-up plate with the tier's requirement, or for the sponsor packs the inactive free claim
// and the count-down to the tier's free opening.
class NVPorPrivilegeCell : public NVPorContentGiftCell
{
    Q_OBJECT
public:
    NVPorPrivilegeCell();

    void binDataWithEvent(const QString &menuId, const NVMenuTable &data, qint64 subViewIndex) override;
    using NVPropsPaneCell::binDataWithEvent;

    void VIPGiftLogic();
    void sponsorLogicWithListModel(const List &tier);
    void setsubtitleLabelText(const QString &amount);
    // A tier tapped in the tier menu.
    void selectTier(qint64 index);

    std::shared_ptr<NVJHPropsModel> propsmodel() const { return m_propsmodel; }
    const List &listModel() const { return m_listModel; }
    qint64 currentindex() const { return m_currentindex; }
    QString timeKey() const { return m_timeKey; }
    ImageView *contentBg() const { return m_contentBg; }
    View *menuHolder() const { return m_menuHolder; }
    NVPorPrivilegeMenuController *propsMenuVC() const { return m_propsMenuVC; }
    NVPorPrivilegeRightVc *rightDataVC() const { return m_rightDataVC; }
    ImageView *moneyBg() const { return m_moneyBg; }
    Label *moneyLabel() const { return m_moneyLabel; }
    Label *subtitleLabel() const { return m_subtitleLabel; }
    Label *countLabel() const { return m_countLabel; }
    Button *getBtn() const { return m_getBtn; }

protected:
    void drawIt() override;

private:
    void hideHeader();
    void placeRule();

    std::shared_ptr<NVJHPropsModel> m_propsmodel;
    QString m_menuId;
    List m_listModel;
    qint64 m_currentindex = 0;
    QString m_timeKey;

    ImageView *m_contentBg = nullptr;
    View *m_menuHolder = nullptr;
    NVPorPrivilegeMenuController *m_propsMenuVC = nullptr;
    NVPorPrivilegeRightVc *m_rightDataVC = nullptr;
    ImageView *m_moneyBg = nullptr;
    Label *m_moneyLabel = nullptr;
    Label *m_subtitleLabel = nullptr;
    Label *m_countLabel = nullptr;
    Button *m_getBtn = nullptr;
    NVPrivilegeCountdowns *m_countdowns = nullptr;
};
