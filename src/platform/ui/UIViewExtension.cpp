/*
 * Reads and changes single parts of a view's frame, and styles or pictures the view. Each setter
 * runs through changeFrame, which reads the whole frame, alters one part and writes it back, so
 * frameOf and setFrameOf alone decide between a kit view's layer and a plain widget's geometry.
 * The styling helpers reach for the same layer and do nothing without one.
 */
#include "UIViewExtension.h"

#include "Label.h"
#include "ViewLayer.h"

#include <QPainter>
#include <QRectF>
#include <QWidget>
#include <QtMath>

namespace UIViewExtension {

namespace {
QRectF frameOf(const QWidget *view)
{
    // The cast only satisfies ViewLayer::of; nothing is changed through it.
    if (const ViewLayer *layer = ViewLayer::of(const_cast<QWidget *>(view)))
        return layer->frame();
    return QRectF(view->geometry());
}

void setFrameOf(QWidget *view, QRectF frame)
{
    // A negative width or height becomes 0, so a width of -5 gives an empty frame.
    frame.setSize(frame.size().expandedTo(QSizeF(0, 0)));
    ViewLayer *layer = ViewLayer::of(view);
    if (!layer) {
        // Widget geometry is in whole pixels, so a fraction written here does not read back.
        view->setGeometry(ViewLayer::snapped(frame));
        return;
    }
    // A move keeps the bounds, so a turned view is not stretched to its bounding box.
    const QRectF current = layer->frame();
    // At an unchanged size, going from x 10 to x 30 moves the layer's centre by 20; only a new
    // size goes through setFrame.
    if (frame.size() == current.size())
        layer->setCenter(layer->center() + (frame.center() - current.center()));
    else
        layer->setFrame(frame);
}

template <typename Change>
void changeFrame(QWidget *view, Change change)
{
    QRectF frame = frameOf(view);
    change(frame);
    setFrameOf(view, frame);
}
} // namespace

double x(const QWidget *view) { return frameOf(view).x(); }
// moveLeft keeps the width, where QRectF::setLeft would hold the right edge and stretch the frame.
void setX(QWidget *view, double x) { changeFrame(view, [x](QRectF &f) { f.moveLeft(x); }); }
double y(const QWidget *view) { return frameOf(view).y(); }
void setY(QWidget *view, double y) { changeFrame(view, [y](QRectF &f) { f.moveTop(y); }); }
double left(const QWidget *view) { return x(view); }
void setLeft(QWidget *view, double left) { setX(view, left); }
double top(const QWidget *view) { return y(view); }
void setTop(QWidget *view, double top) { setY(view, top); }
double width(const QWidget *view) { return frameOf(view).width(); }
// The left edge stays and the right one moves.
void setWidth(QWidget *view, double width) { changeFrame(view, [width](QRectF &f) { f.setWidth(width); }); }
double height(const QWidget *view) { return frameOf(view).height(); }
void setHeight(QWidget *view, double height) { changeFrame(view, [height](QRectF &f) { f.setHeight(height); }); }
QSizeF size(const QWidget *view) { return frameOf(view).size(); }
void setSize(QWidget *view, const QSizeF &size) { changeFrame(view, [size](QRectF &f) { f.setSize(size); }); }
QPointF origin(const QWidget *view) { return frameOf(view).topLeft(); }
void setOrigin(QWidget *view, const QPointF &origin) { changeFrame(view, [origin](QRectF &f) { f.moveTopLeft(origin); }); }
double centerX(const QWidget *view) { return frameOf(view).center().x(); }
void setCenterX(QWidget *view, double centerX)
{
    // A centre of 100 with a width of 40 puts the left edge at 80.
    changeFrame(view, [centerX](QRectF &f) { f.moveLeft(centerX - f.width() / 2); });
}
double centerY(const QWidget *view) { return frameOf(view).center().y(); }
void setCenterY(QWidget *view, double centerY)
{
    changeFrame(view, [centerY](QRectF &f) { f.moveTop(centerY - f.height() / 2); });
}
double right(const QWidget *view) { return x(view) + width(view); }
// A right edge of 200 with a width of 50 gives x 150, so set the width first when changing both.
void setRight(QWidget *view, double right) { changeFrame(view, [right](QRectF &f) { f.moveLeft(right - f.width()); }); }
double bottom(const QWidget *view) { return y(view) + height(view); }
void setBottom(QWidget *view, double bottom)
{
    changeFrame(view, [bottom](QRectF &f) { f.moveTop(bottom - f.height()); });
}

QPointF sharpCenter(const QWidget *view) { return frameOf(view).center(); }

void setFramePreservingHeight(QWidget *view, const QRectF &rect)
{
    changeFrame(view, [rect](QRectF &f) { f = QRectF(rect.topLeft(), QSizeF(rect.width(), f.height())); });
}

QImage imageForViewWithScale(QWidget *view, double scale)
{
    const double ratio = scale > 0 ? scale : view->devicePixelRatioF();
    const QSizeF size = frameOf(view).size();
    // Rounded up so that no part of a point is lost: 10.2 points at scale 2 need 21 pixels.
    QImage picture(QSize(qCeil(size.width() * ratio), qCeil(size.height() * ratio)), QImage::Format_RGB32);
    // An empty frame gives a null image, which cannot be painted on.
    if (picture.isNull())
        return picture;
    // With the ratio set, the painter works in points while the image keeps its full pixels.
    picture.setDevicePixelRatio(ratio);
    picture.fill(Qt::black);
    QPainter painter(&picture);
    // DrawChildren without DrawWindowBackground keeps the window's background colour out, so the
    // black fill shows through.
    view->render(&painter, QPoint(), QRegion(), QWidget::DrawChildren);
    painter.end();
    return picture;
}

void setLayerBorderWidth(QWidget *view, double width, const QColor &color)
{
    if (ViewLayer *layer = ViewLayer::of(view))
        layer->setBorder(width, color);
}

void setLayerCornerRadius(QWidget *view, double radius)
{
    setCornerRadius(view, radius, ViewLayer::AllCorners);
}

void setCornerRadius(QWidget *view, double radius, int corners)
{
    if (ViewLayer *layer = ViewLayer::of(view)) {
        layer->setCornerRadius(radius, corners);
        // Clipping cuts off what lies outside the bounds, while the shadow helpers turn it off, so
        // whichever is called last decides.
        layer->setClipsToBounds(true);
    }
}

void setShadowWithCornerRadius(QWidget *view, double cornerRadius, double shadowRadius, const QPointF &offset)
{
    if (ViewLayer *layer = ViewLayer::of(view)) {
        layer->setCornerRadius(cornerRadius);
        layer->setClipsToBounds(false);
        layer->setShadow(LayerShadow{QColor(230, 230, 230), 0.9, shadowRadius, offset});
    }
}

void setShadowWithRadius(QWidget *view, double cornerRadius)
{
    setShadowWithCornerRadius(view, cornerRadius, 3, QPointF(0, 0));
}

void setShadow(QWidget *view)
{
    setShadowWithCornerRadius(view, 5, 3, QPointF(0, 0));
}

} // namespace UIViewExtension

namespace UIViewLabelHeight {

double getLabelHeightByWidth(double width, const QString &title, const QFont &font)
{
    Label label;
    label.setFont(font);
    label.setNumberOfLines(0);
    label.setText(title);
    // The width must be set before sizeToFit, which wraps the text to it; 0 lines means no limit
    // on their number.
    UIViewExtension::setWidth(&label, width);
    label.sizeToFit();
    return UIViewExtension::height(&label);
}

} // namespace UIViewLabelHeight
