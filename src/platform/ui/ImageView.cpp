/*
 * Shows an image that is either named or fetched by address, and turns mouse presses into taps.
 * Both routes end in display(), which swaps the image, drops the raster made from the old one and
 * signals the change. Fetches go through requestPicture(), which cancels the previous load, tries
 * the loader's cache and otherwise waits for a callback; m_generation tells that callback whether
 * it is still wanted. A resize repeats the request when the decode bound changes. Painting takes
 * imageRect() or, with cap insets set, a nine-part stretch.
 */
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
    // Without an address resizeEvent() makes no request, so a later resize cannot put a remote
    // picture over the named image.
    m_url = QUrl();
    display(Image::named(name), false);
}

void ImageView::display(const Image &image, bool remote)
{
    m_image = image;
    m_capsRaster = QImage();
    m_remote = remote;
    update();
    emit imageChanged();
}

void ImageView::cancelImageLoad()
{
    // Cancelling may come too late for a callback already on its way; the new number makes that
    // callback drop its picture.
    ++m_generation;
    m_load.cancel();
    m_load = {};
}

void ImageView::setImageWithURL(const QUrl &url, const QString &placeholderName)
{
    m_url = url;
    requestPicture(Image::named(placeholderName), true);
}

QSize ImageView::decodeBound() const
{
    // The layout size is turned into device pixels first: a 100x50 view at ratio 2 passes 200x100
    // to the loader.
    return RemoteImageLoader::decodeBound((QSizeF(size()) * devicePixelRatioF()).toSize());
}

void ImageView::requestPicture(const Image &placeholder, bool showPlaceholder)
{
    // Comes before the cache lookup, so an older load cannot replace a cached picture shown below,
    // and before m_generation is captured for the new load.
    cancelImageLoad();
    m_bound = decodeBound();
    const QString name = m_url.toString();
    // A hit is shown at once, without a placeholder and without starting a load.
    if (const QImage cached = RemoteImageLoader::shared().cachedImage(m_url, m_bound); !cached.isNull()) {
        display(Image::fromImage(cached, name), true);
        return;
    }
    if (showPlaceholder) {
        // The address's picture decoded for another size (a view made again at a new scale)
        // shows until the one for this size comes, rather than a blank.
        if (const QImage other = RemoteImageLoader::shared().cachedImageAtAnySize(m_url); !other.isNull())
            display(Image::fromImage(other, name), true);
        else
            display(placeholder, false);
    }
    QPointer<ImageView> self(this);
    const quint64 generation = m_generation;
    m_load = RemoteImageLoader::shared().load(m_url, m_bound, [self, generation, name](const QImage &picture) {
        // self is tested before its generation is read, as the view may be gone by now. A null
        // picture means the load brought nothing, and what is showing stays.
        if (!self || self->m_generation != generation || picture.isNull())
            return;
        self->m_load = {};
        self->display(Image::fromImage(picture, name), true);
    });
}

// A view laid out after its address was set (or resized since) asks for its picture at the
// size it now shows; the picture it has stays until then.
void ImageView::resizeEvent(QResizeEvent *event)
{
    ViewMixin<QWidget>::resizeEvent(event);
    // Compares bounds rather than sizes, so a resize that leaves the decode bound unchanged starts
    // no new load.
    if (m_url.isValid() && decodeBound() != m_bound)
        requestPicture(Image(), false);
}

void ImageView::paintContent(QPaintEvent *)
{
    if (m_image.isNull())
        return;
    QPainter painter(this);
    painter.setRenderHint(QPainter::SmoothPixmapTransform);
    if (m_capInsets.isZero())
        m_image.paint(painter, imageRect());
    else
        paintWithCaps(painter, layerBounds());
}

void ImageView::setContentMode(ContentMode mode)
{
    m_contentMode = mode;
    update();
}

QRectF ImageView::imageRect() const
{
    if (m_image.isNull())
        return {};
    const QRectF bounds = layerBounds();
    const QSizeF natural = m_image.size();
    if (m_contentMode == ContentMode::ScaleToFill || natural.isEmpty())
        return bounds;
    // For a 40x20 image in 100x100 bounds, fit gives 100x50 and fill 200x100, which starts at x =
    // -50 once centred; Center keeps 40x20 at (30, 40).
    QSizeF size = natural;
    if (m_contentMode == ContentMode::ScaleAspectFit)
        size = natural.scaled(bounds.size(), Qt::KeepAspectRatio);
    else if (m_contentMode == ContentMode::ScaleAspectFill)
        size = natural.scaled(bounds.size(), Qt::KeepAspectRatioByExpanding);
    QRectF rect(QPointF(0, 0), size);
    rect.moveCenter(bounds.center());
    return rect;
}

void ImageView::setCapInsets(const EdgeInsets &capInsets)
{
    m_capInsets = capInsets;
    m_capsRaster = QImage();
    update();
}

void ImageView::setCapScale(double scale)
{
    if (m_capScale == scale)
        return;
    // The scale affects only the target side of the caps, so the raster stays valid and a repaint
    // is enough.
    m_capScale = scale;
    update();
}

void ImageView::paintWithCaps(QPainter &painter, const QRectF &target)
{
    const QSizeF natural = m_image.size();
    if (natural.isEmpty())
        return;
    const qreal ratio = devicePixelRatioF();
    // Made on first use and again when the view moves to a screen with another pixel ratio;
    // display() empties it when the image changes.
    if (m_capsRaster.isNull() || m_capsRaster.devicePixelRatio() != ratio) {
        m_capsRaster = QImage((natural * ratio).toSize(), QImage::Format_ARGB32_Premultiplied);
        m_capsRaster.setDevicePixelRatio(ratio);
        m_capsRaster.fill(Qt::transparent);
        QPainter raster(&m_capsRaster);
        m_image.paint(raster, QRectF(QPointF(0, 0), natural));
    }
    // Columns and rows of the source (image units) and of the target; caps wider than the
    // target shrink with it.
    const double left = m_capInsets.left, right = m_capInsets.right;
    const double top = m_capInsets.top, bottom = m_capInsets.bottom;
    const double sx[] = {0, left, natural.width() - right, natural.width()};
    const double sy[] = {0, top, natural.height() - bottom, natural.height()};
    // With caps of 10 and 10, scale 2 and a target 30 wide, the factor is min(2, 30 / 20) = 1.5:
    // each cap takes 15 and the middle vanishes. The floor of 1.0 avoids dividing by zero when an
    // axis has no caps.
    const double fx = qMin(m_capScale, target.width() / qMax(1.0, left + right));
    const double fy = qMin(m_capScale, target.height() / qMax(1.0, top + bottom));
    const double tx[] = {target.left(), target.left() + left * fx, target.right() - right * fx, target.right()};
    const double ty[] = {target.top(), target.top() + top * fy, target.bottom() - bottom * fy, target.bottom()};
    for (int row = 0; row < 3; ++row) {
        for (int column = 0; column < 3; ++column) {
            // drawImage() takes its source rectangle in the raster's pixels, so image units are
            // multiplied by the ratio; the target stays in view units.
            const QRectF from(sx[column] * ratio, sy[row] * ratio, (sx[column + 1] - sx[column]) * ratio,
                              (sy[row + 1] - sy[row]) * ratio);
            const QRectF to(tx[column], ty[row], tx[column + 1] - tx[column], ty[row + 1] - ty[row]);
            // Skips cells with nothing to draw: a side without a cap, or a middle squeezed out by
            // the caps.
            if (from.width() > 0 && from.height() > 0 && to.width() > 0 && to.height() > 0)
                painter.drawImage(to, m_capsRaster, from);
        }
    }
}

void ImageView::mousePressEvent(QMouseEvent *event)
{
    // Other buttons are swallowed as well but do not arm a tap.
    m_pressed = event->button() == Qt::LeftButton;
    event->accept();
}

// Only a touch that began here and ends inside the bounds is a tap.
void ImageView::mouseReleaseEvent(QMouseEvent *event)
{
    event->accept();
    const bool tap = m_pressed && event->button() == Qt::LeftButton && boundsContain(event->position());
    // Reset before any handler runs, because the view may not exist afterwards.
    m_pressed = false;
    if (!tap)
        return;
    // Copied because a handler of tapped() or the action itself may replace m_tapAction or destroy
    // the view, and the function must outlive its own call.
    const std::function<void()> action = m_tapAction;
    QPointer<ImageView> self(this);
    emit tapped();
    if (self && action)
        action();
}
