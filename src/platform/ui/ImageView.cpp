#include "ImageView.h"

#include <QMouseEvent>
#include <QPainter>

ImageView::ImageView(QWidget *parent)
    : ViewMixin<QWidget>(parent)
{
    setUserInteractionEnabled(false);
}

ImageView::ImageView(const QString &imageName, QWidget *parent)
    : ImageView(parent)
{
    setImageName(imageName);
}

void ImageView::setImageName(const QString &name)
{
    m_image = Image::named(name);
    update();
}

void ImageView::paintContent(QPaintEvent *)
{
    if (m_image.isNull())
        return;
    QPainter painter(this);
    painter.setRenderHint(QPainter::SmoothPixmapTransform);
    m_image.paint(painter, layerBounds());
}

void ImageView::mousePressEvent(QMouseEvent *event)
{
    event->accept();
}

void ImageView::mouseReleaseEvent(QMouseEvent *event)
{
    event->accept();
}
