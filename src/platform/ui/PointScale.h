#pragma once

#include <QFont>

class QRectF;
class QSize;
class QWidget;

// Screens laid out in points rather than in design units of the window (sign-in, cashier,
// user centre, alerts) show a point as one pixel up to the default window's size; in a larger
// window they grow with its short side, so they keep their share of the window instead of
// standing as a small column of small text in the middle of it.
namespace PointScale {

// Pixels a point in a window of this size: 1 up to a short side of 750, then that side / 750.
double forWindow(const QSize &window);
// The same for the window the view is in (the main screen for a view in none).
double of(const QWidget *view);

// The system font of so many points on a view of such a screen, drawn at the given scale; the
// points stay with the view for applyFonts.
void setFont(QWidget *view, double points, QFont::Weight weight = QFont::Normal, double scale = 1);
// Sizes again, for the scale, the fonts that setFont gave root and the views inside it.
void applyFonts(QWidget *root, double scale);
// For a small view built once at fixed frames in points (a bar's title or button view): the
// frames and fonts it was built with are kept the first time, and it is drawn at the scale
// (its size and its views' frames and fonts), whatever scale it was drawn at before.
void scaleFixed(QWidget *root, double scale);
// For a view of such a fixed view that places itself again later (a button that moves with
// the form's state): its frame in points becomes the one scaleFixed keeps, drawn at the scale.
void place(QWidget *view, const QRectF &points, double scale);
// The scale scaleFixed last drew root at (1 before it ever did).
double fixedScale(const QWidget *root);

} // namespace PointScale
