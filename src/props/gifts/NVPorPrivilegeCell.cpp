/*
 * Serves menus 3, 4 and 5 in one portrait pane, with a column of tiers on the left and the chosen
 * tier's detail on the right. A bind stores the record, clears the header, picks a valid tier and
 * gives the same index to both controllers, then fills the header by the VIP or the sponsor rules.
 * A tap in the column comes back through selectTier, which refreshes the header and the detail
 * without a new bind. The rule text is placed after the header on each path, because its room
 * depends on which header views are showing.
 */
#include "NVPorPrivilegeCell.h"

#include "Button.h"
#include "ImageView.h"
#include "Label.h"
#include "NVGiftButtonStyle.h"
#include "NVPorPrivilegeMenuController.h"
#include "NVPorPrivilegeRightCell.h"
#include "NVPorPrivilegeRightVc.h"
#include "NVPrivilegeCountdowns.h"
#include "NVPrivilegeTier.h"
#include "NVPorTierPlate.h"
#include "NVPropsStyle.h"
#include "TableView.h"
#include "TextBlock.h"
#include "View.h"

#include <QPointer>

#include <algorithm>

namespace {

const QString kRightCell = QStringLiteral("NVPorPrivilegeRightCell");

} // namespace

NVPorPrivilegeCell::NVPorPrivilegeCell()
    : NVPorContentGiftCell(QStringLiteral("NVPorPrivilegeCell"))
{
    NVPorPrivilegeCell::drawIt();
}

void NVPorPrivilegeCell::drawIt()
{
    m_contentBg = new NVPorTierPlate(this);
    m_contentBg->setGeometry(frame(25, 95, 320, 378));
    NVPorTierPlate::hangRuleText(ruleLabel());

    // The tier menu's column, its left corners rounded so that it sits in the frame's bend.
    m_menuHolder = new View(m_contentBg);
    m_menuHolder->setGeometry(frame(3, 3, 43, 372));
    m_menuHolder->setClipsToBounds(true);
    m_menuHolder->setCornerRadius(NVPropsStyle::scale(false, 22), View::TopLeft | View::BottomLeft);

    // Both controllers keep blocks that call into the pane; the guarded pointer makes a late call
    // do nothing once the pane is destroyed.
    QPointer<NVPorPrivilegeCell> self(this);
    m_propsMenuVC = new NVPorPrivilegeMenuController;
    m_propsMenuVC->setParent(this);
    m_propsMenuVC->setSelectBlock([self](qint64 index) {
        if (self)
            self->selectTier(index);
    });
    m_propsMenuVC->tableView()->setParent(m_menuHolder);
    m_propsMenuVC->tableView()->setGeometry(frame(0, 0, 43, 372));

    m_rightDataVC = new NVPorPrivilegeRightVc;
    m_rightDataVC->setParent(this);
    // Registered ahead of the first bind below, which already asks for a row of this kind.
    m_rightDataVC->registerDetailCell(kRightCell, [] { return new NVPorPrivilegeRightCell; });
    m_rightDataVC->setEventHandlerBlock([self](qint64 kind, const QVariant &payload) {
        if (self)
            self->sendEvent(kind, payload);
    });
    m_rightDataVC->tableView()->setParent(m_contentBg);
    m_rightDataVC->tableView()->setGeometry(frame(50, 0, 270, 378));
    // A privilege type from the start, so that the pane's row is its own cell before any tier.
    m_rightDataVC->bindViewWithPropsModel(nullptr, 3, 0);

    m_moneyBg = new ImageView(QStringLiteral("NVFUNSDK.bundle/gifts/time_titlebg_right"), this);
    m_moneyBg->setUserInteractionEnabled(true);
    m_moneyBg->setGeometry(frame(180, 36, 159, 16));
    m_moneyBg->hide();
    m_moneyLabel = NVPropsStyle::label(m_moneyBg, false, QStringLiteral("FZCuYuan-M03S"), 12, QColor(242, 66, 66),
                                       Qt::AlignRight | Qt::AlignVCenter);
    NVPropsStyle::setOnPlate(m_moneyLabel, false, 157, 16);

    m_subtitleLabel = NVPropsStyle::label(this, false, QStringLiteral("FZLanTingKanHei-R-GBK"), 10, QColor(85, 53, 61),
                                          Qt::AlignRight | Qt::AlignVCenter);
    const QRect title = titleLabel()->geometry();
    // QRect::right() and bottom() name the last pixel inside the rectangle, hence the + 1. This
    // spot is provisional: setsubtitleLabelText moves the label each time it shows a requirement.
    m_subtitleLabel->setGeometry(QRect(title.right() + 1, title.bottom() + 1 + int(NVPropsStyle::scale(false, 2)),
                                       frame(0, 0, 20, 15).width(), frame(0, 0, 20, 15).height()));

    m_countLabel = NVPropsStyle::label(this, false, QStringLiteral("FZZhengHeiS-B-GB"), 10, QColor(235, 46, 20),
                                       Qt::AlignRight | Qt::AlignVCenter);
    m_countLabel->setGeometry(frame(190, 35, 160, 15));
    m_countLabel->hide();

    // Menu 4's marker of the free claim to come; it never takes a touch.
    m_getBtn = new Button(this);
    m_getBtn->setFont(font(QStringLiteral("YouSheBiaoTiHei"), 13));
    m_getBtn->setGeometry(frame(280, 50, 70, 22));
    m_getBtn->hide();

    // Created after m_countLabel, which it is given to write the remaining time into.
    m_countdowns = new NVPrivilegeCountdowns(this, m_countLabel);
    dayGiftImage()->raise();
    nosetLabel()->raise();
}

void NVPorPrivilegeCell::hideHeader()
{
    // One pane serves menus 3, 4 and 5: what one menu's logic showed must not stay over another's.
    m_moneyBg->hide();
    m_subtitleLabel->hide();
    m_countLabel->hide();
    m_getBtn->hide();
    m_countdowns->clearShown();
}

// Unlike the menu 2 and menu 7 panes, this one does not call the base binding but sets the rule,
// title, foot tip and day gift itself. A foreign menu or a missing record leaves the pane as it
// was.
void NVPorPrivilegeCell::binDataWithEvent(const QString &menuId, const NVMenuTable &data, qint64 subViewIndex)
{
    if (!NVPrivilegeTier::isPrivilegeMenu(menuId))
        return;
    const auto record = menuRecord<NVJHPropsModel>(data, menuId);
    if (!record)
        return;
    m_propsmodel = record;
    m_menuId = menuId;
    m_currentindex = subViewIndex;

    ruleLabel()->setAttributedText(NVPropsStyle::contentText(false, record->rule_2));
    titleLabel()->setText(record->title);
    setBottomTip(record->rule_1);
    bottomTipLabel()->setGeometry(NVPrivilegeTier::isSponsorMenu(menuId) ? frame(22, 482, 320, 22)
                                                                          : frame(22, 484, 320, 22));
    showDayGift(record);
    hideHeader();

    const QList<List> &tiers = record->menu_info.list;
    setActivityEnded(tiers.isEmpty());
    // With no tiers there is nothing to index, so the pane drops its tier and key, hides the plate
    // and returns before the lookup below. The rule is still placed, as its text has already
    // changed.
    if (tiers.isEmpty()) {
        m_listModel = List();
        m_countdowns->start(menuId, record);
        m_timeKey.clear();
        m_contentBg->hide();
        placeRule();
        return;
    }
    // The requested index may not suit this record's list, so the corrected one is stored, and the
    // column, the detail and the header all work from it.
    m_currentindex = NVPrivilegeTier::shownIndex(m_currentindex, tiers);
    m_contentBg->show();
    m_listModel = tiers.at(m_currentindex);
    const qint64 type = menuId.toLongLong();
    m_propsMenuVC->setDataType(type);
    m_propsMenuVC->setPropsModel(record, m_currentindex);
    m_rightDataVC->setUserInfo(userInfo());
    m_rightDataVC->bindViewWithPropsModel(record, type, m_currentindex);

    if (NVPrivilegeTier::isSponsorMenu(menuId))
        sponsorLogicWithListModel(m_listModel);
    else
        VIPGiftLogic();
    placeRule();
}

void NVPorPrivilegeCell::placeRule()
{
    // A rule that fits on one line runs the pane's whole width under the header's right-hand
    // views (the requirement line, the free claim); a longer one wraps in its box beside them.
    Label *rule = ruleLabel();
    const QRect box = frame(30, 57, 220, 40);
    int top = box.y();
    // isHidden() tells whether the view itself was hidden. isVisible() would also be false while
    // the pane is not yet on screen, and the rule would then ignore a header view that is about to
    // appear.
    for (QWidget *view : {static_cast<QWidget *>(m_subtitleLabel), static_cast<QWidget *>(m_getBtn)}) {
        if (!view->isHidden())
            top = std::max(top, view->geometry().bottom() + 1 + qRound(NVPropsStyle::scale(false, 2)));
    }
    const QRect wide = frame(30, 0, 315, 0);
    // The plate starts at 95 units, so the foot is at 93. Under the free-claim button, which ends
    // at 72, the line starts at 74 and has about 19 units of height; with neither view showing it
    // starts at 57 and has 36.
    const int foot = m_contentBg->y() - qRound(NVPropsStyle::scale(false, 2));
    const QSize needed = TextBlock::measure(rule->attributedText(), rule->font(), wide.width());
    // The text is on one line if wrapping it to the wide box makes it no taller than a single line
    // measured without that width.
    const bool oneLine = needed.height() <= TextBlock::measure(rule->attributedText(), rule->font(), -1, 1).height();
    if (oneLine && needed.height() <= foot - top)
        rule->setGeometry(QRect(wide.x(), top, wide.width(), foot - top));
    else
        rule->setGeometry(box);
}

// Two totals are involved: the plate shows the menu's total_money, while the line under it shows
// the amount the chosen tier asks for.
void NVPorPrivilegeCell::VIPGiftLogic()
{
    m_moneyBg->show();
    m_moneyLabel->show();
    m_moneyLabel->setAttributedText(NVPrivilegeTier::moneyText(m_menuId, m_propsmodel->menu_info.total_money,
                                                               font(QStringLiteral("FZCuYuan-M03S"), 11)));
    setsubtitleLabelText(m_listModel.total_money);
}

void NVPorPrivilegeCell::setsubtitleLabelText(const QString &amount)
{
    const AttributedText line =
        NVPrivilegeTier::requirementText(amount, font(QStringLiteral("FZLanTingKanHei-R-GBK"), 9));
    m_subtitleLabel->setAttributedText(line);
    // Measured in the line's own font: the width is already in points.
    const int width = TextBlock::measure(line, m_subtitleLabel->font()).width();
    const QRect plate = m_moneyBg->geometry();
    // The line ends where the plate ends and grows to the left: the plate covers 180 to 339 units,
    // so a longer requirement begins further left while its right edge stays put. Its top is 36 +
    // 16 + 2 = 54 units.
    m_subtitleLabel->setGeometry(QRect(plate.right() + 1 - width, plate.bottom() + 1 + int(NVPropsStyle::scale(false, 2)),
                                       width, frame(0, 0, 0, 12).height()));
    m_subtitleLabel->show();
}

void NVPorPrivilegeCell::sponsorLogicWithListModel(const List &tier)
{
    // selectTier comes here without hideHeader, so what the previous tier showed has to be hidden
    // again.
    m_subtitleLabel->hide();
    m_countLabel->hide();
    m_getBtn->hide();
    m_timeKey = m_countdowns->start(m_menuId, m_propsmodel);
    // The shown tier is set before remaining and stopShown are called, so that stopping affects
    // this tier and not the one shown before.
    m_countdowns->setShownTier(m_menuId, tier);
    if (tier.is_open == 0 && tier.is_buy == 0) {
        NVGiftButtonStyle::setInactive(m_getBtn, NVPrivilegeTier::freeTitle(), font(QStringLiteral("YouSheBiaoTiHei"), 14));
        m_getBtn->show();
        if (NVPrivilegeTier::waitsForCountdown(tier)) {
            // Written straight away, so the label does not appear with the previous tier's time.
            m_countLabel->setText(NVPrivilegeTier::countdownText(m_countdowns->remaining(m_menuId, tier)));
            m_countLabel->show();
        }
    }
    // A bought tier waits for nothing: its own count-down stops, whatever else counts on.
    if (tier.is_buy == 1)
        m_countdowns->stopShown();
}

// Switches tiers within the bound record. Before the first bind, or with an index outside the
// list, it does nothing and the select block is not called.
void NVPorPrivilegeCell::selectTier(qint64 index)
{
    if (!m_propsmodel || index < 0 || index >= m_propsmodel->menu_info.list.size())
        return;
    m_currentindex = index;
    const List &tier = m_propsmodel->menu_info.list.at(index);
    // Under the VIP rules only the requirement line differs between tiers; the plate's total
    // belongs to the whole menu and stays. The sponsor rules redo their header, as the button and
    // the count-down depend on the tier.
    if (NVPrivilegeTier::isSponsorMenu(m_menuId))
        sponsorLogicWithListModel(tier);
    else
        setsubtitleLabelText(tier.total_money);
    // The new tier may have shown or hidden the free claim or changed the requirement line, so the
    // rule's room is worked out again.
    placeRule();
    m_rightDataVC->bindViewWithPropsModel(m_propsmodel, m_menuId.toLongLong(), index);
    // Called last, when header and detail already show the new tier, so the receiver finds the
    // pane in its final state.
    const NVPaneSelectBlock block = selectBlock();
    if (block)
        block(index);
}
