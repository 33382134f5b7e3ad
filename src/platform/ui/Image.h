#pragma once

#include <QBrush>
#include <QColor>
#include <QImage>
#include <QRectF>
#include <QSizeF>
#include <QString>
#include <memory>

class QPainter;
class QPixmap;

// An image named as the system names it ("NVFUNSDK.bundle/age12"), found in the
// resource bundles as .svg, else .png. A name that ends in ".png" ("TJSDK.bundle/x.png")
// finds the art drawn for it (x.svg) first, then the file itself. A missing image is
// null, draws nothing and is logged once per name. Vector art is drawn from a picture of
// it made once for each size in device pixels it is painted at.
class Image
{
public:
    Image() = default;
    static Image named(const QString &name);
    // A one-point image filled with the colour: stretched, it fills whatever it is drawn in.
    static Image withColor(const QColor &color);
    // A picture made at run time (a downloaded one), under a name that says where it came from.
    // The image keeps sharing the picture's pixels (no copy is made), and its size in points is
    // the picture's own (its size over its device pixel ratio).
    static Image fromImage(const QImage &image, const QString &name);

    bool isNull() const { return !m_svg && !m_pixmap && m_picture.isNull() && !m_color.isValid(); }
    QString name() const { return m_name; }
    // The colour of an image made with withColor(); invalid for any other.
    QColor color() const { return m_color; }
    QSizeF size() const;
    void paint(QPainter &painter, const QRectF &target) const;
    // The image drawn into a transparent picture of size, one pixel a point: for reading
    // where its art shows.
    QImage rendered(const QSize &size) const;
    // A brush that repeats the image at its natural size from the painter's origin, as a
    // pattern colour does; no brush for a null image.
    QBrush pattern() const;

    // A cheap blur: shrunk by factor (1 or less: none), then grown back smoothly.
    static QImage blurred(const QImage &image, double factor);
    // The blur's first half. Drawn into its full size with smooth transformation it is the
    // blur, and only the painted part is grown.
    static QImage shrunk(const QImage &image, double factor);

    // Vector art with its pictures (defined with the image code).
    struct SvgArt;

private:
    QString m_name;
    std::shared_ptr<SvgArt> m_svg;
    std::shared_ptr<QPixmap> m_pixmap;
    QImage m_picture;
    QColor m_color;
};
