#pragma once

#include "Gallery.h"
#include "Items.h"

#include <QList>

class NVJHPropsButton;

namespace PropsScenes {

// Reward items of the props scenes (name, amount, description), their pictures served by the gallery's sandbox.
QList<Items> rewards(int count);
// Waits until every tile that has a picture address shows its picture.
void waitForIcons(GalleryStage &stage, const QList<NVJHPropsButton *> &tiles);

} // namespace PropsScenes
