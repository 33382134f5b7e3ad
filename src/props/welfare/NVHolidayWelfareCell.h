#pragma once

#include "NVHolidayWelfare.h"
#include "NVRightViewCell.h"

// The landscape holiday welfare pane (menu 10): the activity's title on a banner, its theme,
// subtitle and period, and its packs in a grid of three columns, each claimed once its
// recharge threshold is reached.
class NVHolidayWelfareCell : public NVRightViewCell
{
    Q_OBJECT
public:
    NVHolidayWelfareCell();

    void binDataWithEvent(const QString &menuId, const NVMenuTable &data, qint64 subViewIndex) override;
    using NVPropsPaneCell::binDataWithEvent;

    NVHolidayWelfare *welfare() const { return m_welfare; }
    ImageView *topBg() const { return m_topBg; }
    Label *holidayLabel() const { return m_holidayLabel; }

protected:
    void drawIt() override;
    void showRecordTexts(const NVMenuReplyModel &record) override;

private:
    ImageView *m_topBg = nullptr;
    Label *m_holidayLabel = nullptr;
    NVHolidayWelfare *m_welfare = nullptr;
};
