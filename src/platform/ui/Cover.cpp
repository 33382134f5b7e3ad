#include "Cover.h"

#include "Image.h"

#include <QMouseEvent>
#include <QPainter>

namespace {
constexpr double BlurFactor = 12;
} // namespace

Cover::Cover(QWidget *parent, double dimAlpha, BlurStyle blurStyle, double blurAlpha)
    : QWidget(parent)
    , m_dimAlpha(dimAlpha)
    , m_blurStyle(blurStyle)
    , m_blurAlpha(blurAlpha)
{
    if (parent) {
        setGeometry(parent->rect());
        if (blurStyle != BlurStyle::None && parent->isVisible())
            m_backdrop = Image::shrunk(parent->grab().toImage(), BlurFactor);
    }
    show();
    raise();
}

void Cover::paintEvent(QPaintEvent *)
{
    QPainter painter(this);
    painter.fillRect(rect(), QColor(0, 0, 0, int(m_dimAlpha * 255)));
    if (m_blurStyle == BlurStyle::None)
        return;
    painter.setOpacity(m_blurAlpha);
    if (!m_backdrop.isNull()) {
        // Growing the shrunk copy smoothly is the blur; done here it costs only the dirty part.
        painter.setRenderHint(QPainter::SmoothPixmapTransform);
        painter.drawImage(rect(), m_backdrop);
    }
    QColor tint;
    switch (m_blurStyle) {
    case BlurStyle::Dark:
        tint = QColor(16, 16, 16, 190);
        break;
    case BlurStyle::Light:
        tint = QColor(250, 250, 250, 150);
        break;
    default:
        tint = QColor(255, 255, 255, 200);
        break;
    }
    painter.fillRect(rect(), tint);
}

void Cover::mousePressEvent(QMouseEvent *event)
{
    event->accept();
}

void Cover::mouseReleaseEvent(QMouseEvent *event)
{
    event->accept();
    if (rect().contains(event->position().toPoint()))
        emit tapped();
}
