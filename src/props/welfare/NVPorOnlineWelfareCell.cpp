#include "NVPorOnlineWelfareCell.h"

#include "Button.h"
#include "Label.h"
#include "NVPropsStyle.h"
#include "ScrollView.h"

namespace {
// The grid's header band starts here, low enough for two lines of the rule above it.
constexpr double HeaderTop = 101;
} // namespace

NVPorOnlineWelfareCell::NVPorOnlineWelfareCell()
    : NVPorContentGiftCell(QStringLiteral("NVPorOnlineWelfareCell"))
{
    NVPorOnlineWelfareCell::drawIt();
}

void NVPorOnlineWelfareCell::drawIt()
{
    m_scrollView = new ScrollView(this);
    m_scrollView->setBackgroundColor(QColor(246, 222, 157));
    m_scrollView->setContentSize(QSizeF(NVPropsStyle::points(false, 320), NVPropsStyle::points(false, 25)));
    m_welfare = new NVOnlineWelfare(this, m_scrollView, m_scrollView->contentView(),
                                    {QRectF(22, HeaderTop, 325, 20), 38, 50, QRectF(185, 30, 159, 16),
                                     QRectF(185, 48, 159, 16), 157, 11, 348 - (HeaderTop - 95),
                                     QStringLiteral("NVPorOWChildCell")});
    dayGiftImage()->raise();
    nosetLabel()->raise();
}

void NVPorOnlineWelfareCell::showRecordTexts(const NVMenuReplyModel &record)
{
    setBottomTip(record.rule_1);
    titleLabel()->setText(record.title);
    ruleLabel()->setAttributedText(NVPropsStyle::contentText(false, record.rule_2));
    // Under the recharge and online-time plates, across the pane, its two lines clear of the
    // grid's header band.
    ruleLabel()->setGeometry(frame(30, 65, 314, HeaderTop - 65));
}

void NVPorOnlineWelfareCell::binDataWithEvent(const QString &menuId, const NVMenuTable &data, qint64 subViewIndex)
{
    if (menuId != QLatin1String("8"))
        return;
    const auto record = menuRecord<NVOnlineTimeModel>(data, menuId);
    if (record)
        NVPorContentGiftCell::binDataWithEvent(menuId, data, subViewIndex);
    else
        setActivityEnded(true);
    m_welfare->bind(record);
}
