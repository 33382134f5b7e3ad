#pragma once

#include "FakeService.h"
#include "NVJHMenuItem.h"
#include "NVJSuperRoleModel.h"
#include "NVPropsSDK.h"
#include "TestSupport.h"

#include <QJsonObject>
#include <QMap>
#include <QRect>
#include <QStringList>
#include <QVariant>

class ImageView;
class NVPropsGiftWindow;
class QImage;
class QWidget;
class TableView;

// The aggregation core as the windows see it: the order texts it was handed.
struct OrderTaker : NVPropsSDKDelegate {
    QStringList orders;
    QStringList recharges;
    void props_order(const QString &orderJson) override { orders << orderJson; }
    void props_rechargeCallBack(const QString &request) override { recharges << request; }
};

// A props service on 127.0.0.1 answering menus from a table, red dots, orders and daily
// gifts; the manual clock; a landscape screen; the windows link registered.
struct WindowFixture {
    FakeService service;
    TestSupport::ManualClockScope time;
    OrderTaker core;
    QMap<QString, QJsonObject> menus; // menu id -> data of its "/newmenu/index" reply
    QMap<QString, qint64> redStatus;  // menu id -> red_status
    QStringList closes;               // the close block's codes

    WindowFixture();
    ~WindowFixture();

    // Opens the gift window through the link on menu ids; waits until the first entry is bound.
    NVPropsGiftWindow *open(const QStringList &ids) { return openGroup("1", ids, 0); }
    // Opens the window of group through the link on menu ids at index; waits until an entry is bound.
    NVPropsGiftWindow *openGroup(const QString &group, const QStringList &ids, int index);
    // From now on the menu replies (as the table has the menu when asked) wait for the test's
    // releaseHeld or releaseHeldAt.
    void holdMenus();
    // The menu requests so far, as their menu ids.
    QStringList menuRequests() const;
    int count(const QString &path) const { return int(service.requestsTo(path).size()); }

private:
    FakeReply menuReply(const FakeRequest &request) const;
};

NVJSuperRoleModel windowRole();
QList<NVJHMenuItem> menuItems(const QStringList &ids);
// A menu record: title "<id>号菜单", rules, day_gift_get and a list of tiers (id "<id>0<n>").
QJsonObject menuData(const QString &id, qint64 dayGiftGet = 0, int tiers = 0);
// What the pane shown in window reports to it, through the content controller's forwarding block.
void paneEvent(NVPropsGiftWindow *window, qint64 kind, const QVariant &payload = {});
// A pane's buy of good goodId (kind 0).
QVariantMap buy(const QString &goodId);
// The props order JSON the windows hand over for windowRole(), as an object.
QJsonObject roleOrder(const QString &goodId, const QString &goodName, const QString &money, const QString &orderSn,
                      const QString &remark);
// A finger's tap in the middle of widget.
void tap(QWidget *widget);
// The names of the live countdowns, sorted.
QStringList liveCountdowns();
// The name the countdown key of a pane in window runs under.
QString countdownIn(NVPropsGiftWindow *window, const QString &key);
// What the panel of a gift or super-discount window shows inside its art's frame and on the
// screen, in the screen's coordinates.
QRect panelInside(NVPropsGiftWindow *window);
// The first row of area in picture that is not one colour (an ornament, a border's turn, a
// line crossing it), as text; empty when each row is one colour, as a plate lit from above is.
QString unevenRow(const QImage &picture, const QRect &area);
// The layout check's findings of kind on the game screen as it shows now, those whose text
// names about (the art or view they are seen on).
QStringList layoutFindings(const QString &kind, const QString &about);
// The art panel shows alone, at its size, without the views it holds.
QImage artOf(const ImageView *panel);
// Where the panel art of a gift or super-discount window is not plain under area (screen
// coordinates), as unevenRow gives it.
QString artMarkedUnder(NVPropsGiftWindow *window, const QRect &area);
// Why list does not scroll wholly inside inside (screen coordinates): its frame reaches out of
// it, its rows show nearer than footMargin to inside's foot, or its last row, scrolled to the
// end, does not show whole where the list shows its rows. Empty when it does.
QString scrollsOutside(TableView *list, const QRect &inside, int footMargin = 0);
