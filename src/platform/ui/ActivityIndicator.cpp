/*
 * Draws a ring of twelve fading spokes and turns it by timer. startAnimating shows the widget and
 * starts the ticks; each tick advances m_step and asks for a repaint, and paintEvent derives the
 * spokes' opacity from that step.
 */
#include "ActivityIndicator.h"

#include <QPainter>
#include <QtMath>

namespace {
constexpr int Spokes = 12;
constexpr qint64 StepMs = 80;
} // namespace

ActivityIndicator::ActivityIndicator(Style style, QWidget *parent)
    : QWidget(parent)
    , m_style(style)
    , m_color(style == Style::Gray ? QColor(Qt::gray) : QColor(Qt::white))
{
    setAttribute(Qt::WA_TransparentForMouseEvents);
    const int side = style == Style::WhiteLarge ? 37 : 20;
    resize(side, side);
    // An explicit hide here keeps the widget hidden when its parent is later shown.
    setVisible(!m_hidesWhenStopped);
}

void ActivityIndicator::startAnimating()
{
    if (m_animating)
        return;
    m_animating = true;
    show();
    m_timer.start(StepMs, [this] {
        m_step = (m_step + 1) % Spokes;
        update();
    });
}

void ActivityIndicator::stopAnimating()
{
    if (!m_animating)
        return;
    m_animating = false;
    m_timer.cancel();
    if (m_hidesWhenStopped)
        hide();
}

void ActivityIndicator::setColor(const QColor &color)
{
    m_color = color;
    update();
}

void ActivityIndicator::setHidesWhenStopped(bool hides)
{
    m_hidesWhenStopped = hides;
    // While animating, the new value waits for stopAnimating to read it.
    if (!m_animating)
        setVisible(!hides);
}

void ActivityIndicator::paintEvent(QPaintEvent *)
{
    QPainter painter(this);
    painter.setRenderHint(QPainter::Antialiasing);
    const int side = m_style == Style::WhiteLarge ? 37 : 20;
    const QPointF centre = QRectF(rect()).center();
    painter.translate(centre);
    const double outer = side / 2.0;
    const double inner = outer * 0.45;
    QPen pen(m_color, side / 9.0, Qt::SolidLine, Qt::RoundCap);
    for (int i = 0; i < Spokes; ++i) {
        QColor c = m_color;
        // Adding Spokes keeps the remainder from going negative. At m_step 3, spoke 3 gives 0 and
        // alpha 0.25, spoke 2 gives 11 and about 0.94, so the bright end moves on with the step.
        c.setAlphaF(0.25 + 0.75 * ((i + Spokes - m_step) % Spokes) / double(Spokes));
        pen.setColor(c);
        painter.setPen(pen);
        const double angle = 2 * M_PI * i / Spokes;
        painter.drawLine(QPointF(inner * qCos(angle), inner * qSin(angle)),
                         QPointF(outer * qCos(angle), outer * qSin(angle)));
    }
}
