/*
 * Drives the tier buttons of menu 11 and the action views of the selected one. The pane first
 * calls drawActions, adds its buttons and sets places and tier block; bind needs the action views
 * to exist, with or without tiers. Both bind and a tap go through tapResourcePropsView, which
 * stores the tier, lets the pane show its details and then lays out the actions. Finished
 * countdowns, successful claims and orders leave as events through the pane's handler.
 */
#include "NVResourceCabinet.h"

#include "Button.h"
#include "Label.h"
#include "NVFreeActivation.h"
#include "NVJHCountdown.h"
#include "NVJHPropsGiftsViewModel.h"
#include "NVPropsPalette.h"
#include "NVPropsPaneCell.h"
#include "NVPropsStyle.h"
#include "NVResourceBtn.h"
#include "NVTierState.h"
#include "StatusToast.h"

namespace {

const QString kMenuId = QStringLiteral("11");
const QString kFont = QStringLiteral("FZZhengHeiS-B-GB");

Button *actionButton(QWidget *parent, bool landscape, const QString &art, const QFont &font, const QColor &color)
{
    auto *button = new Button(parent);
    button->setBackgroundImage(QStringLiteral("NVFUNSDK.bundle/%1/%2")
                                   .arg(landscape ? QStringLiteral("mall") : QStringLiteral("portrait"), art));
    button->setFont(font);
    button->setTitleColor(color);
    button->hide();
    return button;
}

} // namespace

NVResourceCabinet::NVResourceCabinet(NVPropsPaneCell *pane)
    : QObject(pane)
    , m_pane(pane)
{
}

// Tier id 5 titled Gold gives "11-5Gold". startCountdown and showActions must build the same key,
// or a running count would not be found.
QString NVResourceCabinet::countdownKey(const RPList &tier)
{
    return QStringLiteral("%1-%2%3").arg(kMenuId, tier.ID, tier.title);
}

void NVResourceCabinet::drawActions(QWidget *parent, double titleSize, double countSize)
{
    const bool landscape = m_pane->isLandscape();
    const QFont titleFont = NVPropsStyle::font(landscape, kFont, titleSize);
    m_disableBtn = actionButton(parent, landscape, QStringLiteral("btn_re_disable"), titleFont, QColor(89, 89, 89));
    m_disableBtn->setTitle(NVTierState::claimedTitle());
    m_stateBtn = actionButton(parent, landscape, QStringLiteral("btn_lottery_normal"), titleFont,
                              NVPropsPalette::ButtonTitle);
    connect(m_stateBtn, &QAbstractButton::clicked, this, [this] { stateBtnClick(); });
    m_countLabel = NVPropsStyle::label(parent, landscape, kFont, countSize, QColor(235, 46, 20),
                                       Qt::AlignRight | Qt::AlignVCenter);
    m_countLabel->hide();
}

void NVResourceCabinet::addTierButton(NVResourceBtn *button)
{
    button->setUserInteractionEnabled(true);
    // True just for the first button added, while the list is still empty, so a first bind finds
    // slot 0 selected.
    button->setSelected(m_welfarecellArray.isEmpty());
    button->hide();
    connect(button, &QAbstractButton::clicked, this, [this, button] { tapResourcePropsView(button); });
    m_welfarecellArray.append(button);
}

bool NVResourceCabinet::bind(const std::shared_ptr<NVResourcesPropsModel> &record)
{
    m_model = record;
    // Comes before the early return, so the guard hears of a bind that shows no tiers too.
    m_claiming.bound();
    QList<RPList> tiers;
    // More tiers than buttons is shown as no tiers: the activity-ended line instead of the store.
    if (record && record->menu_info.list.size() <= SlotCount)
        tiers = record->menu_info.list;
    // The buttons keep their selected flag here, so a later bind with tiers can return to the same
    // slot although hasSelection() is false meanwhile.
    if (tiers.isEmpty()) {
        for (NVResourceBtn *button : std::as_const(m_welfarecellArray))
            button->hide();
        hideActions();
        m_hasSelection = false;
        m_selectmodel = RPList();
        m_timecellArray.clear();
        return false;
    }

    // With slot 3 selected and a new list of two tiers, 3 is past the end and the selection
    // becomes 0; with slot 1 selected it stays 1.
    qsizetype selected = 0;
    for (qsizetype i = 0; i < m_welfarecellArray.size(); ++i) {
        if (m_welfarecellArray[i]->isSelected())
            selected = i;
    }
    // A shorter list than before moves the selection back to the first tier, so that no
    // claim or order goes to a tier the service no longer lists.
    if (selected >= tiers.size())
        selected = 0;

    QList<NVResourceBtn *> waiting;
    for (qsizetype i = 0; i < m_welfarecellArray.size(); ++i) {
        NVResourceBtn *button = m_welfarecellArray[i];
        if (i >= tiers.size()) {
            button->hide();
            continue;
        }
        button->show();
        button->setModel(tiers[i]);
        if (NVTierState::waitsForFreeActivation(tiers[i]))
            waiting.append(button);
        // Runs after setModel, because the tap handler copies the tier out of the button.
        if (i == selected)
            tapResourcePropsView(button);
    }
    m_timecellArray = waiting;
    // Started after the selection is settled, since a tick writes to the label only for the
    // selected slot.
    for (NVResourceBtn *button : std::as_const(m_timecellArray))
        startCountdown(button);
    return true;
}

// Also called by bind, so a refreshed record takes the same path as a tap. The actions come after
// the pane's block and are raised above their sibling views.
void NVResourceCabinet::tapResourcePropsView(NVResourceBtn *button)
{
    for (NVResourceBtn *slot : std::as_const(m_welfarecellArray))
        slot->setSelected(slot == button);
    m_selectmodel = button->model();
    m_hasSelection = true;
    if (m_tierBlock)
        m_tierBlock(button);
    showActions(m_selectmodel);
}

void NVResourceCabinet::hideActions()
{
    m_countLabel->hide();
    m_stateBtn->hide();
    m_disableBtn->hide();
}

// The rectangle is in design units of the view's parent and is scaled for the pane's orientation.
void NVResourceCabinet::place(QWidget *view, const QRectF &f)
{
    view->setGeometry(NVPropsStyle::frame(m_pane->isLandscape(), f.x(), f.y(), f.width(), f.height()));
    view->show();
    view->raise();
}

// Hides all three views first, so each state has to show just what it needs and nothing is left
// over from the tier before.
void NVResourceCabinet::showActions(const RPList &tier)
{
    hideActions();
    switch (NVTierState::of(tier)) {
    case NVTierState::State::ActiveClaimed:
    case NVTierState::State::BoughtClaimed:
        m_disableBtn->setTitle(NVTierState::claimedTitle());
        place(m_disableBtn, m_places.single);
        break;
    case NVTierState::State::ActiveUnclaimed:
    case NVTierState::State::BoughtUnclaimed:
        m_stateBtn->setTitle(NVTierState::claimTitle());
        place(m_stateBtn, m_places.single);
        break;
    case NVTierState::State::Locked:
        m_stateBtn->setTitle(NVTierState::priceTitle(tier));
        place(m_stateBtn, m_places.price);
        // A locked tier borrows the disabled button for its free offer; no click is connected to
        // it. The claimed states set the title again for that reason.
        m_disableBtn->setTitle(NVTierState::freeTitle());
        place(m_disableBtn, m_places.free);
        if (NVTierState::waitsForFreeActivation(tier)) {
            // The count of this tier at once, not the one the label showed for another tier.
            const QMap<QString, double> running = NVJHCountdown::shareInstance()->timerDictionary();
            const QString key = NVJHCountdown::scopedKey(countdownKey(tier), m_pane);
            if (running.contains(key))
                showCount(running.value(key));
            else
                m_countLabel->setText(QString());
            place(m_countLabel, m_places.count);
        }
        break;
    }
}

// The cast drops the fraction: 59.9 seconds left is shown as 59.
void NVResourceCabinet::showCount(double remaining)
{
    m_countLabel->setText(NVFreeActivation::countText(qint64(remaining)));
}

// The callbacks hold guarded pointers, as the shared countdown may call them after the cabinet or
// the button is gone.
void NVResourceCabinet::startCountdown(NVResourceBtn *button)
{
    const RPList tier = button->model();
    QPointer<NVResourceCabinet> self(this);
    QPointer<NVResourceBtn> slot(button);
    NVJHCountdown::shareInstance()->time(
        double(tier.free_times),
        [self, slot](double remaining) {
            // Several tiers can count at once but share one label, so the others tick without
            // showing.
            if (self && slot && slot->isSelected())
                self->showCount(remaining);
        },
        [self, id = tier.ID](const QString &) {
            // Raised whichever tier is selected, with the id copied when the count began.
            if (self)
                self->raise(1, id);
        },
        countdownKey(tier), m_pane);
}

void NVResourceCabinet::stateBtnClick()
{
    if (!m_hasSelection || !m_model)
        return;
    // The title tells the two uses apart: showActions puts the claim title on unclaimed tiers and
    // the price on locked ones.
    if (m_stateBtn->currentTitle() != NVTierState::claimTitle()) {
        raise(7, QVariant::fromValue(m_selectmodel));
        return;
    }
    // One claim at a time: a second tap while it is on its way, or before the cabinet shows
    // what it changed, sends nothing.
    if (!m_claiming.take())
        return;
    // Copied now, because another bind may replace m_model before the answer arrives.
    const QString menuId = m_model->menu_id;
    QPointer<NVResourceCabinet> self(this);
    m_pane->viewModel()->getpropInfiniteWithMenuID(
        menuId, m_pane->userInfo(), m_selectmodel, QStringLiteral("/getprop/infinite"),
        [self, menuId](const QJsonObject &) {
            // Shown before the check on self, so the player learns of the successful claim even
            // when the cabinet is gone.
            StatusToast::props().show(QStringLiteral("领取成功"));
            if (!self)
                return;
            self->m_claiming.answered();
            self->raise(1, menuId);
        },
        [self](const QString &) {
            if (self)
                self->m_claiming.refused();
        });
}

// Does nothing while the pane has no handler.
void NVResourceCabinet::raise(qint64 kind, const QVariant &payload)
{
    const NVPaneEventBlock block = m_pane->eventHandlerBlock();
    if (block)
        block(kind, payload);
}
