#include "EdgeFade.h"

#include "ScrollView.h"

#include <QPainter>

EdgeFade::EdgeFade(const QColor &color, QWidget *parent)
    : QWidget(parent)
    , m_color(color)
{
    setAttribute(Qt::WA_TransparentForMouseEvents);
}

void EdgeFade::follow(ScrollView *scroll, int height)
{
    m_height = height;
    if (m_scroll != scroll) {
        m_scroll = scroll;
        connect(scroll, &ScrollView::didScroll, this, &EdgeFade::place);
        connect(scroll, &ScrollView::contentSizeChanged, this, &EdgeFade::place);
    }
    place();
}

void EdgeFade::place()
{
    if (!m_scroll)
        return;
    const QRect frame = m_scroll->geometry();
    const int band = qMin(m_height, frame.height() / 3);
    setGeometry(frame.left(), frame.bottom() + 1 - band, frame.width(), band);
    const double below = m_scroll->contentSize().height() - m_scroll->contentOffset().y() - frame.height();
    setVisible(below > 1);
    raise();
}

void EdgeFade::paintEvent(QPaintEvent *)
{
    QPainter painter(this);
    QLinearGradient fade(0, 0, 0, height());
    QColor clear = m_color;
    clear.setAlpha(0);
    fade.setColorAt(0, clear);
    fade.setColorAt(1, m_color);
    painter.fillRect(rect(), fade);
}
