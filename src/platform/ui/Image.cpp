#include "Image.h"

#include "Log.h"
#include "Resources.h"

#include <QFileInfo>
#include <QHash>
#include <QMutex>
#include <QPainter>
#include <QPixmap>
#include <QSet>
#include <QSvgRenderer>

namespace {
struct Loaded {
    std::shared_ptr<QSvgRenderer> svg;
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
        const QString stem = namesPng ? base.chopped(4) : base;
        const QString svgPath = stem + QStringLiteral(".svg");
        const QString pngPath = namesPng ? base : base + QStringLiteral(".png");
        Loaded loaded;
        if (QFileInfo::exists(svgPath)) {
            auto svg = std::make_shared<QSvgRenderer>(svgPath);
            if (svg->isValid())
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
    if (!picture.isNull())
        image.m_pixmap = std::make_shared<QPixmap>(QPixmap::fromImage(picture));
    return image;
}

QSizeF Image::size() const
{
    if (m_svg)
        return m_svg->defaultSize();
    if (m_pixmap)
        return m_pixmap->size();
    if (m_color.isValid())
        return QSizeF(1, 1);
    return {};
}

void Image::paint(QPainter &painter, const QRectF &target) const
{
    if (m_svg)
        m_svg->render(&painter, target);
    else if (m_pixmap)
        painter.drawPixmap(target, *m_pixmap, QRectF(m_pixmap->rect()));
    else if (m_color.isValid())
        painter.fillRect(target, m_color);
}

QImage Image::shrunk(const QImage &image, double factor)
{
    if (image.isNull() || factor <= 1)
        return image;
    const QSize small = (QSizeF(image.size()) / factor).toSize().expandedTo(QSize(1, 1));
    return image.scaled(small, Qt::IgnoreAspectRatio, Qt::SmoothTransformation);
}

QImage Image::blurred(const QImage &image, double factor)
{
    if (image.isNull() || factor <= 1)
        return image;
    return shrunk(image, factor).scaled(image.size(), Qt::IgnoreAspectRatio, Qt::SmoothTransformation);
}
