#include "PropsGiftSceneWindow.h"

#include "GallerySandbox.h"
#include "ImageView.h"
#include "NVGiftPanes.h"
#include "NVPropsContentController.h"
#include "NVPropsGiftWindow.h"
#include "NVPropsPaneCell.h"
#include "PropsSceneItems.h"
#include "Sandbox.h"
#include "SandboxData.h"
#include "TableView.h"

#include <QJsonArray>
#include <QPointer>

namespace {

// Prop records under key in a list entry get the sandbox's address before their icon path.
QJsonArray withPictures(const QJsonArray &props, const QString &base)
{
    QJsonArray result;
    for (const QJsonValue &value : props) {
        QJsonObject prop = value.toObject();
        const QString icon = prop.value(QStringLiteral("icon")).toString();
        if (icon.startsWith(QLatin1Char('/')))
            prop.insert(QStringLiteral("icon"), base + icon);
        result.append(prop);
    }
    return result;
}

} // namespace

namespace PropsGiftScenes {

QJsonObject seedMenu(const QString &menuId)
{
    static const SeedProps seed = [] {
        QString error;
        const auto data = SandboxData::load(SandboxData::defaultFolder(), &error);
        return data ? data->props : SeedProps();
    }();
    QJsonObject menu = seed.menus.value(menuId);
    menu.insert(QStringLiteral("menu_id"), menuId);
    const Sandbox *services = Gallery::sandbox();
    if (!services)
        return menu;
    QJsonObject info = menu.value(QStringLiteral("menu_info")).toObject();
    QJsonArray list = info.value(QStringLiteral("list")).toArray();
    for (int i = 0; i < list.size(); ++i) {
        QJsonObject entry = list.at(i).toObject();
        for (const QString &key : {QStringLiteral("items"), QStringLiteral("fixed_gift"), QStringLiteral("optional_gift")})
            if (entry.contains(key))
                entry.insert(key, withPictures(entry.value(key).toArray(), services->propsBase()));
        list[i] = entry;
    }
    info.insert(QStringLiteral("list"), list);
    menu.insert(QStringLiteral("menu_info"), info);
    return menu;
}

NVPropsPaneCell *showGiftPane(GalleryStage &stage, const QString &menuId, const QJsonObject &data)
{
    NVGiftPanes::registerPanes();
    const QString name = menuId == QLatin1String("2") ? QStringLiteral("限时礼包") : QStringLiteral("限购礼包");
    NVPropsGiftWindow *window = PropsScenes::showGiftMenu(stage, {menuId}, {name}, menuId, data);
    NVPropsPaneCell *pane = window ? window->content()->currentCell() : nullptr;
    if (pane) {
        for (TableView *table : pane->findChildren<TableView *>())
            table->layoutIfNeeded();
        waitForPictures(stage, pane);
    }
    return pane;
}

void waitForPictures(GalleryStage &stage, QWidget *view)
{
    // Guarded: the window may rebind its pane while the pictures load.
    QPointer<QWidget> guard(view);
    stage.waitFor([guard] {
        if (!guard)
            return true;
        for (ImageView *image : guard->findChildren<ImageView *>())
            if (!image->imageURL().isEmpty() && !image->isShowingRemoteImage())
                return false;
        return true;
    });
}

} // namespace PropsGiftScenes
