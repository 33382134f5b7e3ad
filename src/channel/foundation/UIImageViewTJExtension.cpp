/*
 * Shows a server picture by address, or the placeholder alone when the address is not usable; an
 * empty placeIcon skips getImagePath, so the placeholder stays empty too.
 */
#include "UIImageViewTJExtension.h"

#include "NSStringURLEncode.h"

#include <QUrl>

namespace UIImageViewTJExtension {

void setGameIconWithUrlStr(ImageView *imageView, const QString &urlStr, const QString &placeIcon)
{
    const QString placeholder = placeIcon.isEmpty() ? QString() : NSStringURLEncode::getImagePath(placeIcon);
    if (NSStringURLEncode::isURL(urlStr))
        imageView->setImageWithURL(QUrl(urlStr), placeholder);
    else if (!placeholder.isEmpty())
        imageView->setImageName(placeholder);
}

} // namespace UIImageViewTJExtension
