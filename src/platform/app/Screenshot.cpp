#include "Screenshot.h"

#include <QWidget>
#include <QtMath>

namespace Screenshot {

QImage capture(QWidget *view, qreal scale)
{
    if (!view || view->size().isEmpty())
        return QImage();
    const qreal ratio = scale > 0 ? scale : view->devicePixelRatioF();
    QImage image(qCeil(view->width() * ratio), qCeil(view->height() * ratio), QImage::Format_RGB32);
    image.setDevicePixelRatio(ratio);
    // Opaque: what the view leaves clear comes out black.
    image.fill(Qt::black);
    view->render(&image, QPoint(), QRegion(), QWidget::DrawChildren);
    return image;
}

} // namespace Screenshot
