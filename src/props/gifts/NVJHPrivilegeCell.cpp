/*
 * Shows one tier of a privilege menu in landscape: its titles, its props on a plate and the
 * buttons to claim, buy or recharge. Binding stores the record, menu id and tier index, fills
 * texts and grid, then lets sponsorLogic or VIPGiftLogic dress the buttons from the tier's state.
 * Since the same widgets serve several menus, hideActions runs before either of them. The claim
 * and buy handlers look the tier up again by the stored index, so record and index must change
 * together.
 */
#include "NVJHPrivilegeCell.h"

#include "Button.h"
#include "ImageView.h"
#include "Label.h"
#include "NVGiftButtonStyle.h"
#include "NVPrivilegeClaim.h"
#include "NVPrivilegeCountdowns.h"
#include "NVPrivilegeGrid.h"
#include "NVPrivilegeTier.h"
#include "NVPropsStyle.h"
#include "TextBlock.h"

#include <QVariantMap>

#include <algorithm>
#include <cmath>

namespace {

const QString kTitleFont = QStringLiteral("YouSheBiaoTiHei");

Button *actionButton(QWidget *parent, const QFont &font)
{
    auto *button = new Button(parent);
    button->setFont(font);
    button->hide();
    return button;
}

} // namespace

NVJHPrivilegeCell::NVJHPrivilegeCell()
    : NVRightViewCell(QStringLiteral("NVJHPrivilegeCell"))
{
    // The qualified call runs this class's drawIt, the same one a virtual call would reach during
    // construction.
    NVJHPrivilegeCell::drawIt();
}

QFont NVJHPrivilegeCell::buttonFont() const
{
    return font(kTitleFont, 14);
}

void NVJHPrivilegeCell::drawIt()
{
    m_subtitleLabel = NVPropsStyle::label(this, true, QStringLiteral("FZLanTingKanHei-R-GBK"), 10, QColor(85, 53, 61),
                                          Qt::AlignLeft | Qt::AlignVCenter);
    const QRect title = titleLabel()->geometry();
    // A first position only; showTitles moves the line once a tier is known. QRect's right() and
    // bottom() lie one pixel inside the true edge, hence the added ones.
    m_subtitleLabel->setGeometry(QRect(title.right() + 1 + NVPropsStyle::scale(true, 5),
                                       title.bottom() + 1 - NVPropsStyle::scale(true, 15), frame(0, 0, 20, 15).width(),
                                       frame(0, 0, 20, 15).height()));

    m_contentBg = new ImageView(QStringLiteral("NVFUNSDK.bundle/gifts/bg_gifts_common"), this);
    m_contentBg->setUserInteractionEnabled(true);
    m_collectionView = new NVPrivilegeGrid(true, m_contentBg);
    // Needs the grid made just above, since it reads the tile size from it. A count of 0 is laid
    // out as one row.
    fitPlate(0);

    m_moneyBg = new ImageView(QStringLiteral("NVFUNSDK.bundle/gifts/time_titlebg_right"), this);
    m_moneyBg->setUserInteractionEnabled(true);
    m_moneyBg->setGeometry(frame(321, 114, 159, 20));
    m_moneyBg->hide();
    m_moneyLabel = NVPropsStyle::label(m_moneyBg, true, QStringLiteral("FZCuYuan-M03S"), 12, QColor(242, 66, 66),
                                       Qt::AlignRight | Qt::AlignVCenter);
    NVPropsStyle::setOnPlate(m_moneyLabel, true, 149, 20);

    m_getBtn = actionButton(this, buttonFont());
    m_getBtn->setGeometry(frame(404, 74, 76, 26));
    connect(m_getBtn, &QAbstractButton::clicked, this, [this] { getBtnClick(); });

    m_chargeBtn = actionButton(this, buttonFont());
    // Shares the claim button's y, so that button has to be placed first. The count-down label
    // below does the same.
    m_chargeBtn->setGeometry(QRect(frame(318, 0, 75, 0).x(), m_getBtn->y(), frame(0, 0, 75, 26).width(),
                                   frame(0, 0, 75, 26).height()));
    m_chargeBtn->setAttributedTitle(NVGiftButtonStyle::outlinedTitle(NVPrivilegeTier::rechargeTitle(), buttonFont()));
    connect(m_chargeBtn, &QAbstractButton::clicked, this, [this] { ChargebtnClick(); });

    m_buyBtn = actionButton(this, buttonFont());
    m_buyBtn->setBackgroundImage(NVGiftButtonStyle::normalBackground());
    m_buyBtn->setTitleColor(Qt::white);
    m_buyBtn->setGeometry(frame(405, 108, 75, 26));
    connect(m_buyBtn, &QAbstractButton::clicked, this, [this] { buybtnClick(); });

    m_countLabel = NVPropsStyle::label(this, true, QStringLiteral("FZZhengHeiS-B-GB"), 10, QColor(235, 46, 20),
                                       Qt::AlignRight | Qt::AlignVCenter);
    m_countLabel->setGeometry(QRect(frame(197, 0, 200, 0).x(), m_getBtn->y(), frame(0, 0, 200, 26).width(),
                                    frame(0, 0, 200, 26).height()));
    m_countLabel->hide();

    m_claim = new NVPrivilegeClaim(this);
    // Takes the count-down label, which must therefore exist by now.
    m_countdowns = new NVPrivilegeCountdowns(this, m_countLabel);
    // Qt stacks later children above earlier ones, so the base pane's gift image and notice are
    // lifted over the plate and buttons made here.
    dayGiftImage()->raise();
    nosetLabel()->raise();
}

void NVJHPrivilegeCell::hideActions()
{
    // One pane serves menus 3, 4 and 5: what one menu's logic showed must not stay over another's.
    m_getBtn->hide();
    m_buyBtn->hide();
    m_chargeBtn->hide();
    m_countLabel->hide();
    m_moneyBg->hide();
    m_countdowns->clearShown();
}

void NVJHPrivilegeCell::binDataWithEvent(const QString &menuId, const NVMenuTable &data, qint64 subViewIndex)
{
    // A menu of another kind, or one without a record, leaves the pane as it was: no field changes
    // until both checks have passed.
    if (!NVPrivilegeTier::isPrivilegeMenu(menuId))
        return;
    const auto record = menuRecord<NVJHPropsModel>(data, menuId);
    if (!record)
        return;
    m_claim->bound();
    m_propsmodel = record;
    m_menuId = menuId;
    m_currentindex = subViewIndex;

    topTipLabel()->setText(record->rule_1);
    ruleLabel()->setText(record->rule_2);
    ruleLabel()->setGeometry(frame(30, 92, 280, 40));
    showDayGift(record);
    hideActions();

    const QList<List> &tiers = record->menu_info.list;
    setActivityEnded(tiers.isEmpty());
    if (tiers.isEmpty()) {
        // The empty tier, empty grid and cleared key leave nothing of the menu shown before. The
        // title falls back to the menu's own.
        m_listModel = List();
        m_collectionView->setItems({});
        m_countdowns->start(menuId, record);
        m_timeKey.clear();
        showTitles(false);
        m_contentBg->hide();
        m_subtitleLabel->hide();
        return;
    }
    // The index is stored back as well as used, so that a later tap acts on the tier that is on
    // show. The list is known not to be empty here.
    m_currentindex = NVPrivilegeTier::shownIndex(m_currentindex, tiers);
    m_contentBg->show();
    m_subtitleLabel->show();
    m_listModel = tiers.at(m_currentindex);
    showTitles(true);

    m_moneyLabel->setAttributedText(
        NVPrivilegeTier::moneyText(menuId, record->menu_info.total_money, font(QStringLiteral("FZCuYuan-M03S"), 12)));

    // Sized from the new tier's count, because the grid still holds the earlier tier's props until
    // the next line.
    fitPlate(int(m_listModel.items.size()));
    m_collectionView->setItems(m_listModel.items);

    if (NVPrivilegeTier::isSponsorMenu(menuId))
        sponsorLogic();
    else
        VIPGiftLogic();
}

void NVJHPrivilegeCell::fitPlate(int count)
{
    // The plate's room ends a little above where the panel's frame starts, so its rim stands
    // clear of the frame's border. A tier whose props take fewer rows than the room holds gets
    // a plate as high as its rows, centred in the room, rather than bands of empty plate above
    // and below them; a longer tier fills the room and scrolls.
    constexpr double FootMargin = 6;
    const QRect room = frame(15, 140, 474, InsideBottom - FootMargin - 140);
    const double inset = NVPropsStyle::scale(true, 10);
    const QSizeF tile = m_collectionView->collectionViewLayout().itemSize;
    // At a scale of 1 the room is 474 wide; with tiles 75 wide, (474 - 20) / 75 gives 6 columns.
    // The minimum of one keeps the division below from failing on a very wide tile.
    const int columns = std::max(1, int((room.width() - 2 * inset) / tile.width()));
    // Rounds up in whole numbers: with 6 columns, 7 props give (7 + 5) / 6 = 2 rows, and no props
    // count as one.
    const int rows = (std::max(count, 1) + columns - 1) / columns;
    // The added inset makes up for the height the grid loses inside the plate, half an inset above
    // and half below.
    const int needed = int(std::ceil(rows * tile.height() + 2 * NVPrivilegeGrid::leastTop(true) + inset));
    QRect plate = room;
    if (needed < room.height()) {
        plate.setHeight(needed);
        // Half the spare height goes above the plate: needing 120 of 200 moves it down by 40.
        plate.moveTop(room.top() + (room.height() - needed) / 2);
    }
    m_contentBg->setGeometry(plate);
    m_collectionView->setGeometry(QRect(int(inset), int(inset / 2), int(plate.width() - 2 * inset),
                                        int(plate.height() - inset)));
}

void NVJHPrivilegeCell::showTitles(bool hasTier)
{
    // Sponsor packs go by the menu's title, VIP packs by their tier's.
    const QString title = hasTier && !NVPrivilegeTier::isSponsorMenu(m_menuId) ? m_listModel.title : m_propsmodel->title;
    Label *label = titleLabel();
    label->setText(title);
    const QSize measured = TextBlock::measure(title, label->font());
    // The frame is exactly as large as the measured title, and the requirement line takes its
    // place from that size.
    const QRect titleFrame(frame(30, 62, 0, 0).topLeft(), measured);
    label->setGeometry(titleFrame);

    // Leaves the requirement line as it was; the caller hides it for a menu without tiers.
    if (!hasTier)
        return;
    const QFont lineFont = font(QStringLiteral("FZLanTingKanHei-R-GBK"), 10);
    const AttributedText line = NVPrivilegeTier::requirementText(m_listModel.total_money, lineFont);
    m_subtitleLabel->setAttributedText(line);
    // Measured in the label's own font: the width is already in points.
    const QSize lineSize = TextBlock::measure(line, lineFont);
    // The 35 is the title's left edge of 30 and a gap of 5. Starting 18 above the title's foot
    // with a height of 15, the line ends 3 above that foot.
    m_subtitleLabel->setGeometry(QRect(measured.width() + int(NVPropsStyle::scale(true, 35)),
                                       titleFrame.y() + measured.height() - int(NVPropsStyle::scale(true, 18)),
                                       lineSize.width(), frame(0, 0, 0, 15).height()));
}

void NVJHPrivilegeCell::VIPGiftLogic()
{
    using namespace NVPrivilegeTier;
    // Decided by the menu first; the switch below may still hide the button for a claimed tier, so
    // it must come later.
    m_chargeBtn->setVisible(showsRecharge(m_menuId));
    m_getBtn->show();
    m_moneyBg->show();
    m_moneyLabel->show();
    m_chargeBtn->setBackgroundImage(NVGiftButtonStyle::normalBackground());
    m_chargeBtn->setTitleColor(Qt::white);

    switch (vipState(m_listModel)) {
    case VIPState::Claimed:
        NVGiftButtonStyle::setInactive(m_getBtn, claimedTitle(), buttonFont());
        m_chargeBtn->hide();
        break;
    case VIPState::Claimable:
        NVGiftButtonStyle::setActive(m_getBtn, claimTitle(), buttonFont());
        break;
    // Looks inactive like a claimed tier, but keeps the claim title and leaves the recharge button
    // as the menu set it.
    case VIPState::Locked:
        NVGiftButtonStyle::setInactive(m_getBtn, claimTitle(), buttonFont());
        break;
    }
}

void NVJHPrivilegeCell::sponsorLogic()
{
    using namespace NVPrivilegeTier;
    m_subtitleLabel->hide();
    m_buyBtn->hide();
    m_getBtn->hide();
    m_countLabel->hide();

    // The count-downs are started with the whole record and then told which tier is on show; the
    // locked case below reads that tier's remaining time from them.
    m_timeKey = m_countdowns->start(m_menuId, m_propsmodel);
    m_countdowns->setShownTier(m_menuId, m_listModel);

    switch (sponsorState(m_listModel)) {
    case SponsorState::Claimed:
        NVGiftButtonStyle::setInactive(m_getBtn, claimedTitle(), buttonFont());
        m_chargeBtn->hide();
        break;
    case SponsorState::OpenBought:
        // Its own count-down, not that of whichever tier was started last.
        m_countdowns->stopShown();
        NVGiftButtonStyle::setActive(m_getBtn, freeTitle(), buttonFont());
        break;
    case SponsorState::Open:
        NVGiftButtonStyle::setActive(m_getBtn, freeTitle(), buttonFont());
        break;
    case SponsorState::Bought:
        NVGiftButtonStyle::setActive(m_getBtn, buyNowTitle(), buttonFont());
        break;
    // The only state with two buttons: the price button can be tapped while the free claim stands
    // inactive above it.
    case SponsorState::Locked:
        m_buyBtn->setAttributedTitle(NVGiftButtonStyle::outlinedTitle(priceTitle(m_listModel), buttonFont()));
        m_buyBtn->setUserInteractionEnabled(true);
        m_buyBtn->show();
        NVGiftButtonStyle::setInactive(m_getBtn, freeTitle(), buttonFont());
        if (waitsForCountdown(m_listModel)) {
            // Set before the label is shown, so it does not appear with another tier's time.
            m_countLabel->setText(countdownText(m_countdowns->remaining(m_menuId, m_listModel)));
            m_countLabel->show();
        }
        break;
    }
    // Shown in every state, but only after the switch has given it its title and look.
    m_getBtn->show();
}

void NVJHPrivilegeCell::getBtnClick()
{
    // There is no record before the first bind, and an index equal to the list's size is already
    // past its end: with three tiers, 3 returns here.
    if (!m_propsmodel || m_currentindex >= m_propsmodel->menu_info.list.size())
        return;
    // Taken from the record again rather than from the copy made at binding, so a change made to
    // the record since then goes into the claim.
    m_listModel = m_propsmodel->menu_info.list.at(m_currentindex);
    m_claim->claim(viewModel(), m_menuId, m_listModel, userInfo(), eventHandlerBlock());
}

void NVJHPrivilegeCell::buybtnClick()
{
    if (!m_propsmodel || m_currentindex >= m_propsmodel->menu_info.list.size())
        return;
    m_listModel = m_propsmodel->menu_info.list.at(m_currentindex);
    // The map has one entry, the menu id as key and the tier as value, so the receiver learns both
    // from one payload.
    sendEvent(8, QVariantMap{{m_menuId, QVariant::fromValue(m_listModel)}});
}

void NVJHPrivilegeCell::ChargebtnClick()
{
    // A recharge names no tier, so it needs no bound record and no index check.
    sendEvent(9, QStringLiteral("charge"));
}

const QList<Items> &NVJHPrivilegeCell::dataArrM() const
{
    // The pane keeps no list of its own: this is what the grid last received, empty for a menu
    // without tiers, and the next bind replaces it.
    return m_collectionView->items();
}
