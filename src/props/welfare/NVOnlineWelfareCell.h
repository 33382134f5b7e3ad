#pragma once

#include "NVOnlineWelfare.h"
#include "NVRightViewCell.h"

// The landscape online-time welfare pane (menu 8): the recharge and online-time totals and a
// grid of one row a tier and one column a recharge level, each row claimed at once.
class NVOnlineWelfareCell : public NVRightViewCell
{
    Q_OBJECT
public:
    NVOnlineWelfareCell();

    void binDataWithEvent(const QString &menuId, const NVMenuTable &data, qint64 subViewIndex) override;
    using NVPropsPaneCell::binDataWithEvent;

    NVOnlineWelfare *welfare() const { return m_welfare; }
    View *menuBgView() const { return m_menuBgView; }

protected:
    void drawIt() override;
    void showRecordTexts(const NVMenuReplyModel &record) override;

private:
    View *m_menuBgView = nullptr;
    NVOnlineWelfare *m_welfare = nullptr;
};
