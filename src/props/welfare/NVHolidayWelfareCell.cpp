#include "NVHolidayWelfareCell.h"

#include "AttributedText.h"
#include "Button.h"
#include "Font.h"
#include "ImageView.h"
#include "Label.h"
#include "NVPropsPalette.h"
#include "NVPropsStyle.h"

#include <cmath>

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
    // The theme starts 20 units inside the left decoration and runs under the banner; the
    // right decoration ends above the plate, and the plate a margin above the panel's frame.
    // Three packs a row fill the plate inside its border; a row stands whole in it. The theme
    // and the subtitle stand half a unit lower than their 20-unit lines would, so the theme
    // keeps clear air under the banner; their boxes are a unit taller each way than 20, so the
    // feet of their glyphs are not clipped. The period stands a little nearer the subtitle than
    // the plate, so it reads as the heading's last line, clear of the plate's border; the plate
    // ends five units above the panel's frame.
    const double plate = InsideBottom - 140 - 5;
    m_welfare = new NVHolidayWelfare(this, {QRectF(12, 70, 102, 88), QRectF(352, 64, 112, 70),
                                            QRectF(94, 67.5, 407, 22), QRectF(124, 92.5, 444, 22),
                                            QRectF(0, 118, 479, 20), QRectF(15, 140, 474, plate),
                                            QRectF(4.5, 4, 465, plate - 8), 20, 12, 1, QRectF(),
                                            // The period stands on the banner's axis, under its title.
                                            10 + 479 / 2.0});
    m_holidayLabel = new Label(m_topBg);
    m_holidayLabel->setAlignment(Qt::AlignCenter);
    // On the ribbon's band (9.5 to 32.5), under the strip its art keeps free at the top. The box is
    // set a little above the band's middle: the ideographs' ink sits low in their line, and the
    // shadow falls below it, so the glyphs with their shadow stand in the band's middle.
    m_holidayLabel->setGeometry(QRect(0, frame(0, 5.75, 0, 0).y(), m_topBg->width(), frame(0, 5.75, 0, 26).height()));
    // The tip line runs along the top of its box and the period along the top of its own, so
    // the tip clears the ribbon below it and the period stands clear of the plate's border.
    topTipLabel()->setAlignment(Qt::AlignLeft | Qt::AlignTop);
    m_welfare->timeLabel()->setAlignment(Qt::AlignHCenter | Qt::AlignTop);
    dayGiftImage()->raise();
    nosetLabel()->raise();
}

void NVHolidayWelfareCell::showRecordTexts(const NVMenuReplyModel &record)
{
    topTipLabel()->setText(record.rule_1);
    titleLabel()->setText(QString());
    ruleLabel()->setText(QString());
    // The banner's title is sized in points, which scale with the window like the ribbon.
    TextAttributes banner;
    banner.font = Font::named(QStringLiteral("YouSheBiaoTiHei"), std::round(NVPropsStyle::points(true, 20)));
    banner.patternImage = QStringLiteral("NVFUNSDK.bundle/gifts/fontchange");
    banner.shadow = NVPropsStyle::shadow(true, QColor(147, 104, 51), QPointF(0, 2), 2);
    banner.strokeWidth = -2;
    banner.strokeColor = NVPropsPalette::OrangeRed;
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
