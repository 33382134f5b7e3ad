#pragma once

#include "ImageView.h"

#include <QString>

// Game icons and pictures from the channel server.
namespace UIImageViewTJExtension {

// An address that passes NSStringURLEncode::isURL loads into the view, with the SDK image
// placeIcon shown until it arrives (nothing when placeIcon is empty); otherwise a non-empty
// placeIcon is shown at once and an empty one leaves the view as it is.
void setGameIconWithUrlStr(ImageView *imageView, const QString &urlStr, const QString &placeIcon);

} // namespace UIImageViewTJExtension
