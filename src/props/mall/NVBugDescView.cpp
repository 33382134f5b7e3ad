/*
 * Shows one rule as a line of text and a claim button, and carries out the claim. setRule derives
 * the button's state from the rule and readies m_claiming; a tap takes that guard and sends the
 * request with the rule's ID and m_userInfo, so both must be set before the first tap. Success
 * reports kind 1 with menu "15", and failure frees the guard for another try.
 */
#include "NVBugDescView.h"

#include "Button.h"
#include "Dispatch.h"
#include "Label.h"
#include "NVEventHandleViewModel.h"
#include "NVPropsPalette.h"
#include "NVPropsStyle.h"

#include <QPointer>

namespace {
const QColor Active = NVPropsPalette::ButtonTitle;
const QColor Grey(89, 89, 89);
const QString ActiveArt = QStringLiteral("NVFUNSDK.bundle/mall/btn_buggift_normal");
const QString GreyArt = QStringLiteral("NVFUNSDK.bundle/mall/btn_buggift_disable");
} // namespace

NVBugDescView::NVBugDescView(bool landscape, QWidget *parent)
    : View(parent)
    , m_landscape(landscape)
    , m_desc(new Label(this))
    , m_getBtn(new Button(this))
{
    drawIt();
}

// Made on first use and owned by the row, so a row whose button is never tapped need not create
// one.
NVEventHandleViewModel *NVBugDescView::handleModel()
{
    if (!m_handleModel)
        m_handleModel = new NVEventHandleViewModel(this);
    return m_handleModel;
}

void NVBugDescView::drawIt()
{
    // Portrait widens the text by 20 and moves the button as far, so they still meet: 8 + 122 =
    // 130 in landscape, 8 + 142 = 150 in portrait.
    const double shift = m_landscape ? 0 : 20;
    m_desc->setGeometry(NVPropsStyle::frame(m_landscape, 8, 0, 122 + shift, 25));
    m_desc->setFont(NVPropsStyle::font(m_landscape, QStringLiteral("FZLanTingKanHei-R-GBK"), 9));
    m_desc->setTextColor(QColor(164, 70, 56));
    m_desc->setAlignment(Qt::AlignLeft | Qt::AlignVCenter);
    m_desc->setNumberOfLines(1);

    // 20 high in the 25-high row: the title's line clears the art's outline.
    m_getBtn->setGeometry(NVPropsStyle::frame(m_landscape, 130 + shift, 2.5, 45, 20));
    // The pill's art ends 3 short of the frame's right, which the list's scroll bar runs
    // beside: the title keeps the pill's middle.
    m_getBtn->setTitleEdgeInsets(EdgeInsets{0, 0, 0, NVPropsStyle::scale(m_landscape, 3)});
    m_getBtn->setFont(NVPropsStyle::font(m_landscape, QStringLiteral("FZZhengHeiS-B-GB"), 9));
    m_getBtn->setTitle(QStringLiteral("领取"));
    m_getBtn->setTitleColor(Active);
    m_getBtn->setBackgroundImage(ActiveArt);
    connect(m_getBtn, &Button::clicked, this, &NVBugDescView::getBtnClick);
}

QString NVBugDescView::text(const BTRules &rule)
{
    // A rule without minutes online grants its draws at once.
    if (rule.online_times.isNull())
        return QStringLiteral("立即获得：抽奖%1次").arg(rule.get_nums);
    // The two-value arg takes strings only, hence the number conversion. A null online_times has
    // gone the other way above; an empty but non-null one would still land here.
    return QStringLiteral("在线%1分钟：抽奖%2次").arg(rule.online_times, QString::number(rule.get_nums));
}

void NVBugDescView::setRule(const BTRules &rule)
{
    m_rule = rule;
    // A row given a rule again accepts a claim even if its previous one was answered.
    m_claiming.bound();
    m_desc->setText(text(rule));
    const bool open = rule.is_open == 1;
    // Claimed counts only for an open rule. Open and not yet taken gives an active "领取"; open and
    // taken, a grey "已领取"; not open, a grey "领取" whatever is_get says.
    const bool claimed = open && rule.is_get == 1;
    m_getBtn->setEnabled(open && !claimed);
    m_getBtn->setTitle(claimed ? QStringLiteral("已领取") : QStringLiteral("领取"));
    m_getBtn->setTitleColor(open && !claimed ? Active : Grey);
    m_getBtn->setBackgroundImage(open && !claimed ? ActiveArt : GreyArt);
}

void NVBugDescView::getBtnClick()
{
    // The method is public and can be called without a click, so the button's state is tested here
    // too, and before the guard is taken.
    if (!m_getBtn->isEnabled() || !m_claiming.take())
        return;
    // The reply may come after a reload has deleted the row, so both callbacks check this pointer
    // first.
    QPointer<NVBugDescView> self(this);
    handleModel()->getpropBugsnumWithID(
        m_rule.ID, m_userInfo,
        [self](const QJsonObject &) {
            if (!self)
                return;
            // The guard is settled before the block runs, as the row may not outlive that call.
            self->m_claiming.answered();
            // The window's reload makes the rows anew: the block is copied first.
            const NVPaneEventBlock block = self->m_eventHandlerBlock;
            if (block)
                block(1, QStringLiteral("15"));
        },
        [self](const QString &) {
            if (self)
                self->m_claiming.refused();
        });
}
