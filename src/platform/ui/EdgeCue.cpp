/*
 * Places and paints a pill with a chevron at one edge of an area. The owner calls place() whenever
 * the area or the hidden content changes; it shows or hides the widget and sets its geometry, and
 * paintEvent() draws from that size and m_edge alone.
 */
#include "EdgeCue.h"

#include <QPainter>
#include <QPainterPath>

EdgeCue::EdgeCue(Edge edge, const Look &look, QWidget *parent)
    : QWidget(parent)
    , m_edge(edge)
    , m_look(look)
{
    setAttribute(Qt::WA_TransparentForMouseEvents);
    setObjectName(QStringLiteral("h5host_edgeCue"));
    // Keeps the cue from appearing along with its parent before place() has given it a position.
    hide();
}

void EdgeCue::place(const QRect &area, bool hidden, int room)
{
    setVisible(hidden);
    if (!hidden)
        return;
    const bool across = m_edge == Edge::Top || m_edge == Edge::Bottom;
    const int depth = m_look.size;
    const int length = 2 * m_look.size;
    // From the edge inwards: centred in the blank band, or just inside the edge.
    const int in = room >= depth ? (room - depth) / 2 : 1;
    QRect cue;
    if (across) {
        const int x = area.center().x() + 1 - length / 2;
        // QRect's bottom() is the last row inside, hence the 1 added: for rows 0 to 99, size 14
        // and an inset of 3, the cue starts at 83.
        cue = QRect(x, m_edge == Edge::Top ? area.top() + in : area.bottom() + 1 - in - depth, length, depth);
    } else {
        const int y = area.center().y() + 1 - length / 2;
        cue = QRect(m_edge == Edge::Left ? area.left() + in : area.right() + 1 - in - depth, y, depth, length);
    }
    setGeometry(cue);
    raise();
}

void EdgeCue::paintEvent(QPaintEvent *)
{
    QPainter painter(this);
    painter.setRenderHint(QPainter::Antialiasing);
    const QRectF box = QRectF(rect()).adjusted(0.5, 0.5, -0.5, -0.5);
    const double radius = qMin(box.width(), box.height()) / 2;
    painter.setPen(Qt::NoPen);
    painter.setBrush(m_look.backdrop);
    painter.drawRoundedRect(box, radius, radius);

    // The chevron in a frame where it points down, turned to its edge.
    const double depth = qMin(width(), height());
    const double length = qMax(width(), height());
    painter.translate(width() / 2.0, height() / 2.0);
    switch (m_edge) {
    case Edge::Top: painter.rotate(180); break;
    case Edge::Left: painter.rotate(90); break;
    case Edge::Right: painter.rotate(-90); break;
    case Edge::Bottom: break;
    }
    QPainterPath chevron;
    chevron.moveTo(-length * 0.2, -depth * 0.16);
    chevron.lineTo(0, depth * 0.16);
    chevron.lineTo(length * 0.2, -depth * 0.16);
    QPen pen(m_look.chevron, qMax(1.5, depth / 7.0), Qt::SolidLine, Qt::RoundCap, Qt::RoundJoin);
    painter.setPen(pen);
    painter.setBrush(Qt::NoBrush);
    painter.drawPath(chevron);
}
