/*
 * Runs the props windows against a local service and gives tests the means to drive and measure
 * them. The constructor points the settings at the service and sets its routes before a window
 * opens; openGroup() then shows a window and waits for its menu requests. Menu and red dot replies
 * are read from the fixture's tables at request time, so a test may fill these after construction.
 * The free functions build test data, send events and taps, and check drawn art and lists; those
 * checks give a text that is empty when they find nothing.
 */
#include "WindowFixture.h"

#include "ImageView.h"
#include "Image.h"
#include "IndexPath.h"
#include "LayoutCheck.h"
#include "NVJHCountdown.h"
#include "NVOrderGate.h"
#include "NVJHPorPropsGiftsView.h"
#include "NVJHPropsGiftsView.h"
#include "NVScale.h"
#include "NVPropsContentController.h"
#include "NVPropsGiftWindow.h"
#include "NVPropsPaneCell.h"
#include "NVPropsRequestParams.h"
#include "NVPropsWindows.h"
#include "Screen.h"
#include "Settings.h"
#include "StatusToast.h"
#include "TableView.h"
#include "Window.h"

#include <QJsonArray>
#include <QJsonDocument>
#include <QPainter>
#include <QTest>

namespace {
FakeReply ok(const QJsonValue &data)
{
    return FakeReply::json(QJsonDocument(QJsonObject{{"code", "200"}, {"msg", "ok"}, {"data", data}}));
}
} // namespace

WindowFixture::WindowFixture()
{
    Settings::setOverride("services", "props_base", service.baseUrl());
    Settings::setOverride("props", "sign_key", "0123456789abcdef0123456789abcdef");
    // A fixed text in place of the random one keeps the request parameters built from it
    // repeatable.
    NVPropsRequestParams::setRandomSourceForTesting([] { return QStringLiteral("12345"); });
    StatusToast::props().clear();
    Screen::main().setSize(QSize(1334, 750));
    Window::applicationWindow()->makeKeyAndVisible();
    NVPropsWindowLink::setShared(&NVPropsWindows::shared());
    NVPropsSDK::sharedInstance()->setDelegate(&core);
    service.route("/newmenu/index", [this](const FakeRequest &request) { return menuReply(request); });
    service.route("/boot/redlist", [this](const FakeRequest &) {
        QJsonArray list;
        for (auto it = redStatus.begin(); it != redStatus.end(); ++it)
            list.append(QJsonObject{{"menu_id", it.key()}, {"red_status", it.value()}});
        return ok(QJsonObject{{"list", list}});
    });
    // The order id follows from the good, so a test can tell orders apart: good "101" gives
    // "PO-101". The remark is the same for each order.
    service.route("/neworder/index", [](const FakeRequest &request) {
        return ok(QJsonObject{{"order_id", "PO-" + request.formValue("good_id")}, {"remark", "RM-1"}});
    });
    service.route(
        "/getprop/daymenu",
        ok(QJsonObject{
            {"list", QJsonArray{QJsonObject{{"amount", 5}, {"name", "金币"}, {"mid", "1003"}, {"icon", "/i.svg"}}}}}));
}

WindowFixture::~WindowFixture()
{
    // Windows go first, and the events they leave behind are drained while the service and core
    // still exist: members are destroyed only after this body.
    for (NVPropsGiftWindow *window : NVPropsGiftWindow::openWindows())
        delete window;
    TestSupport::drainEvents();
    NVJHCountdown::resetForTesting();
    // An order of this test still on its way holds no later test's orders.
    NVOrderGate::shared().resetForTesting();
    // The delegate points at the member core, which is about to go, so it must not stay
    // registered.
    NVPropsSDK::sharedInstance()->setDelegate(nullptr);
    NVPropsWindowLink::setShared(nullptr);
}

NVPropsGiftWindow *WindowFixture::openGroup(const QString &group, const QStringList &ids, int index)
{
    // Requests are counted from here, so a second window waits for its own two: with 2 already
    // made, the wait below needs 4.
    const int before = count("/newmenu/index");
    NVPropsWindows::shared().showWindow(group, windowRole(), menuItems(ids), index,
                                        [this](int code) { closes << QString::number(code); });
    const QList<NVPropsGiftWindow *> open = NVPropsGiftWindow::openWindows(group);
    if (open.isEmpty())
        return nullptr;
    NVPropsGiftWindow *window = open.last();
    // The direct load and the menu's deferred selection, both answered and bound.
    TestSupport::waitFor(
        [&] { return count("/newmenu/index") >= before + 2 && !window->lastMenu().menu_id.isEmpty(); });
    // This counts from the fixture's start, so a red dot request of an earlier window already
    // meets it.
    TestSupport::waitFor([&] { return count("/boot/redlist") >= 1; });
    return window;
}

// An entry in menus wins, even an empty object; an id without one gets a generated record with no
// tiers and no day gift.
FakeReply WindowFixture::menuReply(const FakeRequest &request) const
{
    const QString id = request.queryValue("menu_id");
    return ok(menus.contains(id) ? menus.value(id) : menuData(id));
}

// Open the window before calling this: openGroup() waits for a bound menu, which a held reply
// can't give it.
void WindowFixture::holdMenus()
{
    service.route("/newmenu/index", [this](const FakeRequest &request) { return FakeReply::held(menuReply(request)); });
}

QStringList WindowFixture::menuRequests() const
{
    QStringList ids;
    for (const FakeRequest &request : service.requestsTo("/newmenu/index"))
        ids << request.queryValue("menu_id");
    return ids;
}

// openGroup() and roleOrder() both take the role from here, so a changed field changes what the
// windows get and what tests expect together.
NVJSuperRoleModel windowRole()
{
    NVJSuperRoleModel r;
    r.platform_id = "7";
    r.super_user_id = "U77";
    r.superrole_id = "SR200";
    r.role_id = "R300";
    r.game_id = "1001";
    r.service_id = "S1";
    r.service_name = "一区";
    r.role_name = "剑客";
    r.role_level = "30";
    return r;
}

QList<NVJHMenuItem> menuItems(const QStringList &ids)
{
    QList<NVJHMenuItem> items;
    for (const QString &id : ids)
        items.append({id, id + "号菜单"});
    return items;
}

// With id "3" and two tiers the list holds "301" at "6" and "302" at "12"; only the first is open.
// Zero tiers give an empty list, not a missing one.
QJsonObject menuData(const QString &id, qint64 dayGiftGet, int tiers)
{
    QJsonArray list;
    for (int n = 1; n <= tiers; ++n)
        list.append(QJsonObject{{"id", id + "0" + QString::number(n)},
                                {"title", QString("第%1档").arg(n)},
                                {"total_money", QString::number(6 * n)},
                                {"is_open", n == 1 ? 1 : 0}});
    return QJsonObject{
        {"menu_id", id},           {"title", id + "号菜单"},     {"rule_1", "规则一" + id},
        {"rule_2", "规则二" + id}, {"day_gift_get", dayGiftGet}, {"menu_info", QJsonObject{{"list", list}}}};
}

// A failed QVERIFY returns from this helper only: the test is marked failed, but the caller runs
// on.
void paneEvent(NVPropsGiftWindow *window, qint64 kind, const QVariant &payload)
{
    NVPropsPaneCell *cell = window->content()->currentCell();
    QVERIFY(cell && cell->eventHandlerBlock());
    cell->eventHandlerBlock()(kind, payload);
}

QVariantMap buy(const QString &goodId)
{
    return {{"good_id", goodId}, {"remarks", "r-" + goodId}, {"title", "礼包" + goodId}, {"money", "30"}};
}

// The role's platform, super role, game and level are not part of the order. Key order doesn't
// matter when the object is compared.
QJsonObject roleOrder(const QString &goodId, const QString &goodName, const QString &money, const QString &orderSn,
                      const QString &remark)
{
    const NVJSuperRoleModel role = windowRole();
    return QJsonObject{{"super_user_id", role.super_user_id},
                       {"good_id", goodId},
                       {"good_name", goodName},
                       {"game_order_sn", orderSn},
                       {"money", money},
                       {"service_id", role.service_id},
                       {"service_name", role.service_name},
                       {"role_id", role.role_id},
                       {"role_name", role.role_name},
                       {"remark", remark}};
}

// mapTo needs widget to stand somewhere under the screen's widget. The centre is in whole pixels:
// (49,19) for a 100 by 40 widget.
void tap(QWidget *widget)
{
    TestSupport::tapAt(widget->mapTo(Screen::main().widget(), widget->rect().center()));
}

QStringList liveCountdowns()
{
    QStringList keys = NVJHCountdown::shareInstance()->timerDictionary().keys();
    keys.sort();
    return keys;
}

QString countdownIn(NVPropsGiftWindow *window, const QString &key)
{
    return NVJHCountdown::scopedKey(key, window);
}

namespace {
// The two window classes each have their own backBgView, hence the casts. Any other window gives
// null, which panelInside() turns into an empty rectangle and artMarkedUnder() into a text.
ImageView *panelOf(NVPropsGiftWindow *window)
{
    if (auto *landscape = qobject_cast<NVJHPropsGiftsView *>(window))
        return landscape->backBgView();
    if (auto *portrait = qobject_cast<NVJHPorPropsGiftsView *>(window))
        return portrait->backBgView();
    return nullptr;
}
} // namespace

QString unevenRow(const QImage &picture, const QRect &area)
{
    // Steps of a gradient and the edge pixels of smooth art stay well inside this.
    constexpr int kSpread = 24;
    // An area wholly off the picture leaves no rows to look at and so counts as even.
    const QRect inside = area.intersected(picture.rect());
    for (int y = inside.top(); y <= inside.bottom(); ++y) {
        // Pixels are compared within their row only, so a gradient from top to bottom passes. Each
        // colour channel is judged alone and alpha not at all: red from 100 to 124 passes, 125 is
        // reported.
        for (const auto channel : {&QColor::red, &QColor::green, &QColor::blue}) {
            int lowX = inside.left(), highX = inside.left();
            for (int x = inside.left(); x <= inside.right(); ++x) {
                const int value = (picture.pixelColor(x, y).*channel)();
                if (value < (picture.pixelColor(lowX, y).*channel)())
                    lowX = x;
                if (value > (picture.pixelColor(highX, y).*channel)())
                    highX = x;
            }
            const QColor low = picture.pixelColor(lowX, y), high = picture.pixelColor(highX, y);
            if ((high.*channel)() - (low.*channel)() > kSpread)
                return QStringLiteral("row %1 of (%2,%3 %4x%5) runs from %6 at x %7 to %8 at x %9")
                    .arg(QString::number(y), QString::number(inside.x()), QString::number(inside.y()),
                         QString::number(inside.width()), QString::number(inside.height()), low.name(),
                         QString::number(lowX), high.name(), QString::number(highX));
        }
    }
    return {};
}

QStringList layoutFindings(const QString &kind, const QString &about)
{
    QStringList found;
    for (const LayoutCheck::Finding &finding : LayoutCheck::check(Screen::main().widget())) {
        // kind must match exactly, while about may stand anywhere in the text; an empty about
        // keeps each finding of the kind.
        if (finding.kind == kind && finding.text().contains(about))
            found << finding.text() + QLatin1Char(' ') + finding.where;
    }
    return found;
}

QImage artOf(const ImageView *panel)
{
    QImage art(panel->size(), QImage::Format_ARGB32_Premultiplied);
    // A new QImage has undefined contents, so it is cleared before art with see-through parts is
    // painted on it.
    art.fill(Qt::transparent);
    QPainter painter(&art);
    Image::named(panel->imageName()).paint(painter, QRectF(QPointF(0, 0), panel->size()));
    return art;
}

QString artMarkedUnder(NVPropsGiftWindow *window, const QRect &area)
{
    const ImageView *panel = panelOf(window);
    if (!panel)
        return QStringLiteral("no panel art");
    const QPoint origin = panel->mapTo(window->window(), QPoint(0, 0));
    // The art's own corner is (0,0), so the screen area is moved back by the panel's place: with
    // the panel at (100,50), x 120 and y 80 become 20 and 30.
    return unevenRow(artOf(panel), area.translated(-origin));
}

QRect panelInside(NVPropsGiftWindow *window)
{
    // The panels' art draws a frame 12 units wide round the landscape panel, 10 round the portrait one.
    ImageView *panel = panelOf(window);
    if (!panel)
        return {};
    const int border = qRound(window->isLandscape() ? NVScaleLandscape(12) : NVScalePortrait(10));
    QWidget *screen = window->window();
    const QRect art(panel->mapTo(screen, QPoint(0, 0)), panel->size());
    const QRect box(window->mapTo(screen, QPoint(0, 0)), window->size());
    // The frame comes off on all four sides: a border of 12 leaves 476 by 276 of a 500 by 300
    // panel. Parts outside the window or the screen are then cut away.
    return art.adjusted(border, border, -border, -border).intersected(box).intersected(screen->rect());
}

// The checks run in order and the first that fails gives the text. A list that gets as far as the
// last row check is left scrolled to its end.
QString scrollsOutside(TableView *list, const QRect &inside, int footMargin)
{
    const auto place = [](const QRect &r) {
        return QStringLiteral("(%1,%2 %3x%4)").arg(r.x()).arg(r.y()).arg(r.width()).arg(r.height());
    };
    QWidget *screen = list->window();
    const QRect frame(list->mapTo(screen, QPoint(0, 0)), list->size());
    if (!inside.contains(frame))
        return QStringLiteral("the list at %1 reaches out of %2").arg(place(frame), place(inside));
    const QRect clip = list->contentClipRect();
    const QRect shown(list->mapTo(screen, clip.topLeft()), clip.size());
    // Both bottoms are the last pixel row inside, so they compare directly: with inside ending at
    // 499 and a margin of 10, rows down to 489 pass and 490 fails.
    if (shown.bottom() > inside.bottom() - footMargin)
        return QStringLiteral("the rows show down to %1, less than %2 above the foot of %3")
            .arg(QString::number(shown.bottom()), QString::number(footMargin), place(inside));
    const int rows = list->numberOfRowsInSection(0);
    if (rows == 0)
        return QStringLiteral("the list has no row");
    list->setContentOffset(list->maximumContentOffset());
    // The new offset must be laid out before the last cell is asked for, or its presence and place
    // could be those from before the scroll.
    list->layoutIfNeeded();
    TableViewCell *last = list->cellForRowAt(IndexPath{0, rows - 1});
    if (!last)
        return QStringLiteral("the last row does not show at the end of the list");
    const QRect row(last->mapTo(screen, QPoint(0, 0)), last->size());
    // A row taller than the visible part fails here too, as it can't show whole at any offset.
    if (!shown.contains(row))
        return QStringLiteral("the last row at %1 does not show whole in the list at %2").arg(place(row), place(shown));
    return {};
}
