#include "NVHolidayWelfareCell.h"

#include "AttributedText.h"
#include "Button.h"
#include "Font.h"
#include "ImageView.h"
#include "Label.h"

NVHolidayWelfareCell::NVHolidayWelfareCell()
    : NVRightViewCell(QStringLiteral("NVHolidayWelfareCell"))
{
    NVHolidayWelfareCell::drawIt();
}

void NVHolidayWelfareCell::drawIt()
{
    titleLeftLine()->hide();
    titleBottomLine()->hide();
    m_topBg = new ImageView(QStringLiteral("NVFUNSDK.bundle/gifts/holiday_topbg"), this);
    m_topBg->setUserInteractionEnabled(true);
    m_topBg->setGeometry(frame(10, 32, 479, 35));
    // The theme starts 20 units inside the left decoration and runs under the banner.
    m_welfare = new NVHolidayWelfare(this, {QRectF(12, 70, 102, 88), QRectF(346, 70, 128, 80),
                                            QRectF(94, 67, 407, 20), QRectF(124, 92, 444, 20),
                                            QRectF(0, 120, 479, 20), QRectF(15, 140, 474, 227), 0, 20, 12, 1});
    m_holidayLabel = new Label(m_topBg);
    m_holidayLabel->setAlignment(Qt::AlignCenter);
    m_holidayLabel->setGeometry(0, 0, m_topBg->width(), frame(0, 0, 0, 30).height());
    dayGiftImage()->raise();
    nosetLabel()->raise();
}

void NVHolidayWelfareCell::showRecordTexts(const NVMenuReplyModel &record)
{
    topTipLabel()->setText(record.rule_1);
    titleLabel()->setText(QString());
    ruleLabel()->setText(QString());
    // Unlike the design units around it, the banner's title is sized in points, unscaled.
    TextAttributes banner;
    banner.font = Font::named(QStringLiteral("YouSheBiaoTiHei"), 20);
    banner.patternImage = QStringLiteral("NVFUNSDK.bundle/gifts/fontchange");
    banner.shadow = TextShadow{QColor(147, 104, 51), QPointF(0, 2), 2};
    banner.strokeWidth = -2;
    banner.strokeColor = QColor(191, 94, 29);
    m_holidayLabel->setAttributedText(AttributedText(record.title, banner));
}

void NVHolidayWelfareCell::binDataWithEvent(const QString &menuId, const NVMenuTable &data, qint64 subViewIndex)
{
    if (menuId != QLatin1String("10"))
        return;
    const auto record = menuRecord<NVHolidayGiftModel>(data, menuId);
    if (record)
        NVRightViewCell::binDataWithEvent(menuId, data, subViewIndex);
    else
        setActivityEnded(true);
    m_topBg->setVisible(m_welfare->bind(record));
}
