#include "ImageView.h"

#include "Accessibility.h"

#include <QMouseEvent>
#include <QPainter>
#include <QPointer>

ImageView::ImageView(QWidget *parent)
    : ViewMixin<QWidget>(parent)
{
    Accessibility::install();
    setUserInteractionEnabled(false);
}

ImageView::ImageView(const QString &imageName, QWidget *parent)
    : ImageView(parent)
{
    setImageName(imageName);
}

ImageView::~ImageView()
{
    m_load.cancel();
}

void ImageView::setImageName(const QString &name)
{
    cancelImageLoad();
    m_url = QUrl();
    display(Image::named(name), false);
}

void ImageView::display(const Image &image, bool remote)
{
    m_image = image;
    m_remote = remote;
    update();
    emit imageChanged();
}

void ImageView::cancelImageLoad()
{
    ++m_generation;
    m_load.cancel();
    m_load = {};
}

void ImageView::setImageWithURL(const QUrl &url, const QString &placeholderName)
{
    cancelImageLoad();
    m_url = url;
    const QString name = url.toString();
    if (const QImage cached = RemoteImageLoader::shared().cachedImage(url); !cached.isNull()) {
        display(Image::fromImage(cached, name), true);
        return;
    }
    display(Image::named(placeholderName), false);
    QPointer<ImageView> self(this);
    const quint64 generation = m_generation;
    m_load = RemoteImageLoader::shared().load(url, [self, generation, name](const QImage &picture) {
        if (!self || self->m_generation != generation || picture.isNull())
            return;
        self->m_load = {};
        self->display(Image::fromImage(picture, name), true);
    });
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
    m_pressed = event->button() == Qt::LeftButton;
    event->accept();
}

// Only a touch that began here and ends inside the bounds is a tap.
void ImageView::mouseReleaseEvent(QMouseEvent *event)
{
    event->accept();
    const bool tap = m_pressed && event->button() == Qt::LeftButton && boundsContain(event->position());
    m_pressed = false;
    if (!tap)
        return;
    const std::function<void()> action = m_tapAction;
    QPointer<ImageView> self(this);
    emit tapped();
    if (self && action)
        action();
}
