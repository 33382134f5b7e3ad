/*
 * Shows the props of one tier and picks the buttons under them from the tier's state. A binding
 * keeps the record and index, hides all three buttons, then runs the VIP or the sponsor logic,
 * which brings back the ones that fit. A claim goes to the claim helper together with the view
 * model, user info and event block, while buy and recharge leave as events 8 and 9.
 */
#include "NVPorPrivilegeRightCell.h"

#include "Button.h"
#include "NVGiftButtonStyle.h"
#include "NVJHPropsGiftsViewModel.h"
#include "NVPrivilegeClaim.h"
#include "NVPrivilegeGrid.h"
#include "NVPrivilegeTier.h"
#include "NVPropsStyle.h"

#include <QVariantMap>

namespace {

const QString kTitleFont = QStringLiteral("YouSheBiaoTiHei");
// The buttons' row under the grid, in portrait design units.
constexpr double kRowY = 342;
constexpr double kButtonW = 76;
constexpr double kButtonH = 26;
constexpr double kCentreX = 95;
// Recharge at 45 with a width of 76 ends at 121, so a claim button at 140 leaves a gap of 19. The
// pair's middle, 130.5, lies close to that of the 262 wide grid, 131.
constexpr double kBesideRechargeX = 140;

QRect portraitFrame(double x, double y, double width, double height)
{
    return NVPropsStyle::frame(false, x, y, width, height);
}

} // namespace

NVPorPrivilegeRightCell::NVPorPrivilegeRightCell()
    : NVPorPrivilegeDetailCell(QStringLiteral("NVPorPrivilegeRightCell"))
{
    setSelectionStyle(SelectionStyle::None);
    setBackgroundColor(Qt::transparent);
    drawIt();
}

QFont NVPorPrivilegeRightCell::titleFont(double size) const
{
    return NVPropsStyle::font(false, kTitleFont, size);
}

NVJHPropsGiftsViewModel *NVPorPrivilegeRightCell::viewModel()
{
    // Made at the first request and kept for later claims.
    if (!m_viewModel)
        m_viewModel = new NVJHPropsGiftsViewModel(this);
    return m_viewModel;
}

void NVPorPrivilegeRightCell::drawIt()
{
    m_collectionView = new NVPrivilegeGrid(false, this);
    m_collectionView->setGeometry(portraitFrame(0, 5, 262, 330));

    const auto button = [this](double x) {
        auto *b = new Button(this);
        b->setFont(titleFont(14));
        b->setGeometry(portraitFrame(x, kRowY, kButtonW, kButtonH));
        // Buttons start hidden and stay so until a binding has found a tier and its logic shows
        // them.
        b->hide();
        return b;
    };
    m_getBtn = button(kBesideRechargeX);
    connect(m_getBtn, &QAbstractButton::clicked, this, [this] { getBtnClick(); });
    m_chargeBtn = button(45);
    // This title is the same for every tier, so it is set once; the buy button's title carries a
    // price and is set in sponsorLogic.
    m_chargeBtn->setAttributedTitle(NVGiftButtonStyle::outlinedTitle(NVPrivilegeTier::rechargeTitle(), titleFont(14)));
    connect(m_chargeBtn, &QAbstractButton::clicked, this, [this] { ChargebtnClick(); });
    m_buyBtn = button(kCentreX);
    m_buyBtn->setBackgroundImage(NVGiftButtonStyle::normalBackground());
    m_buyBtn->setTitleColor(Qt::white);
    connect(m_buyBtn, &QAbstractButton::clicked, this, [this] { buybtnClick(); });

    m_claim = new NVPrivilegeClaim(this);
}

bool NVPorPrivilegeRightCell::hasTier() const
{
    return m_propsmodel && m_currentindex >= 0 && m_currentindex < m_propsmodel->menu_info.list.size();
}

void NVPorPrivilegeRightCell::bindViewWithPropsModel(const std::shared_ptr<NVMenuReplyModel> &record, qint64 index)
{
    m_currentindex = index;
    // A record of another type gives null here, which hasTier treats like an index outside the
    // list: the grid is emptied and no button shows.
    m_propsmodel = std::dynamic_pointer_cast<NVJHPropsModel>(record);
    m_claim->bound();
    // One cell serves menus 3, 4 and 5: what one menu's logic showed must not stay over another's.
    m_getBtn->hide();
    m_buyBtn->hide();
    m_chargeBtn->hide();
    if (!hasTier()) {
        m_listModel = List();
        m_collectionView->setItems({});
        return;
    }
    m_listModel = m_propsmodel->menu_info.list.at(m_currentindex);
    m_collectionView->setItems(m_listModel.items);
    if (NVPrivilegeTier::isSponsorMenu(m_propsmodel->menu_id))
        sponsorLogic();
    else
        VIPGiftLogic();
}

// Moves one button into the row and shows it. The others keep their state, so the caller hides
// whatever would overlap.
void NVPorPrivilegeRightCell::place(Button *button, double x)
{
    button->setGeometry(portraitFrame(x, kRowY, kButtonW, kButtonH));
    button->show();
}

// Shows the claim button for each state, beside recharge at 140 or alone at 95. Claimable and
// locked tiers share a title and differ only in the active or inactive style.
void NVPorPrivilegeRightCell::VIPGiftLogic()
{
    using namespace NVPrivilegeTier;
    const bool recharge = showsRecharge(m_propsmodel->menu_id);
    m_chargeBtn->setVisible(recharge);
    m_chargeBtn->setBackgroundImage(NVGiftButtonStyle::normalBackground());
    m_chargeBtn->setTitleColor(Qt::white);
    double x = recharge ? kBesideRechargeX : kCentreX;
    switch (vipState(m_listModel)) {
    case VIPState::Claimed:
        NVGiftButtonStyle::setInactive(m_getBtn, claimedTitle(), titleFont(14));
        // A claimed tier drops recharge even in a menu that offers it, so the claimed button moves
        // from 140 to the centre at 95.
        m_chargeBtn->hide();
        x = kCentreX;
        break;
    case VIPState::Claimable:
        NVGiftButtonStyle::setActive(m_getBtn, claimTitle(), titleFont(14));
        break;
    case VIPState::Locked:
        NVGiftButtonStyle::setInactive(m_getBtn, claimTitle(), titleFont(14));
        break;
    }
    place(m_getBtn, x);
}

// Shows one centred button for each state. Only a locked tier uses the buy button, with its price
// as title; the other states reuse the claim button, so their clicks arrive in getBtnClick.
void NVPorPrivilegeRightCell::sponsorLogic()
{
    using namespace NVPrivilegeTier;
    m_buyBtn->hide();
    m_getBtn->hide();
    switch (sponsorState(m_listModel)) {
    case SponsorState::Claimed:
        NVGiftButtonStyle::setInactive(m_getBtn, claimedTitle(), titleFont(14));
        m_chargeBtn->hide();
        place(m_getBtn, kCentreX);
        break;
    case SponsorState::OpenBought:
    case SponsorState::Open:
        NVGiftButtonStyle::setActive(m_getBtn, freeTitle(), titleFont(14));
        place(m_getBtn, kCentreX);
        break;
    case SponsorState::Bought:
        NVGiftButtonStyle::setActive(m_getBtn, buyNowTitle(), titleFont(14));
        place(m_getBtn, kCentreX);
        break;
    case SponsorState::Locked:
        // The pane above shows the inactive free claim and the count-down.
        m_buyBtn->setAttributedTitle(NVGiftButtonStyle::outlinedTitle(priceTitle(m_listModel), titleFont(13)));
        m_buyBtn->setUserInteractionEnabled(true);
        place(m_buyBtn, kCentreX);
        break;
    }
}

void NVPorPrivilegeRightCell::getBtnClick()
{
    if (!hasTier())
        return;
    // The record is shared, so the tier is read again at the click: a change made to it since the
    // binding counts here.
    m_listModel = m_propsmodel->menu_info.list.at(m_currentindex);
    m_claim->claim(viewModel(), m_propsmodel->menu_id, m_listModel, m_userInfo, eventHandlerBlock());
}

void NVPorPrivilegeRightCell::buybtnClick()
{
    if (!hasTier())
        return;
    m_listModel = m_propsmodel->menu_info.list.at(m_currentindex);
    // The payload is a map with a single entry, the tier under its menu id, so a receiver needs
    // that id to find it.
    sendEvent(8, QVariantMap{{m_propsmodel->menu_id, QVariant::fromValue(m_listModel)}});
}

void NVPorPrivilegeRightCell::ChargebtnClick()
{
    // No tier check is needed, as the payload is a fixed word and does not depend on the choice.
    sendEvent(9, QStringLiteral("charge"));
}

const QList<Items> &NVPorPrivilegeRightCell::dataArrM() const
{
    return m_collectionView->items();
}
