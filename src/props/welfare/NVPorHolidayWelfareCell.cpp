#include "NVPorHolidayWelfareCell.h"

#include "Button.h"
#include "Label.h"

NVPorHolidayWelfareCell::NVPorHolidayWelfareCell()
    : NVPorContentGiftCell(QStringLiteral("NVPorHolidayWelfareCell"))
{
    NVPorHolidayWelfareCell::drawIt();
}

void NVPorHolidayWelfareCell::drawIt()
{
    // Two packs a row inside the frame's border; the second row shows its ribbon whole and
    // its bag down to where its threshold line starts: the frame's foot passes between them.
    // Under the subtitle the lanterns' cord (its right knot at 96, 111.3) runs on across the
    // band, above the right decoration.
    m_welfare = new NVHolidayWelfare(this, {QRectF(28, 90, 94, 78), QRectF(225, 95, 110, 70), QRectF(40, 65, 290, 20),
                                            QRectF(60, 85, 269, 20), QRectF(180, 28, 158, 30),
                                            QRectF(25, 160, 320, 305), QRectF(5, 4.5, 310, 295.5), 18, 11, 0,
                                            QRectF(96, 108.7, 244, 22)});
    dayGiftImage()->raise();
    nosetLabel()->raise();
}

void NVPorHolidayWelfareCell::showRecordTexts(const NVMenuReplyModel &record)
{
    setBottomTip(record.rule_1);
    titleLabel()->setText(record.title);
    ruleLabel()->setText(QString());
}

void NVPorHolidayWelfareCell::binDataWithEvent(const QString &menuId, const NVMenuTable &data, qint64 subViewIndex)
{
    if (menuId != QLatin1String("10"))
        return;
    const auto record = menuRecord<NVHolidayGiftModel>(data, menuId);
    if (record)
        NVPorContentGiftCell::binDataWithEvent(menuId, data, subViewIndex);
    else
        setActivityEnded(true);
    m_welfare->bind(record);
}
