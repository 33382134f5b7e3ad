#include "NVOnlineWelfareCell.h"

#include "Button.h"
#include "ImageView.h"
#include "Label.h"
#include "NVPropsStyle.h"
#include "TableView.h"
#include "View.h"

NVOnlineWelfareCell::NVOnlineWelfareCell()
    : NVRightViewCell(QStringLiteral("NVOnlineWelfareCell"))
{
    NVOnlineWelfareCell::drawIt();
}

void NVOnlineWelfareCell::drawIt()
{
    m_menuBgView = new View(this);
    m_menuBgView->setBackgroundColor(QColor(246, 222, 157));
    // The strip starts under the title's ornament and stops short of the daily gift.
    const double x = 20;
    const QRectF strip(x, 136, 545 - x - 65, 32);
    // The list starts 2 below the strip, under its white line.
    m_welfare = new NVOnlineWelfare(this, m_menuBgView, m_menuBgView,
                                    {strip, 48, 64, QRectF(321, 76, 159, 20), QRectF(321, 98, 159, 20), 149, 12,
                                     InsideBottom - strip.bottom() - 2, QStringLiteral("NVOWChildCell")});
    // A tier's row shows whole or not at all: the list ends on a row's foot, and its chevron
    // stands in the band under it rather than over a row cut by the frame.
    keepRowsOffTheFoot(m_welfare->tableView(), 78);
    ruleLabel()->setGeometry(frame(28, 63 + 25 + 2, 545 - 28 - 65, 25));
    dayGiftImage()->raise();
    nosetLabel()->raise();
}

void NVOnlineWelfareCell::showRecordTexts(const NVMenuReplyModel &record)
{
    topTipLabel()->setText(record.rule_1);
    Label *title = titleLabel();
    title->setText(record.title);
    const QSize size = title->sizeThatFits(QSize(0, 0));
    title->setGeometry(QRect(frame(30, 62, 0, 0).topLeft(), size));
    ruleLabel()->setText(record.rule_2);
    ruleLabel()->setGeometry(frame(30, 92, 280, 40));
}

void NVOnlineWelfareCell::binDataWithEvent(const QString &menuId, const NVMenuTable &data, qint64 subViewIndex)
{
    if (menuId != QLatin1String("8"))
        return;
    const auto record = menuRecord<NVOnlineTimeModel>(data, menuId);
    if (record)
        NVRightViewCell::binDataWithEvent(menuId, data, subViewIndex);
    else
        setActivityEnded(true);
    m_welfare->bind(record);
}
