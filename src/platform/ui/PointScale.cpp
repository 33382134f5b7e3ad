#include "PointScale.h"

#include "Button.h"
#include "Font.h"
#include "Screen.h"
#include "TableView.h"
#include "Window.h"

#include "ViewLayer.h"

#include <QLineEdit>
#include <QWidget>
#include <algorithm>
#include <functional>

double PointScale::forWindow(const QSize &window)
{
    const int reference = std::min(Screen::DefaultSize.width(), Screen::DefaultSize.height());
    const int shortSide = std::min(window.width(), window.height());
    return std::max(1.0, double(shortSide) / reference);
}

double PointScale::forPortraitCanvas(const QSize &window)
{
    // The canvas is 9:16 of the window's height, at most the window's width.
    const double width = std::min(double(window.width()), window.height() * 9.0 / 16.0);
    return std::max(1.0, std::min(width / PortraitCanvasPoints.width(), window.height() / PortraitCanvasPoints.height()));
}

double PointScale::forColumn(const QSize &window)
{
    return window.width() > window.height() ? forWindow(window) : forPortraitCanvas(window);
}

namespace {
constexpr char kPortraitCanvas[] = "h5host_portraitCanvas";
constexpr char kColumn[] = "h5host_column";

bool marked(const QWidget *view, const char *property)
{
    for (const QWidget *w = view; w; w = w->parentWidget()) {
        if (w->property(property).toBool())
            return true;
    }
    return false;
}
} // namespace

bool PointScale::inPortraitCanvas(const QWidget *view)
{
    return marked(view, kPortraitCanvas);
}

double PointScale::of(const QWidget *view)
{
    const auto scale = inPortraitCanvas(view) ? forPortraitCanvas : marked(view, kColumn) ? forColumn : forWindow;
    for (const QWidget *w = view; w; w = w->parentWidget()) {
        // A window not laid out yet stands for the screen it will fill.
        if (qobject_cast<const Window *>(w) && !w->size().isEmpty())
            return scale(w->size());
    }
    return scale(Screen::main().bounds().size());
}

void PointScale::setColumn(QWidget *view)
{
    view->setProperty(kColumn, true);
}

void PointScale::setPortraitCanvas(QWidget *view, bool canvas)
{
    view->setProperty(kPortraitCanvas, canvas);
}

namespace {
constexpr char kPoints[] = "h5host_fontPoints";
constexpr char kDesignFrame[] = "h5host_designFrame";
constexpr char kFixedScale[] = "h5host_fixedScale";
constexpr char kDrawnPixels[] = "h5host_fontDrawnPixels";
constexpr char kDesignRadius[] = "h5host_designRadius";
constexpr char kDrawnRadius[] = "h5host_drawnRadius";
constexpr char kDesignMargins[] = "h5host_designTextMargins";
constexpr char kDrawnMargins[] = "h5host_drawnTextMargins";

// A value of a view in points (a fixed view's own corner radius, a field's text margins, as its
// frame is): kept the first time, and again when its owner has set another since it was last
// drawn; noted as drawn at the scale from now on.
template<typename T>
T keptPoints(QWidget *view, const char *designKey, const char *drawnKey, const T &now, const std::function<T(const T &)> &atScale)
{
    const QVariant drawn = view->property(drawnKey);
    if (!view->property(designKey).isValid() || (drawn.isValid() && drawn.value<T>() != now))
        view->setProperty(designKey, QVariant::fromValue(now));
    const T scaled = atScale(view->property(designKey).value<T>());
    view->setProperty(drawnKey, QVariant::fromValue(scaled));
    return scaled;
}

void scaleCorners(QWidget *view, double scale)
{
    ViewLayer *layer = ViewLayer::of(view);
    if (!layer || layer->cornerRadius() <= 0)
        return;
    const double radius = keptPoints<double>(view, kDesignRadius, kDrawnRadius, layer->cornerRadius(),
                                             [scale](const double &points) { return points * scale; });
    if (layer->cornerRadius() != radius)
        layer->setCornerRadius(radius, layer->maskedCorners());
}

void scaleTextMargins(QWidget *view, double scale)
{
    auto *field = qobject_cast<QLineEdit *>(view);
    if (!field)
        return;
    const QMargins margins = keptPoints<QMargins>(view, kDesignMargins, kDrawnMargins, field->textMargins(),
                                                  [scale](const QMargins &points) {
                                                      return QMargins(qRound(points.left() * scale), qRound(points.top() * scale),
                                                                      qRound(points.right() * scale),
                                                                      qRound(points.bottom() * scale));
                                                  });
    if (field->textMargins() != margins)
        field->setTextMargins(margins);
}

void sizeFont(QWidget *view, double points, double scale)
{
    const int pixels = qMax(1, qRound(points * scale));
    view->setProperty(kDrawnPixels, pixels);
    // Its own font from now on: one it took from its parent would follow the parent's scale.
    if (view->font().pixelSize() == pixels && view->testAttribute(Qt::WA_SetFont))
        return;
    QFont font = view->font();
    font.setPixelSize(pixels);
    view->setFont(font);
}

// A view built at its points keeps the font size it was built with as its points, and a font
// its owner gave it since it was last drawn at a scale becomes its points.
void keepPoints(QWidget *view)
{
    const int pixels = view->font().pixelSize();
    if (pixels <= 0)
        return;
    const QVariant drawn = view->property(kDrawnPixels);
    if (!view->property(kPoints).isValid() || (drawn.isValid() && drawn.toInt() != pixels))
        view->setProperty(kPoints, double(pixels));
}

// The view's kept font drawn at the scale, a button's image with it; a view without points
// keeps its font.
void sizeKeptFont(QWidget *view, double scale)
{
    if (auto *button = qobject_cast<Button *>(view))
        button->setImageScale(scale);
    if (const QVariant points = view->property(kPoints); points.isValid())
        sizeFont(view, points.toDouble(), scale);
}
} // namespace

void PointScale::setFont(QWidget *view, double points, QFont::Weight weight, double scale)
{
    view->setProperty(kPoints, points);
    view->setFont(Font::systemFontOfSize(points, weight));
    sizeFont(view, points, scale);
}

void PointScale::applyFonts(QWidget *root, double scale)
{
    QList<QWidget *> views = root->findChildren<QWidget *>();
    views.prepend(root);
    for (QWidget *view : std::as_const(views))
        sizeKeptFont(view, scale);
}

void PointScale::applyToPage(QWidget *root, double scale)
{
    QList<QWidget *> views = root->findChildren<QWidget *>();
    views.prepend(root);
    // Every view's points before any is sized: a view that takes its font from its parent
    // would take the parent's at the scale.
    for (QWidget *view : std::as_const(views))
        keepPoints(view);
    for (QWidget *view : std::as_const(views)) {
        sizeKeptFont(view, scale);
        scaleTextMargins(view, scale);
    }
}

void PointScale::scaleFixed(QWidget *root, double scale)
{
    root->setProperty(kFixedScale, scale);
    QList<QWidget *> views = root->findChildren<QWidget *>();
    views.prepend(root);
    for (QWidget *view : std::as_const(views)) {
        QVariant design = view->property(kDesignFrame);
        if (!design.isValid()) {
            design = QRectF(view->geometry());
            view->setProperty(kDesignFrame, design);
            keepPoints(view);
        }
        const QRectF frame = design.toRectF();
        // The root is placed by whoever holds it; a root without a size takes its size hint.
        if (view == root) {
            if (!frame.size().isEmpty())
                view->resize((frame.size() * scale).toSize());
        } else {
            const QRect placed = ViewLayer::snapped(QRectF(frame.topLeft() * scale, frame.size() * scale));
            if (view->geometry() != placed)
                view->setGeometry(placed);
        }
        sizeKeptFont(view, scale);
        scaleCorners(view, scale);
        scaleTextMargins(view, scale);
    }
}

void PointScale::rescaleFixed(QWidget *root, double scale)
{
    if (root && fixedScale(root) != scale)
        scaleFixed(root, scale);
}

double PointScale::fixedScale(const QWidget *root)
{
    const QVariant scale = root->property(kFixedScale);
    return scale.isValid() ? scale.toDouble() : 1.0;
}

double PointScale::drawnScale(const QWidget *view)
{
    for (const QWidget *w = view; w; w = w->parentWidget()) {
        if (const QVariant scale = w->property(kFixedScale); scale.isValid())
            return scale.toDouble();
    }
    return of(view);
}

void PointScale::place(QWidget *view, const QRectF &points, double scale)
{
    view->setProperty(kDesignFrame, points);
    // Its font goes with the frame, as scaleFixed's would.
    keepPoints(view);
    sizeKeptFont(view, scale);
    const QRectF frame(points.topLeft() * scale, points.size() * scale);
    // A view with a layer keeps its frame at full precision, as its own setFrame would.
    if (ViewLayer *layer = ViewLayer::of(view))
        layer->setFrame(frame);
    else
        view->setGeometry(ViewLayer::snapped(frame));
}

void PointScale::setRowHeight(TableView *table, double points)
{
    const double height = points * of(table);
    if (table->rowHeight() != height)
        table->setRowHeight(height);
}

PointScale::Frames::Frames(const QWidget *page)
    : m_scale(of(page))
    , m_size(QSizeF(page->size()) / m_scale)
{
}
