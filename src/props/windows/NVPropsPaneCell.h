#pragma once

#include "Items.h"
#include "NVJSuperRoleModel.h"
#include "NVMenuReplyModel.h"
#include "NVPropsPaneEvent.h"
#include "TableViewCell.h"

#include <QPointer>
#include <memory>

class Button;
class Label;
class NVJHPropsGiftsViewModel;

// What the four base pane cells share: the role record, the event block to the window,
// the request view model, the daily-gift button and the activity-ended line. Bound with
// a menu the window's table knows, a base cell stands in for the pane of that menu: it
// shows the record's title, rules and tip and the menu's daily gift. Feature panes derive
// from the base cells and override binDataWithEvent.
class NVPropsPaneCell : public TableViewCell
{
    Q_OBJECT
public:
    NVPropsPaneCell(const QString &reuseIdentifier, bool landscape, bool mallSide);

    const NVJSuperRoleModel &userInfo() const { return m_userInfo; }
    void setUserInfo(const NVJSuperRoleModel &userInfo) { m_userInfo = userInfo; }
    NVPaneEventBlock eventHandlerBlock() const { return m_eventHandlerBlock; }
    void setEventHandlerBlock(NVPaneEventBlock block) { m_eventHandlerBlock = std::move(block); }

    NVJHPropsGiftsViewModel *viewModel();
    Button *dayGiftImage();
    Label *nosetLabel();

    bool isLandscape() const { return m_landscape; }
    bool isMallSide() const { return m_mallSide; }

    // The gift side passes the sub-view index; the mall side binds without one (0).
    virtual void binDataWithEvent(const QString &menuId, const NVMenuTable &data, qint64 subViewIndex);
    void binDataWithEvent(const QString &menuId, const NVMenuTable &data) { binDataWithEvent(menuId, data, 0); }
    // Claims today's daily gift of the bound menu while it is open.
    virtual void dayGiftImageClick();

    // The record the cell was bound with last; nullptr before a known menu was bound.
    std::shared_ptr<NVMenuReplyModel> record() const { return m_record; }
    // The daily gift as the last bind or claim left it: no art, open or claimed.
    enum class DayGift { None, Open, Claimed };
    DayGift dayGiftState() const { return m_dayGift; }

    // The menus this cell's window table knows: 2 to 10 on the gift side, 11 to 15 on the mall side.
    bool knowsMenu(const QString &menuId) const;

protected:
    // Adds the shared views; a base cell adds its own after calling it.
    virtual void drawIt();
    // Shows a known menu's texts as the base pane does.
    virtual void showRecordTexts(const NVMenuReplyModel &record) = 0;
    // Keeps the record and, on the next turn of the main queue, shows its daily gift: claimed
    // (inert) or open, from day_gift_get; menus 9 and 15 have no claim and always show it claimed.
    void showDayGift(const std::shared_ptr<NVMenuReplyModel> &record);
    // The activity-ended line over the pane: a pane sets it on every binding, shown for a menu
    // with nothing to offer and hidden otherwise, so it never stays over a working pane.
    void setActivityEnded(bool ended);
    void setDayGift(DayGift state);
    // Calls the event block when it is set. The block is copied first: the window it
    // reaches may close and take this cell with it.
    void sendEvent(qint64 kind, const QVariant &payload);
    // After a claim: the rewards in the reward pop-up.
    virtual void showRewards(const QList<Items> &items);

    QRect frame(double x, double y, double width, double height) const;
    QFont font(const QString &name, double size) const;

    // Open and claimed frames of the daily-gift button, in design units.
    virtual QRectF dayGiftOpenFrame() const = 0;
    virtual QRectF dayGiftClaimedFrame() const = 0;
    // Where the claimed gift stands right after the player's own claim.
    virtual QRectF dayGiftFrameAfterClaim() const { return dayGiftClaimedFrame(); }
    virtual QRectF nosetFrame() const = 0;

private:
    bool m_landscape;
    bool m_mallSide;
    NVJSuperRoleModel m_userInfo;
    NVPaneEventBlock m_eventHandlerBlock;
    NVJHPropsGiftsViewModel *m_viewModel = nullptr;
    Button *m_dayGiftImage = nullptr;
    Label *m_nosetLabel = nullptr;
    std::shared_ptr<NVMenuReplyModel> m_record;
    DayGift m_dayGift = DayGift::None;
    bool m_claiming = false;
};
