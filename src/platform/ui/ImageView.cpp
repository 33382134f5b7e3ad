#include "ImageView.h"

#include "Accessibility.h"

#include <QMouseEvent>
#include <QPainter>

ImageView::ImageView(QWidget *parent)
    : QWidget(parent)
{
    Accessibility::install();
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

void ImageView::setUserInteractionEnabled(bool enabled)
{
    setAttribute(Qt::WA_TransparentForMouseEvents, !enabled);
}

bool ImageView::isUserInteractionEnabled() const
{
    return !testAttribute(Qt::WA_TransparentForMouseEvents);
}

void ImageView::paintEvent(QPaintEvent *)
{
    if (m_image.isNull())
        return;
    QPainter painter(this);
    painter.setRenderHint(QPainter::SmoothPixmapTransform);
    m_image.paint(painter, rect());
}

void ImageView::mousePressEvent(QMouseEvent *event)
{
    event->accept();
}

void ImageView::mouseReleaseEvent(QMouseEvent *event)
{
    event->accept();
}
