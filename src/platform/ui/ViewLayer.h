#pragma once

#include "LayerEffect.h"

#include <QColor>
#include <QHash>
#include <QImage>
#include <QPainterPath>
#include <QPointer>
#include <QRectF>
#include <QTransform>
#include <functional>

class QPaintDevice;
class QPaintEvent;
class QPainter;
class QPoint;
class QWidget;

// What every view of the kit carries besides its own content (ViewMixin adds it to a
// widget class): touch switch, alpha, background colour, a transform about the centre,
// and the layer's corner radius, clipping, border and shadow.
//
// Geometry: the frame is the bounding box of the bounds turned by the transform about the
// centre. A translation moves the widget with its subviews; a rotation or scale is painted
// (content drawn at bounds size, then through the transform) and hit-tested through the
// inverse, so a rotated view is a leaf: Qt cannot turn child widgets. Taps outside the
// turned shape fall through to whatever lies beneath.
class ViewLayer
{
public:
    enum Corner { TopLeft = 1, TopRight = 2, BottomLeft = 4, BottomRight = 8, AllCorners = 15 };

    explicit ViewLayer(QWidget *view);
    virtual ~ViewLayer();
    ViewLayer(const ViewLayer &) = delete;
    ViewLayer &operator=(const ViewLayer &) = delete;

    // The layer of a kit view, or nullptr for any other widget.
    static ViewLayer *of(QWidget *widget);

    // Off: touches pass through the view and its subviews to what lies beneath.
    void setUserInteractionEnabled(bool enabled);
    bool isUserInteractionEnabled() const { return m_interaction; }

    // Opacity of the view with its subviews, 0 to 1. Below 0.01 the view takes no touches.
    void setAlpha(double alpha);
    double alpha() const { return m_alpha; }

    // Filled under the content, inside the rounded corners.
    virtual void setBackgroundColor(const QColor &color);
    QColor backgroundColor() const { return m_background; }

    // The bounding box of the transformed bounds in the parent's coordinates. Setting it
    // places the untransformed bounds (size and centre) and keeps the transform.
    QRectF frame() const;
    void setFrame(const QRectF &frame);
    QPointF center() const;
    void setCenter(const QPointF &center);
    QSizeF boundsSize() const;
    void setBoundsSize(const QSizeF &size);
    QTransform transform() const { return m_transform; }
    void setTransform(const QTransform &transform);

    // The bounds in the widget's own coordinates: where content is drawn. The widget's
    // rect unless a rotation or scale makes the widget the bounds' bounding box.
    QRectF layerBounds() const;
    // A point of the widget's coordinates in bounds coordinates (through the inverse transform).
    QPointF mapToBounds(const QPointF &point) const;
    // A point of bounds coordinates in the widget's coordinates (through the transform).
    QPointF mapFromBounds(const QPointF &point) const;
    // Whether a point of the widget's coordinates lies on the view's touch shape.
    bool boundsContain(const QPointF &point) const;
    // The part of the bounds that takes touches, in bounds coordinates; the whole bounds when
    // empty. A turned view whose art is not its rectangle (a sector of a wheel) gives its
    // shape, so that turned neighbours whose rectangles overlap each take the presses that
    // fall on their own shape: the widget's mask is this shape through the transform.
    void setTouchShape(const QPainterPath &shape);
    QPainterPath touchShape() const { return m_touchShape; }

    // A view may keep its finished appearance (a turned one with its turn) in device pixels
    // and show that until setNeedsDisplay(): a repaint caused by its neighbours then costs a
    // copy. Only for a view whose content changes all go through setNeedsDisplay(); the
    // layer's own setters (geometry, transform, background, corners, border) drop it too.
    void setShouldRasterize(bool rasterize);
    bool shouldRasterize() const { return m_rasterize; }
    // A kept view whose content goes back and forth between a few states (lit or not) keeps
    // one appearance for each: the caller puts its content in the state, then names it here,
    // and the view shows what it kept for that state, drawn once on first use. Any other
    // change still goes through setNeedsDisplay(), which drops them all.
    void setRasterizedState(int state);
    int rasterizedState() const { return m_state; }
    // The content changed: drop the kept appearances and repaint.
    void setNeedsDisplay();

    // Rounds the given corners of the background, the border and, with clipping, of the
    // content and subviews.
    void setCornerRadius(double radius, int corners = AllCorners);
    double cornerRadius() const { return m_cornerRadius; }
    int maskedCorners() const { return m_corners; }
    void setClipsToBounds(bool clips);
    bool clipsToBounds() const { return m_clips; }
    void setBorder(double width, const QColor &color);
    double borderWidth() const { return m_borderWidth; }
    QColor borderColor() const { return m_borderColor; }
    void setShadow(const LayerShadow &shadow);
    LayerShadow shadow() const { return m_shadow; }

    // The shape of the bounds with the rounded corners, in bounds coordinates.
    QPainterPath boundsPath() const;

    // Rounds edges, not sizes, so neighbours that touch in design units touch on screen.
    static QRect snapped(const QRectF &rect);

    // Sent to the parent widget after the view's mask (its touchable shape) changed.
    static int maskChangedEvent();

protected:
    // For ViewMixin: paints background, content (through paintContent) and border.
    void paintLayer(QPaintEvent *event, const std::function<void(QPaintEvent *)> &paintContent);
    // For ViewMixin: the widget moved or was resized.
    void layerGeometryChanged();
    // Where the content's painter draws while a rotated or scaled view paints, else nullptr.
    QPaintDevice *contentRedirect() const { return m_redirect; }
    // After the geometry changed with a rotation or scale: the content must draw inside
    // layerBounds() rather than the whole widget.
    virtual void layerBoundsChanged() {}

private:
    bool paintsThroughTransform() const;
    void adoptWidgetGeometry() const;
    void applyGeometry();
    void updateMask();
    void notifyMaskChanged();
    void updateEffect();
    void updateMouseTransparency();
    QTransform paintTransform() const;
    QPainterPath roundedPath(const QRectF &rect, double radius) const;
    void paintBackground(QPainter &painter, const QRectF &bounds) const;
    void paintBorder(QPainter &painter, const QRectF &bounds) const;
    QImage boundsImage(qreal ratio, const QRectF &bounds, const std::function<void(QPaintEvent *)> &paintContent);
    void drawTurned(QPainter &painter, const QImage &content) const;
    bool showKept(QPainter &painter, const QImage &kept) const;

    QWidget *m_view;
    bool m_interaction = true;
    double m_alpha = 1;
    QColor m_background = Qt::transparent;
    QTransform m_transform;
    QPainterPath m_touchShape;
    // The untransformed frame at full precision; the widget's geometry is it snapped.
    mutable QRectF m_exactFrame;
    mutable QRect m_appliedGeometry;
    double m_cornerRadius = 0;
    int m_corners = AllCorners;
    bool m_clips = false;
    double m_borderWidth = 0;
    QColor m_borderColor = Qt::black;
    LayerShadow m_shadow;
    QPointer<LayerEffect> m_effect;
    bool m_ownsMask = false;
    bool m_applying = false;
    QPaintDevice *m_redirect = nullptr;
    bool m_rasterize = false;
    // The turned appearance of each state over the widget's rect, at the pixel ratio it was
    // made for.
    QHash<int, QImage> m_kept;
    int m_state = 0;
};
