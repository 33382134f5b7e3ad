#pragma once

#include <QColor>
#include <QImage>
#include <QPointF>
#include <QRectF>
#include <QSizeF>

class QFont;
class QString;
class QWidget;

// Frame accessors of every view, in points. Each reads or writes the view's frame (or
// centre) and leaves the rest of it as it was: a kit view's exact, transformed frame, or
// any other widget's geometry. The channel SDK knows them as
// UIView(Extension), the props SDK as UIView(Frame): one set serves both.
namespace UIViewExtension {

double x(const QWidget *view);
void setX(QWidget *view, double x);
double y(const QWidget *view);
void setY(QWidget *view, double y);
double left(const QWidget *view);
void setLeft(QWidget *view, double left);
double top(const QWidget *view);
void setTop(QWidget *view, double top);
double width(const QWidget *view);
void setWidth(QWidget *view, double width);
double height(const QWidget *view);
void setHeight(QWidget *view, double height);
QSizeF size(const QWidget *view);
void setSize(QWidget *view, const QSizeF &size);
QPointF origin(const QWidget *view);
void setOrigin(QWidget *view, const QPointF &origin);
double centerX(const QWidget *view);
void setCenterX(QWidget *view, double centerX);
double centerY(const QWidget *view);
void setCenterY(QWidget *view, double centerY);
// x + width; the setter moves x so that the view ends at right.
double right(const QWidget *view);
void setRight(QWidget *view, double right);
// y + height; the setter moves y so that the view ends at bottom.
double bottom(const QWidget *view);
void setBottom(QWidget *view, double bottom);
// The frame's centre.
QPointF sharpCenter(const QWidget *view);
// Origin and width from rect; the height stays.
void setFramePreservingHeight(QWidget *view, const QRectF &rect);
// The view with its subviews drawn into an opaque picture of the frame's size at scale pixels
// a point (0 or less: the view's own ratio); what the view leaves clear comes out black.
QImage imageForViewWithScale(QWidget *view, double scale);

// The layer helpers style kit views (ViewLayer) and leave any other widget as it is.
void setLayerBorderWidth(QWidget *view, double width, const QColor &color);
// Rounds all four corners and clips the view to them.
void setLayerCornerRadius(QWidget *view, double radius);
// Rounds only the given corners (ViewLayer::Corner bits, e.g. TopRight | BottomLeft) and
// clips the view to that shape, which follows later size changes.
void setCornerRadius(QWidget *view, double radius, int corners);
// The card shadow: grey 230 at opacity 0.9, blurred by shadowRadius, moved by offset, with
// the given corner radius; the view does not clip.
void setShadowWithCornerRadius(QWidget *view, double cornerRadius, double shadowRadius, const QPointF &offset);
// setShadowWithCornerRadius(view, cornerRadius, 3, (0, 0)).
void setShadowWithRadius(QWidget *view, double cornerRadius);
// setShadowWithCornerRadius(view, 5, 3, (0, 0)).
void setShadow(QWidget *view);

} // namespace UIViewExtension

namespace UIViewFrame = UIViewExtension;

namespace UIViewLabelHeight {

// The height a label of that width, text and font takes when it sizes itself to fit on as many
// lines as it needs.
double getLabelHeightByWidth(double width, const QString &title, const QFont &font);

} // namespace UIViewLabelHeight
