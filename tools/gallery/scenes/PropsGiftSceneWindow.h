#pragma once

#include "Gallery.h"

#include <QJsonObject>

class NVPropsPaneCell;

namespace PropsGiftScenes {

// The sandbox's seeded data of a gift-side menu, its prop pictures on the gallery's sandbox.
QJsonObject seedMenu(const QString &menuId);
// Opens the gift window on menuId bound with data; the pane it shows, or null.
NVPropsPaneCell *showGiftPane(GalleryStage &stage, const QString &menuId, const QJsonObject &data);
// Waits until every image view of view with a picture address shows its picture.
void waitForPictures(GalleryStage &stage, QWidget *view);

} // namespace PropsGiftScenes
