/*
 * Keeps a widget's geometry, mask, graphics effect and painting in step with a layer's exact
 * frame, transform and styling. The geometry setters first take in what was done to the widget
 * directly, then change the exact frame or the transform, and applyGeometry() pushes the result to
 * the widget, its mask and its effect. Changes made on the widget itself arrive through
 * layerGeometryChanged() and travel the other way. Painting goes through paintLayer(), which uses
 * an image in between for a turned or kept view. m_appliedGeometry links both directions: a widget
 * geometry that differs from it counts as an outside change.
 */
#include "ViewLayer.h"

#include <QCoreApplication>
#include <QPaintEvent>
#include <QPainter>
#include <QRegion>
#include <QWidget>
#include <cmath>

ViewLayer::ViewLayer(QWidget *view)
    : m_view(view)
    , m_exactFrame(view->geometry())
    , m_appliedGeometry(view->geometry())
{
}

ViewLayer::~ViewLayer() = default;

// A rect from 10.4 to 30.7 becomes 10 to 31, so 21 wide although its exact width is 20.3; a
// neighbour starting at 30.7 starts at 31, without gap or overlap.
QRect ViewLayer::snapped(const QRectF &r)
{
    const int left = int(std::lround(r.left()));
    const int top = int(std::lround(r.top()));
    return QRect(left, top, int(std::lround(r.right())) - left, int(std::lround(r.bottom())) - top);
}

int ViewLayer::maskChangedEvent()
{
    // Registered once per process, on first use, so senders and receivers compare against the same
    // number.
    static const int type = QEvent::registerEventType();
    return type;
}

ViewLayer *ViewLayer::of(QWidget *widget)
{
    return dynamic_cast<ViewLayer *>(widget);
}

void ViewLayer::setUserInteractionEnabled(bool enabled)
{
    m_interaction = enabled;
    updateMouseTransparency();
}

void ViewLayer::setAlpha(double alpha)
{
    alpha = qBound(0.0, alpha, 1.0);
    if (alpha == m_alpha)
        return;
    m_alpha = alpha;
    updateEffect();
    updateMouseTransparency();
}

void ViewLayer::setBackgroundColor(const QColor &color)
{
    m_background = color;
    setNeedsDisplay();
}

void ViewLayer::setShouldRasterize(bool rasterize)
{
    // Dropped in both directions: switching off frees the images, switching on starts with none.
    m_rasterize = rasterize;
    m_kept.clear();
}

void ViewLayer::setRasterizedState(int state)
{
    if (state == m_state)
        return;
    // The kept images stay, unlike in setNeedsDisplay(): paintLayer() looks up the one for the new
    // state.
    m_state = state;
    m_view->update();
}

void ViewLayer::setNeedsDisplay()
{
    m_kept.clear();
    m_view->update();
}

bool ViewLayer::paintsThroughTransform() const
{
    // True for scaling, rotation, shear and projection; identity and pure translation are handled
    // by moving the widget.
    return m_transform.type() > QTransform::TxTranslate;
}

// Someone moved or resized the widget itself: that is the view's new frame.
void ViewLayer::adoptWidgetGeometry() const
{
    // Const because the getters call it too; the two fields it writes are mutable.
    const QRect g = m_view->geometry();
    if (g == m_appliedGeometry)
        return;
    m_appliedGeometry = g;
    const QPointF shift(m_transform.dx(), m_transform.dy());
    // The widget sits at the exact frame plus the translation, so the translation is taken off
    // again: moved to x = 25 with a shift of 5, the exact frame starts at 20. A turned widget's
    // rectangle is only a bounding box and says nothing reliable about the bounds' size, so just
    // its centre is followed.
    if (!paintsThroughTransform()) {
        m_exactFrame = QRectF(g).translated(-shift);
    } else {
        QRectF frame = m_exactFrame;
        frame.moveCenter(QRectF(g).center() - shift);
        m_exactFrame = frame;
    }
}

QRectF ViewLayer::frame() const
{
    adoptWidgetGeometry();
    if (m_transform.isIdentity())
        return m_exactFrame;
    // The transform works about the origin, so the centre is moved there and back. Bounds of 100
    // by 50 at (0, 0), turned by 90 degrees, give a box of 50 by 100 at (25, -25).
    const QPointF c = m_exactFrame.center();
    const QTransform about = QTransform::fromTranslate(-c.x(), -c.y()) * m_transform * QTransform::fromTranslate(c.x(), c.y());
    return about.mapRect(m_exactFrame);
}

void ViewLayer::setFrame(const QRectF &frame)
{
    adoptWidgetGeometry();
    QRectF exact(QPointF(0, 0), frame.size());
    // Taking the translation off here makes frame() return the same rectangle under a pure
    // translation. Under a scale of 2, a frame set to 100 by 50 reads back as 200 by 100, since
    // the given size is that of the untransformed bounds.
    exact.moveCenter(frame.center() - QPointF(m_transform.dx(), m_transform.dy()));
    m_exactFrame = exact;
    applyGeometry();
}

QPointF ViewLayer::center() const
{
    adoptWidgetGeometry();
    return m_exactFrame.center();
}

void ViewLayer::setCenter(const QPointF &center)
{
    adoptWidgetGeometry();
    m_exactFrame.moveCenter(center);
    applyGeometry();
}

QSizeF ViewLayer::boundsSize() const
{
    adoptWidgetGeometry();
    return m_exactFrame.size();
}

void ViewLayer::setBoundsSize(const QSizeF &size)
{
    adoptWidgetGeometry();
    const QPointF c = m_exactFrame.center();
    m_exactFrame.setSize(size);
    // setSize() holds the top left corner, so the centre has to be put back.
    m_exactFrame.moveCenter(c);
    applyGeometry();
}

void ViewLayer::setTransform(const QTransform &transform)
{
    // Must come before the new transform is stored: an outside move is converted with the
    // translation that was in force when it happened.
    adoptWidgetGeometry();
    if (transform == m_transform)
        return;
    m_transform = transform;
    applyGeometry();
    // Needed besides applyGeometry(): a half turn leaves the widget's rectangle as it was, so
    // nothing else would ask for a repaint.
    setNeedsDisplay();
}

QRectF ViewLayer::layerBounds() const
{
    if (paintsThroughTransform())
        return QRectF(QPointF(0, 0), boundsSize());
    return QRectF(m_view->rect());
}

QPointF ViewLayer::mapToBounds(const QPointF &point) const
{
    if (!paintsThroughTransform())
        return point;
    return paintTransform().inverted().map(point);
}

QPointF ViewLayer::mapFromBounds(const QPointF &point) const
{
    if (!paintsThroughTransform())
        return point;
    return paintTransform().map(point);
}

bool ViewLayer::boundsContain(const QPointF &point) const
{
    const QPointF inBounds = mapToBounds(point);
    return layerBounds().contains(inBounds) && (m_touchShape.isEmpty() || m_touchShape.contains(inBounds));
}

void ViewLayer::setTouchShape(const QPainterPath &shape)
{
    m_touchShape = shape;
    updateMask();
}

void ViewLayer::setCornerRadius(double radius, int corners)
{
    m_cornerRadius = qMax(0.0, radius);
    m_corners = corners & AllCorners;
    updateEffect();
    setNeedsDisplay();
}

void ViewLayer::setClipsToBounds(bool clips)
{
    m_clips = clips;
    updateEffect();
    setNeedsDisplay();
}

void ViewLayer::setBorder(double width, const QColor &color)
{
    m_borderWidth = qMax(0.0, width);
    m_borderColor = color;
    setNeedsDisplay();
}

void ViewLayer::setShadow(const LayerShadow &shadow)
{
    m_shadow = shadow;
    updateEffect();
}

QPainterPath ViewLayer::boundsPath() const
{
    return roundedPath(QRectF(QPointF(0, 0), boundsSize()), m_cornerRadius);
}

QPainterPath ViewLayer::roundedPath(const QRectF &rect, double radius) const
{
    // Limited to half the shorter side so that opposite arcs cannot overlap: a radius of 30 on 100
    // by 40 becomes 20. The outline runs clockwise from the top edge, which is why the arcs sweep
    // by -90, and a corner that is not selected stays square.
    const double r = qBound(0.0, radius, qMin(rect.width(), rect.height()) / 2);
    const auto at = [&](Corner corner) { return (m_corners & corner) ? r : 0.0; };
    const double tl = at(TopLeft), tr = at(TopRight), bl = at(BottomLeft), br = at(BottomRight);
    QPainterPath path;
    path.moveTo(rect.left() + tl, rect.top());
    path.lineTo(rect.right() - tr, rect.top());
    if (tr > 0)
        path.arcTo(QRectF(rect.right() - 2 * tr, rect.top(), 2 * tr, 2 * tr), 90, -90);
    path.lineTo(rect.right(), rect.bottom() - br);
    if (br > 0)
        path.arcTo(QRectF(rect.right() - 2 * br, rect.bottom() - 2 * br, 2 * br, 2 * br), 0, -90);
    path.lineTo(rect.left() + bl, rect.bottom());
    if (bl > 0)
        path.arcTo(QRectF(rect.left(), rect.bottom() - 2 * bl, 2 * bl, 2 * bl), 270, -90);
    path.lineTo(rect.left(), rect.top() + tl);
    if (tl > 0)
        path.arcTo(QRectF(rect.left(), rect.top(), 2 * tl, 2 * tl), 180, -90);
    path.closeSubpath();
    return path;
}

// Maps bounds coordinates to the widget's: about the centre, through the transform.
QTransform ViewLayer::paintTransform() const
{
    const QSizeF size = m_exactFrame.size();
    // The centre relative to the widget's top left, fractions included. For the 100 by 50 bounds
    // turned by 90 degrees, (50, 25) less (25, -25) is (25, 50), the middle of the 50 by 100
    // widget. It depends on m_appliedGeometry being current.
    const QPointF c = m_exactFrame.center() - QPointF(m_appliedGeometry.topLeft());
    return QTransform::fromTranslate(-size.width() / 2, -size.height() / 2) * m_transform
           * QTransform::fromTranslate(c.x(), c.y());
}

void ViewLayer::applyGeometry()
{
    // Callers must have called adoptWidgetGeometry() before changing anything; otherwise frame()
    // would do it here and overwrite the new exact frame with the widget's old place. A turned box
    // is rounded outwards so that its edges are not cut off.
    const QRectF box = frame();
    const QRect g = paintsThroughTransform() ? box.toAlignedRect() : snapped(box);
    // The mask first: whoever watches the move sees the new shape with it.
    m_appliedGeometry = g;
    m_kept.clear();
    updateMask();
    if (m_view->geometry() != g) {
        // setGeometry() can deliver move and resize events at once; the flag keeps
        // layerGeometryChanged() from treating them as an outside change.
        m_applying = true;
        m_view->setGeometry(g);
        m_applying = false;
    }
    // A frame equal to Qt's default child geometry (0, 0, 100, 30) changes nothing above, and
    // the widget would then be sized to its contents when first shown.
    m_view->setAttribute(Qt::WA_Resized);
    m_view->setAttribute(Qt::WA_Moved);
    // After the widget has its new size: the clip is measured from the bounds, and reading
    // them before would take back the old geometry.
    updateEffect();
    layerBoundsChanged();
}

void ViewLayer::layerGeometryChanged()
{
    if (m_applying || m_view->geometry() == m_appliedGeometry)
        return;
    adoptWidgetGeometry();
    // Only the centre was adopted, so the widget may now have a size that does not match the
    // turned bounds; applying again restores the bounding box around the new centre.
    if (paintsThroughTransform()) {
        applyGeometry();
        return;
    }
    if (!m_touchShape.isEmpty())
        updateMask();
    updateEffect();
}

// A turned view, or one with a touch shape, is hit-tested through the widget's mask, which
// Qt's child lookup respects.
void ViewLayer::updateMask()
{
    const bool turned = paintsThroughTransform();
    if (!turned && m_touchShape.isEmpty()) {
        // A mask that was set on the widget by someone else is left alone.
        if (m_ownsMask) {
            m_view->clearMask();
            m_ownsMask = false;
            notifyMaskChanged();
        }
        return;
    }
    QPainterPath shape;
    // Read from m_exactFrame, not boundsSize(): applyGeometry() calls this before the widget has
    // moved, and adopting then would undo the change. The touch shape is cut to the bounds before
    // the transform because both are in bounds coordinates.
    shape.addRect(QRectF(QPointF(0, 0), m_exactFrame.size()));
    if (!m_touchShape.isEmpty())
        shape = shape.intersected(m_touchShape);
    if (turned)
        shape = paintTransform().map(shape);
    const QRegion region(shape.toFillPolygon().toPolygon());
    // An unchanged region sends no event, so the parent hears of real changes only.
    if (m_ownsMask && m_view->mask() == region)
        return;
    m_view->setMask(region);
    m_ownsMask = true;
    notifyMaskChanged();
}

void ViewLayer::notifyMaskChanged()
{
    if (QWidget *parent = m_view->parentWidget()) {
        QEvent event{QEvent::Type(maskChangedEvent())};
        // Delivered synchronously, so an event on the stack is enough and the parent has handled
        // it on return.
        QCoreApplication::sendEvent(parent, &event);
    }
}

// Rounded clipping cuts the subviews too: Qt clips a child to its parent's rectangle only,
// so the cut is made on the group as it is drawn. Touches still reach subviews in the cut
// corners, as on the platform.
void ViewLayer::updateEffect()
{
    const bool rounded = m_clips && m_cornerRadius > 0;
    if (m_alpha >= 1 && !m_shadow.isVisible() && !rounded) {
        // The widget owns the effect and deletes it here, which clears the QPointer; the next call
        // that needs an effect makes a new one.
        if (m_effect)
            m_view->setGraphicsEffect(nullptr);
        return;
    }
    if (!m_effect) {
        m_effect = new LayerEffect;
        m_view->setGraphicsEffect(m_effect);
    }
    m_effect->setOpacity(m_alpha);
    m_effect->setShadow(m_shadow);
    QPainterPath clip;
    // The effect works in widget coordinates, so a turned view's outline goes through the
    // transform first.
    if (rounded)
        clip = paintsThroughTransform() ? paintTransform().map(boundsPath()) : boundsPath();
    m_effect->setClipPath(clip);
}

void ViewLayer::updateMouseTransparency()
{
    // Set from both conditions together, so restoring the alpha does not switch touches back on
    // for a view whose interaction is disabled.
    m_view->setAttribute(Qt::WA_TransparentForMouseEvents, !m_interaction || m_alpha < 0.01);
}

void ViewLayer::paintBackground(QPainter &painter, const QRectF &bounds) const
{
    if (m_background.alpha() == 0)
        return;
    if (m_cornerRadius <= 0) {
        painter.fillRect(bounds, m_background);
        return;
    }
    painter.setRenderHint(QPainter::Antialiasing);
    painter.fillPath(roundedPath(bounds, m_cornerRadius), m_background);
}

void ViewLayer::paintBorder(QPainter &painter, const QRectF &bounds) const
{
    if (m_borderWidth <= 0 || m_borderColor.alpha() == 0)
        return;
    const double half = m_borderWidth / 2;
    painter.setRenderHint(QPainter::Antialiasing);
    painter.setPen(QPen(m_borderColor, m_borderWidth));
    painter.setBrush(Qt::NoBrush);
    // A pen is centred on its path, so the path is moved in by half the width to keep the stroke
    // inside the bounds. Width 2 and radius 10 give an inset of 1 and a radius of 9, whose outer
    // edge has the radius of 10 again.
    painter.drawPath(roundedPath(bounds.adjusted(half, half, -half, -half), qMax(0.0, m_cornerRadius - half)));
}

void ViewLayer::paintLayer(QPaintEvent *event, const std::function<void(QPaintEvent *)> &paintContent)
{
    const bool turned = paintsThroughTransform();
    const qreal ratio = m_view->devicePixelRatioF();
    const QSize keptSize = (QSizeF(m_view->size()) * ratio).toSize().expandedTo(QSize(1, 1));
    QPainter painter;
    if (m_rasterize) {
        const QImage kept = m_kept.value(m_state);
        // Resizes and moves to a screen with another pixel ratio are caught here, by comparing the
        // image with what the widget needs now.
        if (!kept.isNull() && kept.devicePixelRatio() == ratio && kept.size() == keptSize) {
            painter.begin(m_view);
            if (showKept(painter, kept))
                return;
            // Ended before going on, because the content may open its own painter on the widget
            // and only one can be active there at a time.
            painter.end();
        }
    }
    if (!turned) {
        if (m_rasterize) {
            const QImage made = boundsImage(ratio, QRectF(m_view->rect()), paintContent);
            m_kept.insert(m_state, made);
            painter.begin(m_view);
            if (showKept(painter, made))
                return;
            painter.end();
        }
        if (m_background.alpha() > 0) {
            painter.begin(m_view);
            paintBackground(painter, QRectF(m_view->rect()));
            painter.end();
        }
        paintContent(event);
        if (m_borderWidth > 0) {
            painter.begin(m_view);
            paintBorder(painter, QRectF(m_view->rect()));
        }
        return;
    }
    // A rotated or scaled leaf: its content is drawn at bounds size, then through the transform.
    const QImage content = boundsImage(ratio, QRectF(QPointF(0, 0), m_exactFrame.size()), paintContent);
    if (m_rasterize) {
        QImage made(keptSize, QImage::Format_ARGB32_Premultiplied);
        made.setDevicePixelRatio(ratio);
        made.fill(Qt::transparent);
        QPainter onMade(&made);
        drawTurned(onMade, content);
        onMade.end();
        m_kept.insert(m_state, made);
        painter.begin(m_view);
        if (showKept(painter, made))
            return;
    } else {
        // The content is already in an image, so this painter can stay open for drawTurned(), also
        // when showKept() has just refused.
        painter.begin(m_view);
    }
    drawTurned(painter, content);
}

// Background, content and border in bounds. The content's painter is sent to the image,
// also while the view is drawn into another view's painter.
QImage ViewLayer::boundsImage(qreal ratio, const QRectF &bounds, const std::function<void(QPaintEvent *)> &paintContent)
{
    QImage image((bounds.size() * ratio).toSize().expandedTo(QSize(1, 1)), QImage::Format_ARGB32_Premultiplied);
    image.setDevicePixelRatio(ratio);
    image.fill(Qt::transparent);
    {
        // The scope ends this painter before the content opens one on the same image; the border's
        // painter follows once the content is done.
        QPainter painter(&image);
        paintBackground(painter, bounds);
    }
    m_redirect = &image;
    QPaintEvent contentEvent(bounds.toAlignedRect());
    paintContent(&contentEvent);
    // The pointer refers to a local image and must not outlive this call.
    m_redirect = nullptr;
    {
        QPainter painter(&image);
        paintBorder(painter, bounds);
    }
    return image;
}

void ViewLayer::drawTurned(QPainter &painter, const QImage &content) const
{
    const QRectF bounds(QPointF(0, 0), m_exactFrame.size());
    painter.setRenderHints(QPainter::Antialiasing | QPainter::SmoothPixmapTransform);
    // Combined with the painter's present transform, so a view rendered inside another's painter
    // stays in place. The clip comes after it because boundsPath() is in bounds coordinates.
    painter.setTransform(paintTransform(), true);
    if (m_clips && m_cornerRadius > 0)
        painter.setClipPath(boundsPath(), Qt::IntersectClip);
    painter.drawImage(bounds, content);
}

// The kept appearance is copied pixel for pixel, so only where the painter's pixels line up
// with it; elsewhere (a scaled painter, a half-pixel offset) the view is drawn afresh.
bool ViewLayer::showKept(QPainter &painter, const QImage &kept) const
{
    const QTransform device = painter.deviceTransform();
    const qreal ratio = kept.devicePixelRatio();
    const auto whole = [](qreal v) { return qAbs(v - std::round(v)) < 1e-6; };
    // The device transform includes the pixel ratio: at ratio 2 an unscaled painter has m11 = 2,
    // and an offset of 10.5 device pixels is refused. Refusal comes before anything is drawn, so
    // the caller can paint normally.
    if (device.type() > QTransform::TxScale || !qFuzzyCompare(device.m11(), ratio)
        || !qFuzzyCompare(device.m22(), ratio) || !whole(device.dx()) || !whole(device.dy()))
        return false;
    // In bands: a copy clipped to a turned view's shape goes row by row, and Qt's raster engine
    // hands a fill of more than a few dozen rows to its thread pool, whose wake-ups cost more
    // than the copy itself.
    constexpr int BandRows = 64;
    // Bands are counted in device pixels but placed in logical units: at ratio 2, 150 rows make
    // bands of 64, 64 and 22 at y = 0, 32 and 64.
    for (int top = 0; top < kept.height(); top += BandRows) {
        const QRect band(0, top, kept.width(), qMin(BandRows, kept.height() - top));
        painter.drawImage(QPointF(0, top / ratio), kept, band);
    }
    return true;
}
