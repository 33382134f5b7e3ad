#include "EdgeFade.h"

#include "ScrollView.h"

#include <QEvent>
#include <QPainter>

EdgeFade::EdgeFade(const QColor &color, QWidget *parent)
    : QWidget(parent)
    , m_color(color)
{
    setAttribute(Qt::WA_TransparentForMouseEvents);
}

void EdgeFade::follow(ScrollView *scroll, int height, int footInset)
{
    m_height = height;
    m_footInset = footInset;
    if (m_scroll != scroll) {
        m_scroll = scroll;
        connect(scroll, &ScrollView::didScroll, this, &EdgeFade::place);
        connect(scroll, &ScrollView::contentSizeChanged, this, &EdgeFade::place);
        connect(scroll, &QObject::destroyed, this, &QWidget::hide);
        // A list swapped out for another view takes its fade along.
        scroll->installEventFilter(this);
    }
    place();
}

bool EdgeFade::eventFilter(QObject *watched, QEvent *event)
{
    // A list being destroyed hides as a plain widget, its own part already gone: only a whole
    // list is read.
    if ((event->type() == QEvent::Show || event->type() == QEvent::Hide) && qobject_cast<ScrollView *>(watched)
        && watched == m_scroll)
        place();
    return QWidget::eventFilter(watched, event);
}

void EdgeFade::place()
{
    if (!m_scroll)
        return;
    const QRect frame = m_scroll->geometry();
    const int band = qMin(m_height, frame.height() / 3);
    setGeometry(frame.left(), frame.bottom() + 1 - m_footInset - band, frame.width(), band);
    const double below = m_scroll->contentSize().height() - m_scroll->contentOffset().y() - frame.height();
    setVisible(!m_scroll->isHidden() && below > 1 - m_footInset);
    // Right over its list, still under what the owner stacks over the list (a bar docked at its
    // foot that grows over it).
    raise();
    if (m_scroll->parentWidget() == parentWidget()) {
        const QObjectList &siblings = parentWidget()->children();
        for (qsizetype i = siblings.indexOf(m_scroll) + 1; i < siblings.size(); ++i) {
            auto *above = qobject_cast<QWidget *>(siblings.at(i));
            if (above && above != this && !above->isWindow()) {
                stackUnder(above);
                break;
            }
        }
    }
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
