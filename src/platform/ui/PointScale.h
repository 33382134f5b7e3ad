#pragma once

#include <QFont>
#include <QRectF>
#include <QSizeF>

class QSize;
class QWidget;
class TableView;

// Screens laid out in points rather than in design units of the window (sign-in, cashier,
// user centre, alerts) show a point as one pixel up to the default window's size; in a larger
// window they grow with its short side, so they keep their share of the window instead of
// standing as a small column of small text in the middle of it.
namespace PointScale {

// Pixels a point in a window of this size: 1 up to a short side of 750, then that side / 750.
double forWindow(const QSize &window);
// Pixels a point in the portrait canvas of a screen shown in portrait only, in a window of this
// size: the canvas holds a phone's portrait screen in points (PortraitCanvasPoints), the page
// those screens are drawn for, and is as wide or as high as it, whatever the window's shape, so
// a portrait window shows the same column, larger, rather than a wider page with its lower half
// blank. Never below a pixel a point: a small window shows fewer points.
double forPortraitCanvas(const QSize &window);
inline constexpr QSizeF PortraitCanvasPoints{375, 667};
// Pixels a point on a screen that follows the window's orientation and stands as one column
// (the cashier): forWindow in a landscape window; in a portrait one the portrait canvas's, so
// the column reads at the size of the portrait screens' (the wallet) in the same window.
double forColumn(const QSize &window);
// The scale for the view: forPortraitCanvas inside a view marked as a portrait canvas, forColumn
// inside one marked as a column, else forWindow, of the window the view is in (the main screen
// for a view in none).
double of(const QWidget *view);
// Marks view as the portrait canvas of a screen shown in portrait only (or, with false, as no
// longer one); a view that serves such a screen from outside it (its keyboard) takes its scale.
void setPortraitCanvas(QWidget *view, bool canvas = true);
// Whether the view is in a portrait canvas.
bool inPortraitCanvas(const QWidget *view);
// Marks view as a screen drawn at forColumn.
void setColumn(QWidget *view);

// The system font of so many points on a view of such a screen, drawn at the given scale; the
// points stay with the view for applyFonts.
void setFont(QWidget *view, double points, QFont::Weight weight = QFont::Normal, double scale = 1);
// Sizes again, for the scale, the fonts that setFont gave root and the views inside it.
void applyFonts(QWidget *root, double scale);
// For a page laid out in points each time it lays out: applyFonts, and the images of the
// buttons and the text margins of the fields inside root drawn at the scale (margins are
// kept as fonts are). Fonts the page's views were built with and never
// given through setFont are kept as their points the first time, and a font given again
// since becomes the view's points.
void applyToPage(QWidget *root, double scale);
// For a small view built once at fixed frames in points (a bar's title or button view): the
// frames and fonts it was built with are kept the first time, and it is drawn at the scale
// (its size and its views' frames, fonts, corner radii and fields' text margins), whatever
// scale it was drawn at before.
void scaleFixed(QWidget *root, double scale);
// scaleFixed for a fixed view shown again (a form on a cover), only when the scale is not the
// one it was last drawn at: views shown over it meanwhile (a toast) are no part of it.
void rescaleFixed(QWidget *root, double scale);
// For a view of such a fixed view that places itself again later (a button that moves with
// the form's state): its frame in points becomes the one scaleFixed keeps, drawn at the scale.
void place(QWidget *view, const QRectF &points, double scale);
// The scale scaleFixed last drew root at (1 before it ever did).
double fixedScale(const QWidget *root);
// The scale the view is drawn at: that of the nearest fixed view it is in (itself too), else
// its window's.
double drawnScale(const QWidget *view);

// A list's rows of one height in points, at the scale of the list's window (reloaded only when
// that changes the height).
void setRowHeight(TableView *table, double points);

// A page's layout in points at the scale of its window: its size in points, and its views
// placed at frames in points (with their fonts, see place).
class Frames
{
public:
    explicit Frames(const QWidget *page);
    double scale() const { return m_scale; }
    // The page's width and height in points.
    double width() const { return m_size.width(); }
    double height() const { return m_size.height(); }
    // Points as pixels, and pixels (a measured text's width) as points.
    double px(double points) const { return points * m_scale; }
    double pt(double pixels) const { return pixels / m_scale; }
    void operator()(QWidget *view, const QRectF &points) const { place(view, points, m_scale); }

private:
    double m_scale;
    QSizeF m_size;
};

} // namespace PointScale
