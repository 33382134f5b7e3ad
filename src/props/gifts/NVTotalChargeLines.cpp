/*
 * Builds the two strips with their labels and fills them for a tier. showTier sets the money text
 * and decides whether the count line shows at all; later ticks go straight to showCount, which
 * rewrites the time or takes the line away at 0.
 */
#include "NVTotalChargeLines.h"

#include "ImageView.h"
#include "Label.h"
#include "NVPropsStyle.h"
#include "NVTotalChargeText.h"

namespace {

const QString kLineFont = QStringLiteral("FZCuYuan-M03S");

// The frame is given in design units and scaled here for the orientation.
ImageView *strip(QWidget *parent, bool landscape, const QRectF &f)
{
    auto *bg = new ImageView(QStringLiteral("NVFUNSDK.bundle/gifts/time_titlebg_right"), parent);
    bg->setUserInteractionEnabled(true);
    bg->setGeometry(NVPropsStyle::frame(landscape, f.x(), f.y(), f.width(), f.height()));
    return bg;
}

} // namespace

// Each strip is declared before its label in the class, and members are initialised in that order,
// so the strip exists when the label takes it as parent.
NVTotalChargeLines::NVTotalChargeLines(QWidget *parent, bool landscape, const QRectF &money, const QRectF &count,
                                       double labelWidth, double moneySize)
    : QObject(parent)
    , m_landscape(landscape)
    , m_moneySize(moneySize)
    , m_moneyBg(strip(parent, landscape, money))
    , m_moneyLabel(NVPropsStyle::label(m_moneyBg, landscape, kLineFont, moneySize, QColor(242, 66, 66),
                                       Qt::AlignRight | Qt::AlignVCenter))
    , m_countBg(strip(parent, landscape, count))
    , m_countLabel(NVPropsStyle::label(m_countBg, landscape, kLineFont, moneySize, QColor(242, 66, 66),
                                       Qt::AlignRight | Qt::AlignVCenter))
{
    NVPropsStyle::setOnPlate(m_moneyLabel, landscape, labelWidth, money.height());
    NVPropsStyle::setOnPlate(m_countLabel, landscape, labelWidth, count.height());
}

void NVTotalChargeLines::setVisible(bool visible)
{
    // The labels are children of the strips and disappear with them.
    m_moneyBg->setVisible(visible);
    m_countBg->setVisible(visible);
}

void NVTotalChargeLines::showTier(const TCList &tier, qint64 remaining)
{
    m_moneyLabel->setAttributedText(
        NVTotalChargeText::moneyText(tier.total_money, NVPropsStyle::font(m_landscape, kLineFont, m_moneySize)));
    // The tier's own refresh_time decides whether there is a line; remaining only decides what it
    // says.
    const bool counting = tier.refresh_time > 0;
    m_countLabel->setVisible(counting);
    m_countBg->setVisible(counting);
    if (!counting)
        return;
    // Not counted yet: the strip stays with an empty label, where showCount would take a negative
    // value as time up and hide both.
    if (remaining < 0)
        m_countLabel->setText(QString());
    else
        showCount(remaining);
}

void NVTotalChargeLines::showCount(qint64 remaining)
{
    if (remaining <= 0) {
        m_countLabel->hide();
        m_countBg->hide();
        return;
    }
    m_countLabel->show();
    // 90000 seconds read "活动结束：1天1时": one day, then 25 % 24 = 1 hour, and 0 minutes left out.
    m_countLabel->setAttributedText(NVTotalChargeText::countText(NVTotalChargeText::countdownText(remaining),
                                                                 NVPropsStyle::font(m_landscape, kLineFont, 12)));
}
