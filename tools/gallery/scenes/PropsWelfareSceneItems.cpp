#include "PropsWelfareSceneItems.h"

#include "Gallery.h"
#include "GallerySandbox.h"
#include "NVJHPropsGiftsViewModel.h"
#include "NVPropsGiftWindow.h"
#include "NVPropsWindows.h"
#include "Sandbox.h"
#include "SandboxData.h"

namespace PropsWelfareScenes {

QJsonObject seededMenu(const QString &menuId)
{
    static const SeedProps seed = [] {
        QString error;
        const auto data = SandboxData::load(SandboxData::defaultFolder(), &error);
        return data ? data->props : SeedProps();
    }();
    return seed.menus.value(menuId);
}

QString sandboxImage(const QString &path)
{
    const Sandbox *services = Gallery::sandbox();
    return services ? services->propsBase() + path : path;
}

NVPropsGiftWindow *showWelfareMenu(GalleryStage &stage, const QString &menuId, const QJsonObject &record)
{
    const QStringList ids{"8", "9", "10"};
    const QStringList names{"在线福利", "每日福利", "节日福利"};
    QList<NVJHMenuItem> menus;
    for (int i = 0; i < ids.size(); ++i)
        menus.append({ids.at(i), names.at(i)});
    NVJSuperRoleModel role;
    role.game_id = "1001";
    role.service_id = "S1";
    role.role_name = "勇者";
    const int position = int(ids.indexOf(menuId));
    NVPropsWindows::shared().showWindow(QStringLiteral("1"), role, menus, position, {});
    NVPropsGiftWindow *window = NVPropsGiftWindow::openWindows(QStringLiteral("1")).value(0);
    if (!window)
        return nullptr;
    stage.settle(50);
    NVJHPropsGiftsViewModel model;
    model.setEventDataModelWithID(menuId, record);
    window->bindViewWithItem(menus.at(position), model.mDict(), 0);
    stage.settle(50);
    return window;
}

} // namespace PropsWelfareScenes
