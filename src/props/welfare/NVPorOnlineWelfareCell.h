#pragma once

#include "NVOnlineWelfare.h"
#include "NVPorContentGiftCell.h"

class ScrollView;

// The portrait online-time welfare pane (menu 8): the landscape pane's totals and grid in
// narrower columns under the title and rules.
class NVPorOnlineWelfareCell : public NVPorContentGiftCell
{
    Q_OBJECT
public:
    NVPorOnlineWelfareCell();

    void binDataWithEvent(const QString &menuId, const NVMenuTable &data, qint64 subViewIndex) override;
    using NVPropsPaneCell::binDataWithEvent;

    NVOnlineWelfare *welfare() const { return m_welfare; }
    ScrollView *scrollView() const { return m_scrollView; }

protected:
    void drawIt() override;
    void showRecordTexts(const NVMenuReplyModel &record) override;
    QRectF dayGiftFrameAfterClaim() const override { return {307, 470, 68, 55}; }

private:
    ScrollView *m_scrollView = nullptr;
    NVOnlineWelfare *m_welfare = nullptr;
};
