#pragma once

#include "Gallery.h"
#include "Items.h"
#include "NVJHMenuItem.h"
#include "NVJSuperRoleModel.h"

#include <QJsonObject>
#include <QList>
#include <QStringList>

class NVJHPropsButton;
class NVPropsGiftWindow;

namespace PropsScenes {

// Reward items of the props scenes (name, amount, description), their pictures served by the gallery's sandbox.
QList<Items> rewards(int count);
// Waits until every tile that has a picture address shows its picture.
void waitForIcons(GalleryStage &stage, const QList<NVJHPropsButton *> &tiles);
// The turntable prize pop-up of a draw of type with prizes, their pictures shown.
void showPrizes(GalleryStage &stage, qint64 type, const QList<Items> &prizes);

// The gallery's player as the props SDK holds its role: a sub-account of the seeded account
// signed in and its role reported on the gallery's sandbox, so the props service answers for it.
NVJSuperRoleModel playerRole();
// The sandbox's seeded record of a menu.
QJsonObject seededMenu(const QString &menuId);
// The seeded record of a menu as the props service serves it: pictures on the sandbox,
// countdowns running from now.
QJsonObject servedMenu(const QString &menuId);
// A picture of the sandbox (path under its /images/) as the service serves it.
QString sandboxImage(const QString &path);
// The window's tab strip or column scrolled so that its selected tab stands in the middle, as
// far as the tabs reach: where a player's tap on a strip's tab puts it, and where a player
// scrolls a column or strip to see the tab a window opened at.
void bringSelectedTabIntoView(NVPropsGiftWindow *window);
// Opens the gift window on the menus of ids (named by names) and shows menuId's record in it,
// its tab picked and brought into view.
NVPropsGiftWindow *showGiftMenu(GalleryStage &stage, const QStringList &ids, const QStringList &names,
                                const QString &menuId, const QJsonObject &record);
// The mall window's five menus, their panes registered.
QList<NVJHMenuItem> mallMenus();
// Opens the mall window on its menus (11 to 15) at menuId and shows record in it, its tab
// brought into view.
NVPropsGiftWindow *showMallMenu(GalleryStage &stage, const QString &menuId, const QJsonObject &record);

} // namespace PropsScenes
