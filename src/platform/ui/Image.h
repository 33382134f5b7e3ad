#pragma once

#include <QRectF>
#include <QSizeF>
#include <QString>
#include <memory>

class QPainter;
class QSvgRenderer;
class QImage;
class QPixmap;

// An image named as the system names it ("NVFUNSDK.bundle/age12"), found in the
// resource bundles as .svg, else .png. A missing image is null, draws nothing and is
// logged once per name.
class Image
{
public:
    Image() = default;
    static Image named(const QString &name);
    // A picture made at run time (a downloaded one), under a name that says where it came from.
    static Image fromImage(const QImage &image, const QString &name);

    bool isNull() const { return !m_svg && !m_pixmap; }
    QString name() const { return m_name; }
    QSizeF size() const;
    void paint(QPainter &painter, const QRectF &target) const;

private:
    QString m_name;
    std::shared_ptr<QSvgRenderer> m_svg;
    std::shared_ptr<QPixmap> m_pixmap;
};
