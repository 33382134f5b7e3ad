#pragma once

#include "NVHolidayWelfare.h"
#include "NVPorContentGiftCell.h"

// The portrait holiday welfare pane (menu 10): the activity's title as the pane's title, its
// theme, subtitle and period, and its packs in a grid of two columns.
class NVPorHolidayWelfareCell : public NVPorContentGiftCell
{
    Q_OBJECT
public:
    NVPorHolidayWelfareCell();

    void binDataWithEvent(const QString &menuId, const NVMenuTable &data, qint64 subViewIndex) override;
    using NVPropsPaneCell::binDataWithEvent;

    NVHolidayWelfare *welfare() const { return m_welfare; }

protected:
    void drawIt() override;
    void showRecordTexts(const NVMenuReplyModel &record) override;

private:
    NVHolidayWelfare *m_welfare = nullptr;
};
