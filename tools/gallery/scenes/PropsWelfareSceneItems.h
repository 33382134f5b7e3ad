#pragma once

#include <QJsonObject>
#include <QString>

class GalleryStage;
class NVPropsGiftWindow;

namespace PropsWelfareScenes {

// The sandbox's seeded record of a menu.
QJsonObject seededMenu(const QString &menuId);
// A picture of the sandbox (path under its /images/) as the service serves it.
QString sandboxImage(const QString &path);
// Opens the gift window on the welfare menus 8, 9 and 10 and shows menuId's record in it.
NVPropsGiftWindow *showWelfareMenu(GalleryStage &stage, const QString &menuId, const QJsonObject &record);

} // namespace PropsWelfareScenes
