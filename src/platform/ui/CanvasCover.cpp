#include "CanvasCover.h"

#include <QLinearGradient>
#include <QPaintEvent>
#include <QPainter>

namespace {
// The shadow's reach as a share of the window's height, and its darkness at the canvas's side.
constexpr double ShadowReachShare = 0.045;
constexpr int ShadowAlpha = 150;
constexpr int RimAlpha = 40;
// The game beside the canvas is drawn soft under the dim, so its detail does not compete.
constexpr double BlurAlpha = 0.85;
} // namespace

CanvasCover::CanvasCover(QWidget *window, double dimAlpha, std::function<QRect(const QRect &)> canvasIn)
    : Cover(window, dimAlpha, BlurStyle::Dark, BlurAlpha)
    , m_canvasIn(std::move(canvasIn))
{
}

QRect CanvasCover::canvas() const
{
    return m_canvasIn ? m_canvasIn(rect()) : QRect();
}

int CanvasCover::shadowReach() const
{
    return qMax(8, qRound(height() * ShadowReachShare));
}

void CanvasCover::paintEvent(QPaintEvent *event)
{
    Cover::paintEvent(event);
    const QRect sheet = canvas();
    if (sheet.isEmpty())
        return;
    QPainter painter(this);
    painter.setClipRegion(event->region());
    const int reach = shadowReach();
    // The shadow falls off outwards on each side, darkest at the canvas's edge.
    const auto side = [&](int edge, int towards) {
        const QRect band = towards < 0 ? QRect(edge - reach, 0, reach, height()) : QRect(edge, 0, reach, height());
        QLinearGradient fall(QPointF(edge, 0), QPointF(edge + towards * reach, 0));
        fall.setColorAt(0, QColor(0, 0, 0, ShadowAlpha));
        fall.setColorAt(0.35, QColor(0, 0, 0, ShadowAlpha / 3));
        fall.setColorAt(1, QColor(0, 0, 0, 0));
        painter.fillRect(band, fall);
    };
    side(sheet.left(), -1);
    side(sheet.left() + sheet.width(), 1);
    // A hairline of light just outside each side marks where the sheet ends on a dark game.
    painter.fillRect(QRect(sheet.left() - 1, 0, 1, height()), QColor(255, 255, 255, RimAlpha));
    painter.fillRect(QRect(sheet.left() + sheet.width(), 0, 1, height()), QColor(255, 255, 255, RimAlpha));
}
