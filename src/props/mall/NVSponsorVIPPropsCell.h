#pragma once

#include "NVPropsRightBaseCell.h"
#include "NVResourcesPropsModel.h"

class NVSponsorItemsView;
class ScrollView;

// The landscape pane of the sponsor tiers (menu 14): a strip of four columns showing the
// first four tiers, with the menu's second rule under it.
class NVSponsorVIPPropsCell : public NVPropsRightBaseCell
{
    Q_OBJECT
public:
    NVSponsorVIPPropsCell();

    std::shared_ptr<NVResourcesPropsModel> model() const { return m_model; }
    ScrollView *scrollView() const { return m_scrollView; }
    Label *ruleContent() const { return m_ruleContent; }
    const QList<NVSponsorItemsView *> &welfarecellArray() const { return m_welfarecellArray; }

    void binDataWithEvent(const QString &menuId, const NVMenuTable &data, qint64 subViewIndex) override;
    using NVPropsPaneCell::binDataWithEvent;

protected:
    void drawIt() override;
    void showRecordTexts(const NVMenuReplyModel &record) override;

private:
    std::shared_ptr<NVResourcesPropsModel> m_model;
    ScrollView *m_scrollView = nullptr;
    Label *m_ruleContent = nullptr;
    QList<NVSponsorItemsView *> m_welfarecellArray;
};
