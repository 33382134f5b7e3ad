/*
 * Finds, caches and draws images that come from vector files, bitmap files, run-time pictures or a
 * plain colour. named() fills a cache shared by the whole process, and the Image values it returns
 * share the loaded art through shared pointers, including the pictures SvgArt keeps per size.
 * size() and paint() test the sources in the same order, and rendered() and pattern() are built on
 * paint(), so a new kind of source has to be added to both, and to isNull(). The cache has no lock
 * and holds pixmaps, so named() belongs on the GUI thread.
 */
#include "Image.h"

#include "Log.h"
#include "Resources.h"

#include <QFileInfo>
#include <QGuiApplication>
#include <QHash>
#include <QMutex>
#include <QPainter>
#include <QPixmap>
#include <QSet>
#include <QSvgRenderer>
#include <QtMath>

#include <cmath>

// One parsed vector file together with the pictures made from it. Images of the same name share
// it, so a size drawn by one view is ready for the next.
struct Image::SvgArt {
    explicit SvgArt(const QString &path)
        : renderer(path)
    {
    }

    // Draws the art into target from its picture at the size target covers in device
    // pixels, made on first use; art drawn larger than a screen is drawn as vectors.
    void paint(QPainter &painter, const QRectF &target)
    {
        const QTransform device = painter.deviceTransform();
        // hypot() gives the device pixels per unit along each axis even under rotation. A width of
        // 24 at scale 1.5 gives 36; the 0.001 taken off keeps rounding noise such as 36.0000001
        // from becoming 37.
        const QSize pixels(qCeil(target.width() * std::hypot(device.m11(), device.m12()) - 0.001),
                           qCeil(target.height() * std::hypot(device.m21(), device.m22()) - 0.001));
        // The product is taken in 64 bits, since two large int sides could overflow before the
        // comparison.
        if (pixels.isEmpty() || qint64(pixels.width()) * pixels.height() > MaxPicturePixels) {
            renderer.render(&painter, target);
            return;
        }
        // Width goes in the upper 32 bits and height in the lower, so 36x20 and 20x36 get
        // different keys.
        const quint64 key = (quint64(quint32(pixels.width())) << 32) | quint32(pixels.height());
        auto it = pictures.constFind(key);
        if (it == pictures.constEnd()) {
            // Art whose size is animated would otherwise add a picture for every step. Clearing
            // invalidates iterators, but the iterator is set anew by the insert below.
            if (pictures.size() >= MaxPictures)
                pictures.clear();
            QImage picture(pixels, QImage::Format_ARGB32_Premultiplied);
            picture.fill(Qt::transparent);
            QPainter onPicture(&picture);
            onPicture.setRenderHints(painter.renderHints());
            renderer.render(&onPicture, QRectF(QPointF(), QSizeF(pixels)));
            onPicture.end();
            it = pictures.insert(key, QPixmap::fromImage(picture));
        }
        // A picture that lands pixel for pixel is copied: smoothing would change no pixel, but
        // it sends Qt's raster engine down its slow path.
        const QRectF onDevice = device.mapRect(target);
        const auto whole = [](qreal v) { return qAbs(v - std::round(v)) < 1e-6; };
        // Needs a transform without rotation or shear, a corner on whole pixels and a size equal
        // to the picture's; a target at x = 10.5 on a 1:1 device fails and is smoothed.
        const bool oneToOne = device.type() <= QTransform::TxScale && whole(onDevice.x()) && whole(onDevice.y())
                              && qAbs(onDevice.width() - pixels.width()) < 1e-6
                              && qAbs(onDevice.height() - pixels.height()) < 1e-6;
        painter.save();
        painter.setRenderHint(QPainter::SmoothPixmapTransform, !oneToOne);
        painter.drawPixmap(target, *it, QRectF(it->rect()));
        painter.restore();
    }

    static constexpr qint64 MaxPicturePixels = 4096 * 4096;
    static constexpr qsizetype MaxPictures = 16;

    QSvgRenderer renderer;
    QHash<quint64, QPixmap> pictures;
};

namespace {
// What one name resolved to: named() fills svg or pixmap, not both.
struct Loaded {
    std::shared_ptr<Image::SvgArt> svg;
    std::shared_ptr<QPixmap> pixmap;
};
} // namespace

Image Image::named(const QString &name)
{
    static QHash<QString, Loaded> cache;
    static QSet<QString> reported;
    Image image;
    image.m_name = name;
    if (name.isEmpty())
        return image;
    const QString base = Resources::root() + QLatin1Char('/') + name;
    auto it = cache.constFind(base);
    if (it == cache.constEnd()) {
        const bool namesPng = name.endsWith(QLatin1String(".png"), Qt::CaseInsensitive);
        // "a.png" gives the stem "a", so a.svg is tried and then a.png; plain "a" leads to the
        // same two files.
        const QString stem = namesPng ? base.chopped(4) : base;
        const QString svgPath = stem + QStringLiteral(".svg");
        const QString pngPath = namesPng ? base : base + QStringLiteral(".png");
        Loaded loaded;
        if (QFileInfo::exists(svgPath)) {
            auto svg = std::make_shared<SvgArt>(svgPath);
            // A file that exists but does not parse leaves svg empty, so the bitmap below still
            // gets its chance.
            if (svg->renderer.isValid())
                loaded.svg = svg;
        }
        if (!loaded.svg && QFileInfo::exists(pngPath)) {
            auto pixmap = std::make_shared<QPixmap>(pngPath);
            if (!pixmap->isNull())
                loaded.pixmap = pixmap;
        }
        if (!loaded.svg && !loaded.pixmap) {
            if (!reported.contains(name)) {
                reported.insert(name);
                qCWarning(lcPlatform) << "image not found:" << name;
            }
            // A miss is not cached, so a later call looks at the disk again; the image returned is
            // null but keeps its name.
            return image;
        }
        it = cache.insert(base, loaded);
    }
    image.m_svg = it->svg;
    image.m_pixmap = it->pixmap;
    return image;
}

Image Image::withColor(const QColor &color)
{
    Image image;
    image.m_color = color;
    return image;
}

Image Image::fromImage(const QImage &picture, const QString &name)
{
    Image image;
    image.m_name = name;
    image.m_picture = picture;
    return image;
}

QSizeF Image::size() const
{
    if (m_svg)
        return m_svg->renderer.defaultSize();
    if (m_pixmap)
        return m_pixmap->size();
    // In points: a picture 200 pixels wide with a device pixel ratio of 2 is 100 wide.
    if (!m_picture.isNull())
        return m_picture.deviceIndependentSize();
    if (m_color.isValid())
        return QSizeF(1, 1);
    return {};
}

void Image::paint(QPainter &painter, const QRectF &target) const
{
    if (m_svg)
        m_svg->paint(painter, target);
    else if (m_pixmap)
        painter.drawPixmap(target, *m_pixmap, QRectF(m_pixmap->rect()));
    else if (!m_picture.isNull())
        painter.drawImage(target, m_picture, QRectF(m_picture.rect()));
    else if (m_color.isValid())
        painter.fillRect(target, m_color);
}

QImage Image::rendered(const QSize &size) const
{
    // A painter cannot draw on an image without pixels, so an empty size ends here with a null
    // picture.
    if (size.isEmpty())
        return {};
    QImage picture(size, QImage::Format_ARGB32_Premultiplied);
    picture.fill(Qt::transparent);
    QPainter painter(&picture);
    painter.setRenderHints(QPainter::Antialiasing | QPainter::SmoothPixmapTransform);
    paint(painter, QRectF(QPointF(), QSizeF(size)));
    return picture;
}

QBrush Image::pattern() const
{
    const QSizeF natural = size();
    if (natural.isEmpty())
        return QBrush();
    // Drawn at the screens' finest ratio and scaled back by the brush: the raster engine tiles
    // a texture pixel for pixel whatever its own ratio.
    const qreal ratio = qGuiApp ? qGuiApp->devicePixelRatio() : 1;
    // Natural size 10x10 at ratio 2 gives a 20x20 tile, which the brush scales by 0.5 to repeat
    // every 10 units. The lower bound of one pixel keeps tiny art from rounding to an empty tile.
    QImage tile((natural * ratio).toSize().expandedTo(QSize(1, 1)), QImage::Format_ARGB32_Premultiplied);
    tile.fill(Qt::transparent);
    // Must come before the painter is made: it lets paint() below work in natural units while
    // filling all the tile's pixels.
    tile.setDevicePixelRatio(ratio);
    QPainter painter(&tile);
    painter.setRenderHints(QPainter::Antialiasing | QPainter::SmoothPixmapTransform);
    paint(painter, QRectF(QPointF(), natural));
    painter.end();
    QBrush brush(tile);
    brush.setTransform(QTransform::fromScale(1 / ratio, 1 / ratio));
    return brush;
}

QImage Image::shrunk(const QImage &image, double factor)
{
    if (image.isNull() || factor <= 1)
        return image;
    // 80x4 shrunk by 10 is 8x0.4, which rounds to 8x0; the bound raises it to 8x1 so that scaling
    // does not yield a null image.
    const QSize small = (QSizeF(image.size()) / factor).toSize().expandedTo(QSize(1, 1));
    return image.scaled(small, Qt::IgnoreAspectRatio, Qt::SmoothTransformation);
}

QImage Image::blurred(const QImage &image, double factor)
{
    if (image.isNull() || factor <= 1)
        return image;
    return shrunk(image, factor).scaled(image.size(), Qt::IgnoreAspectRatio, Qt::SmoothTransformation);
}
