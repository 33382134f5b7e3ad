// The props windows over the game in the form of the screen's orientation: the gift window
// with each menu of the gift group, the mall window opened at several of its menus and the
// super-discount window at its first and last, each menu on its pane. The panes are bound with
// the sandbox's seeded menus.
#include "Gallery.h"

#include "NVJHPropsGiftsViewModel.h"
#include "NVPropsContentController.h"
#include "NVPropsGiftWindow.h"
#include "NVPropsTabMenu.h"
#include "NVPropsWindows.h"
#include "Sandbox.h"
#include "SandboxData.h"

namespace {

const QStringList kGiftMenus{"2", "3", "4", "5", "6", "7", "8", "9", "10"};
const QStringList kGiftNames{"限时礼包", "特权礼包", "超值特权", "尊享特权", "累充豪礼",
                             "限购礼包", "在线福利", "每日福利", "节日福利"};
const QStringList kMallMenus{"11", "12", "13", "14", "15"};
const QStringList kMallNames{"资源商城", "福利转盘", "超级转盘", "赞助特权", "在线转盘"};
const QStringList kDiscountMenus{"2", "6", "7"};
const QStringList kDiscountNames{"超值限时", "累充返利", "等级限购"};

NVMenuTable seededMenus(const QStringList &ids)
{
    static const SeedProps seed = [] {
        QString error;
        const auto data = SandboxData::load(SandboxData::defaultFolder(), &error);
        return data ? data->props : SeedProps();
    }();
    NVJHPropsGiftsViewModel model;
    for (const QString &id : ids)
        model.setEventDataModelWithID(id, seed.menus.value(id));
    return model.mDict();
}

QList<NVJHMenuItem> menuItems(const QStringList &ids, const QStringList &names)
{
    QList<NVJHMenuItem> menus;
    for (int i = 0; i < ids.size(); ++i)
        menus.append({ids.at(i), names.at(i)});
    return menus;
}

NVJSuperRoleModel sceneRole()
{
    NVJSuperRoleModel role;
    role.game_id = "1001";
    role.service_id = "S1";
    role.role_name = "勇者";
    return role;
}

// Opens the window of group at position and shows that entry's seeded data in it.
void showWindowAt(GalleryStage &stage, const QString &group, const QStringList &ids, const QStringList &names,
                  int position)
{
    const QList<NVJHMenuItem> menus = menuItems(ids, names);
    NVPropsWindows::shared().showWindow(group, sceneRole(), menus, position, {});
    NVPropsGiftWindow *window = NVPropsGiftWindow::openWindows(group).value(0);
    if (!window)
        return;
    stage.settle(50);
    window->bindViewWithItem(menus.at(position), seededMenus(ids), 0);
}

void showGiftWindow(GalleryStage &stage, int position)
{
    const QList<NVJHMenuItem> menus = menuItems(kGiftMenus, kGiftNames);
    NVPropsWindows::shared().showWindow("1", sceneRole(), menus, 0, {});
    NVPropsGiftWindow *window = NVPropsGiftWindow::openWindows("1").value(0);
    if (!window)
        return;
    stage.settle(50);
    window->menu()->bindMeniWithArray(menus, position);
    stage.settle(50);
    window->content()->bindViewWithEvent(kGiftMenus.at(position), seededMenus(kGiftMenus), 0);
}

const bool added = [] {
    for (int i = 0; i < kGiftMenus.size(); ++i) {
        const QString id = kGiftMenus.at(i);
        Gallery::scenes().push_back(
            GalleryScene{QStringLiteral("props_window"), QStringLiteral("menu_") + id,
                         QStringLiteral("Gift window: menu %1 (%2) on its base pane").arg(id, kGiftNames.at(i)),
                         [i](GalleryStage &stage) { showGiftWindow(stage, i); }});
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
