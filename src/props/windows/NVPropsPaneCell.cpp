/*
 * Binds a pane cell to one menu's record and runs the claim of its daily gift. A bind looks the
 * record up by menu id, shows its texts and the ended line, then queues the gift button's new
 * state on the main queue. A click on an open gift sends the claim through the view model; success
 * turns the button to claimed, shows the rewards and reports kind 1 to the window. Button, label
 * and view model are made on first use, so the getters have to be used rather than the members.
 */
#include "NVPropsPaneCell.h"

#include "AttributedText.h"
#include "Button.h"
#include "Dispatch.h"
#include "Label.h"
#include "NVBugTurnTableModel.h"
#include "NVCommonGiftView.h"
#include "NVHolidayGiftModel.h"
#include "NVJHPropsGiftsViewModel.h"
#include "NVJHPropsModel.h"
#include "NVOnlineTimeModel.h"
#include "NVPropsStyle.h"
#include "NVResourcesPropsModel.h"
#include "NVSuperTurnTableModel.h"
#include "NVTimeLimitGiftModel.h"
#include "NVTotalChargeModel.h"
#include "NVTurnTablePropsModel.h"

namespace {

// Whether a menu body has nothing to offer: no rows in its list, or for the wheels (which
// have no list) no prizes; the online-time wheel and the holiday event keep their rows one
// level down.
template <typename Body>
bool bodyIsEmpty(const Body &body)
{
    // The first shape that fits is chosen at compile time. A body that has none of the first three
    // must have list.prop_list, or the build stops here.
    if constexpr (requires { body.list.isEmpty(); })
        return body.list.isEmpty();
    else if constexpr (requires { body.items.isEmpty(); })
        return body.items.isEmpty();
    else if constexpr (requires { body.list.items.isEmpty(); })
        return body.list.items.isEmpty();
    else
        return body.list.prop_list.isEmpty();
}

// Tries the record types in turn by recursion over the pack; the first one that matches decides. A
// record of none of these types counts as not empty, so the ended line stays hidden for it.
template <typename Record, typename... Others>
bool menuIsEmpty(const NVMenuReplyModel &record)
{
    if (const auto *menu = dynamic_cast<const Record *>(&record))
        return bodyIsEmpty(menu->menu_info);
    if constexpr (sizeof...(Others) > 0)
        return menuIsEmpty<Others...>(record);
    else
        return false;
}

bool activityEnded(const NVMenuReplyModel &record)
{
    return menuIsEmpty<NVTimeLimitGiftModel, NVJHPropsModel, NVTotalChargeModel, NVOnlineTimeModel,
                       NVHolidayGiftModel, NVResourcesPropsModel, NVTurnTablePropsModel, NVSuperTurnTableModel,
                       NVBugTurnTableModel>(record);
}

} // namespace

NVPropsPaneCell::NVPropsPaneCell(const QString &reuseIdentifier, bool landscape, bool mallSide)
    : TableViewCell(reuseIdentifier)
    , m_landscape(landscape)
    , m_mallSide(mallSide)
{
    setSelectionStyle(SelectionStyle::None);
    setBackgroundColor(Qt::transparent);
}

NVJHPropsGiftsViewModel *NVPropsPaneCell::viewModel()
{
    if (!m_viewModel)
        m_viewModel = new NVJHPropsGiftsViewModel(this);
    return m_viewModel;
}

Button *NVPropsPaneCell::dayGiftImage()
{
    if (!m_dayGiftImage) {
        m_dayGiftImage = new Button(this);
        m_dayGiftImage->setAccessibleName(QStringLiteral("每日礼包"));
        connect(m_dayGiftImage, &QAbstractButton::clicked, this, [this] { dayGiftImageClick(); });
    }
    return m_dayGiftImage;
}

Label *NVPropsPaneCell::nosetLabel()
{
    if (!m_nosetLabel) {
        m_nosetLabel = new Label(this);
        m_nosetLabel->setTextColor(QColor(136, 98, 69));
        m_nosetLabel->setAlignment(Qt::AlignLeft | Qt::AlignVCenter);
        m_nosetLabel->setFont(font(QStringLiteral("FZLanTingKanHei-R-GBK"), 12));
        const auto s = [this](double length) { return NVPropsStyle::scale(m_landscape, length); };
        AttributedText text;
        text.appendImage(QStringLiteral("NVFUNSDK.bundle/gifts/voucher_reco_icon"), QRectF(0, s(-20), s(46), s(46)));
        text.append(QStringLiteral("此活动为限时活动，活动时间已结束。"));
        m_nosetLabel->setAttributedText(text);
        m_nosetLabel->hide();
    }
    return m_nosetLabel;
}

void NVPropsPaneCell::drawIt()
{
    // The open frame is only the starting place: setDayGift() moves the button once the state is
    // known.
    dayGiftImage()->setGeometry(
        frame(dayGiftOpenFrame().x(), dayGiftOpenFrame().y(), dayGiftOpenFrame().width(), dayGiftOpenFrame().height()));
    nosetLabel()->setGeometry(frame(nosetFrame().x(), nosetFrame().y(), nosetFrame().width(), nosetFrame().height()));
}

bool NVPropsPaneCell::knowsMenu(const QString &menuId) const
{
    bool ok = false;
    // An empty or non-numeric id leaves ok false and is unknown. The mall side takes "11" but not
    // "10"; the gift side takes "10" but not "11".
    const int id = menuId.toInt(&ok);
    if (!ok)
        return false;
    return m_mallSide ? (id >= 11 && id <= 15) : (id >= 2 && id <= 10);
}

void NVPropsPaneCell::binDataWithEvent(const QString &menuId, const NVMenuTable &data, qint64)
{
    if (!knowsMenu(menuId))
        return;
    // A menu without data leaves the cell as the last bind left it: texts, ended line, gift and
    // record all stay.
    const std::shared_ptr<NVMenuReplyModel> record = data.value(menuId);
    if (!record)
        return;
    showRecordTexts(*record);
    setActivityEnded(activityEnded(*record));
    showDayGift(record);
}

void NVPropsPaneCell::setActivityEnded(bool ended)
{
    Label *label = nosetLabel();
    label->setVisible(ended);
    // Sibling views made after the label stack above it, so it is brought to the front whenever it
    // is shown.
    if (ended)
        label->raise();
}

void NVPropsPaneCell::showDayGift(const std::shared_ptr<NVMenuReplyModel> &record)
{
    // A null record is kept as well: clicks then do nothing, while the button keeps its look.
    m_record = record;
    if (!record)
        return;
    const bool noClaim = record->menu_id == QLatin1String("9") || record->menu_id == QLatin1String("15");
    // Menu 5 with day_gift_get 0 is open and with 1 claimed; menu 9 is claimed even with 0.
    const DayGift state = noClaim || record->day_gift_get != 0 ? DayGift::Claimed : DayGift::Open;
    // The window's table may drop or reuse this cell before the queue comes round.
    QPointer<NVPropsPaneCell> self(this);
    Dispatch::mainAsync([self, state] {
        if (self)
            self->setDayGift(state);
    });
}

void NVPropsPaneCell::setDayGift(DayGift state)
{
    m_dayGift = state;
    Button *button = dayGiftImage();
    // Without art the button must not take touches either, or an invisible spot of the pane would
    // react.
    if (state == DayGift::None) {
        button->setBackgroundImage(QString());
        button->setUserInteractionEnabled(false);
        return;
    }
    const bool claimed = state == DayGift::Claimed;
    const QRectF f = claimed ? dayGiftClaimedFrame() : dayGiftOpenFrame();
    if (claimed)
        button->setBackgroundImage(QStringLiteral("NVFUNSDK.bundle/mall/img_float_giftgeted"));
    else
        button->setBackgroundImage(m_mallSide ? QStringLiteral("NVFUNSDK.bundle/mall/img_float_gift")
                                              : QStringLiteral("NVFUNSDK.bundle/gifts/img_float_gift"));
    button->setUserInteractionEnabled(!claimed);
    // The frame is set on every change of state because the open and the claimed art have frames
    // of their own.
    button->setGeometry(frame(f.x(), f.y(), f.width(), f.height()));
    // A claimed button comes to the front in every form, an open one only in the portrait gift
    // pane; elsewhere an open button keeps its place in the stack.
    if (claimed || (!m_landscape && !m_mallSide))
        button->raise();
}

void NVPropsPaneCell::dayGiftImageClick()
{
    // One claim at a time; a refused or failed claim leaves the gift open.
    if (!m_record || m_dayGift != DayGift::Open || m_claiming)
        return;
    // Set before the request goes out, so a second click during it sends nothing. Both callbacks
    // clear it; after a failure the state is still Open and the player can try again.
    m_claiming = true;
    // The answer may come after another bind has replaced m_record; the copy keeps the id that was
    // claimed for the event.
    const QString menuId = m_record->menu_id;
    QPointer<NVPropsPaneCell> self(this);
    viewModel()->dayGiftImageGetByMenuID(
        menuId, m_userInfo,
        [self, menuId](const QList<Items> &items) {
            if (!self)
                return;
            self->m_claiming = false;
            self->setDayGift(DayGift::Claimed);
            const QRectF f = self->dayGiftFrameAfterClaim();
            self->dayGiftImage()->setGeometry(self->frame(f.x(), f.y(), f.width(), f.height()));
            self->showRewards(items);
            // showRewards() is virtual and opens another view, so the cell is checked once more
            // before it is used.
            if (self)
                self->sendEvent(1, menuId);
        },
        [self](const QString &) {
            if (self)
                self->m_claiming = false;
        });
}

void NVPropsPaneCell::showRewards(const QList<Items> &items)
{
    auto *rewards = new NVCommonGiftView;
    rewards->binData(items);
    rewards->show();
}

void NVPropsPaneCell::sendEvent(qint64 kind, const QVariant &payload)
{
    const NVPaneEventBlock block = m_eventHandlerBlock;
    if (block)
        block(kind, payload);
}

QRect NVPropsPaneCell::frame(double x, double y, double width, double height) const
{
    return NVPropsStyle::frame(m_landscape, x, y, width, height);
}

QFont NVPropsPaneCell::font(const QString &name, double size) const
{
    return NVPropsStyle::font(m_landscape, name, size);
}
