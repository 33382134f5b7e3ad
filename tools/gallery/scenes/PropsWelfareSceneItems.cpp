/*
 * Forwards the welfare scenes' calls to the shared PropsScenes helpers and fixes the window's menu
 * list; ids and names there pair up by position.
 */
#include "PropsWelfareSceneItems.h"

#include "PropsSceneItems.h"

namespace PropsWelfareScenes {

QJsonObject seededMenu(const QString &menuId)
{
    return PropsScenes::seededMenu(menuId);
}

QString sandboxImage(const QString &path)
{
    return PropsScenes::sandboxImage(path);
}

NVPropsGiftWindow *showWelfareMenu(GalleryStage &stage, const QString &menuId, const QJsonObject &record)
{
    return PropsScenes::showGiftMenu(stage, {"8", "9", "10"}, {"在线福利", "每日福利", "节日福利"}, menuId, record);
}

} // namespace PropsWelfareScenes
