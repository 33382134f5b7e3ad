#pragma once

#include <QColor>
#include <QGraphicsEffect>
#include <QImage>
#include <QPainterPath>
#include <QPointF>

// A view's shadow: cast by whatever the view and its subviews draw, blurred by radius and
// moved by offset. Invisible while its opacity or its colour's alpha is 0.
struct LayerShadow {
    QColor color = Qt::black;
    double opacity = 0;
    double radius = 3;
    QPointF offset{0, -3};

    bool isVisible() const { return opacity > 0 && color.alpha() > 0; }
    friend bool operator==(const LayerShadow &, const LayerShadow &) = default;
};

// Draws a view and its subviews as one group: cut to a shape (rounded corners, with soft
// edges), at an opacity, over their shadow. Installed on a view only while it needs one of
// these, so a plain view pays nothing.
class LayerEffect : public QGraphicsEffect
{
    Q_OBJECT
public:
    explicit LayerEffect(QObject *parent = nullptr);

    void setOpacity(double opacity);
    double opacity() const { return m_opacity; }
    void setShadow(const LayerShadow &shadow);
    LayerShadow shadow() const { return m_shadow; }
    // In the view's own coordinates; empty for no cut.
    void setClipPath(const QPainterPath &path);
    QPainterPath clipPath() const { return m_clip; }

    QRectF boundingRectFor(const QRectF &rect) const override;

protected:
    void draw(QPainter *painter) override;

private:
    const QImage &shadowImage(const QPixmap &source);

    double m_opacity = 1;
    QPainterPath m_clip;
    LayerShadow m_shadow;
    qint64 m_shadowSourceKey = 0;
    QImage m_shadowImage;
};
