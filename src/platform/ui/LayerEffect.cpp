/*
 * Paints a widget as one group at an opacity, cut to a shape and over a shadow. The setters store
 * a value and ask for a repaint; the next draw() takes the source as a pixmap, applies the cut,
 * then paints shadow and content in that order. The shadow image is kept with the key of the
 * pixmap it was made from, and a change of shadow or shape resets that key to 0.
 */
#include "LayerEffect.h"

#include "Image.h"

#include <QPainter>
#include <QPixmap>
#include <cmath>

LayerEffect::LayerEffect(QObject *parent)
    : QGraphicsEffect(parent)
{
}

void LayerEffect::setOpacity(double opacity)
{
    opacity = qBound(0.0, opacity, 1.0);
    if (qFuzzyCompare(opacity, m_opacity))
        return;
    m_opacity = opacity;
    update();
}

void LayerEffect::setShadow(const LayerShadow &shadow)
{
    if (shadow == m_shadow)
        return;
    m_shadow = shadow;
    m_shadowSourceKey = 0;
    // Qt caches the area an effect covers, so it must be told when boundingRectFor() would answer
    // differently.
    updateBoundingRect();
    update();
}

void LayerEffect::setClipPath(const QPainterPath &path)
{
    if (path == m_clip)
        return;
    m_clip = path;
    m_shadowSourceKey = 0;
    update();
}

QRectF LayerEffect::boundingRectFor(const QRectF &rect) const
{
    if (!m_shadow.isVisible())
        return rect;
    // Radius 3 and offset (0, -3) on a 100 by 50 rect at the origin: the spread is 6, so the area
    // runs from (-6, -9) to (106, 53).
    const double spread = 2 * m_shadow.radius;
    return rect.united(rect.translated(m_shadow.offset).adjusted(-spread, -spread, spread, spread));
}

void LayerEffect::draw(QPainter *painter)
{
    if (m_opacity <= 0)
        return;
    if (m_opacity >= 1 && !m_shadow.isVisible() && m_clip.isEmpty()) {
        drawSource(painter);
        return;
    }
    const QTransform toDevice = painter->worldTransform();
    QPoint offset;
    // Padding leaves transparent room around the source; without it the blur would stop hard at
    // the source's edges.
    QPixmap pixmap = sourcePixmap(Qt::DeviceCoordinates, &offset,
                                  m_shadow.isVisible() ? PadToEffectiveBoundingRect : NoPad);
    if (pixmap.isNull())
        return;
    if (!m_clip.isEmpty()) {
        // Keeps only what lies inside the shape, subviews included, with soft edges.
        QImage cut = pixmap.toImage().convertToFormat(QImage::Format_ARGB32_Premultiplied);
        // At ratio 1 painter units are image pixels, as in the shape image; the real ratio is put
        // back after the cut.
        cut.setDevicePixelRatio(1);
        QImage shape(cut.size(), QImage::Format_ARGB32_Premultiplied);
        shape.fill(Qt::transparent);
        QPainter s(&shape);
        s.setRenderHint(QPainter::Antialiasing);
        s.fillPath(toDevice.map(m_clip).translated(-offset), Qt::black);
        s.end();
        QPainter p(&cut);
        // Multiplies each pixel by the shape's alpha, so an edge pixel half covered keeps half its
        // opacity.
        p.setCompositionMode(QPainter::CompositionMode_DestinationIn);
        p.drawImage(0, 0, shape);
        p.end();
        cut.setDevicePixelRatio(pixmap.devicePixelRatio());
        pixmap = QPixmap::fromImage(cut);
    }
    painter->save();
    // Pixmap and offset are already in device coordinates; the old transform would move them
    // twice.
    painter->setWorldTransform(QTransform());
    painter->setOpacity(painter->opacity() * m_opacity);
    if (m_shadow.isVisible()) {
        const QPointF shift = m_shadow.offset * pixmap.devicePixelRatio();
        painter->drawImage(QPointF(offset) + shift, shadowImage(pixmap));
    }
    painter->drawPixmap(offset, pixmap);
    painter->restore();
}

// The source's alpha in the shadow colour, blurred by shrinking and growing it back; kept
// until the source or the shadow changes.
const QImage &LayerEffect::shadowImage(const QPixmap &source)
{
    if (m_shadowSourceKey == source.cacheKey() && !m_shadowImage.isNull())
        return m_shadowImage;
    QImage image(source.size(), QImage::Format_ARGB32_Premultiplied);
    image.fill(Qt::transparent);
    {
        QPainter p(&image);
        p.drawPixmap(0, 0, source);
        // Replaces the colour and keeps the source's alpha.
        p.setCompositionMode(QPainter::CompositionMode_SourceIn);
        QColor color = m_shadow.color;
        color.setAlphaF(color.alphaF() * qBound(0.0, m_shadow.opacity, 1.0));
        p.fillRect(image.rect(), color);
    }
    image = Image::blurred(image, m_shadow.radius * source.devicePixelRatio() / 2);
    image.setDevicePixelRatio(source.devicePixelRatio());
    m_shadowImage = image;
    m_shadowSourceKey = source.cacheKey();
    return m_shadowImage;
}
