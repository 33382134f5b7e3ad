// The props windows over the game in the form of the screen's orientation: the gift window
// with each menu of the gift group, the mall window opened at several of its menus and the
// super-discount window at its first and last, each menu on its pane. The windows load their
// menus from the gallery's sandbox for its player, as they do in the application.
#include "Gallery.h"

#include "NVPropsContentController.h"
#include "NVPropsGiftWindow.h"
#include "NVPropsTabMenu.h"
#include "NVPropsWindows.h"
#include "PropsGiftSceneWindow.h"
#include "PropsSceneItems.h"

#include <QPointer>

namespace {

const QStringList kGiftMenus{"2", "3", "4", "5", "6", "7", "8", "9", "10"};
const QStringList kGiftNames{"限时礼包", "每日特权", "周卡特权", "月卡特权", "累计充值",
                             "限购礼包", "在线福利", "每日福利", "节日福利"};
const QStringList kMallMenus{"11", "12", "13", "14", "15"};
const QStringList kMallNames{"资源商城", "福利转盘", "超级转盘", "赞助特权", "在线转盘"};
const QStringList kDiscountMenus{"2", "6", "7"};
const QStringList kDiscountNames{"限时礼包", "累计充值", "限购礼包"};

QList<NVJHMenuItem> menuItems(const QStringList &ids, const QStringList &names)
{
    QList<NVJHMenuItem> menus;
    for (int i = 0; i < ids.size(); ++i)
        menus.append({ids.at(i), names.at(i)});
    return menus;
}

// Waits until window has bound the reply of menuId into its pane and the pane shows its pictures.
void waitForMenu(GalleryStage &stage, NVPropsGiftWindow *window, const QString &menuId)
{
    QPointer<NVPropsGiftWindow> guard(window);
    stage.waitFor([guard, menuId] { return !guard || guard->lastMenu().menu_id == menuId; });
    if (!guard)
        return;
    stage.settle(50);
    PropsGiftScenes::waitForPictures(stage, window);
}

// Opens the window of group at position for the gallery's player; a gift window, which always
// opens on its first entry, then has the entry at position picked as the player would.
void showWindowAt(GalleryStage &stage, const QString &group, const QStringList &ids, const QStringList &names,
                  int position)
{
    const QList<NVJHMenuItem> menus = menuItems(ids, names);
    NVPropsWindows::shared().showWindow(group, PropsScenes::playerRole(), menus, position, {});
    NVPropsGiftWindow *window = NVPropsGiftWindow::openWindows(group).value(0);
    if (!window)
        return;
    if (window->index() != position) {
        waitForMenu(stage, window, ids.at(window->index()));
        window->menu()->bindMeniWithArray(menus, position);
    }
    waitForMenu(stage, window, ids.at(position));
    // The mall brings the tab it opened at into view itself; a gift window's column does not yet.
    if (group != QLatin1String("2"))
        PropsScenes::bringSelectedTabIntoView(window);
}

const bool added = [] {
    for (int i = 0; i < kGiftMenus.size(); ++i) {
        const QString id = kGiftMenus.at(i);
        Gallery::scenes().push_back(
            GalleryScene{QStringLiteral("props_window"), QStringLiteral("menu_") + id,
                         QStringLiteral("Gift window: menu %1 (%2) on its base pane").arg(id, kGiftNames.at(i)),
                         [i](GalleryStage &stage) { showWindowAt(stage, "1", kGiftMenus, kGiftNames, i); }});
    }
    for (int i : {0, 3, 4})
        Gallery::scenes().push_back(GalleryScene{
            QStringLiteral("props_mall"), QStringLiteral("at_") + QString::number(i),
            QStringLiteral("Mall window opened at entry %1: menu %2 (%3)").arg(i).arg(kMallMenus.at(i), kMallNames.at(i)),
            [i](GalleryStage &stage) { showWindowAt(stage, "2", kMallMenus, kMallNames, i); }});
    for (int i : {0, 2})
        Gallery::scenes().push_back(GalleryScene{
            QStringLiteral("props_discount"), QStringLiteral("at_") + QString::number(i),
            QStringLiteral("Super-discount window opened at entry %1: menu %2 (%3)")
                .arg(i)
                .arg(kDiscountMenus.at(i), kDiscountNames.at(i)),
            [i](GalleryStage &stage) { showWindowAt(stage, "3", kDiscountMenus, kDiscountNames, i); }});
    return true;
}();

} // namespace
