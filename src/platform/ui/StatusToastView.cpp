#include "StatusToastView.h"

#include "Dispatch.h"
#include "PointScale.h"
#include "Screen.h"
#include "StatusToast.h"

#include <QPainter>

namespace {
QPointer<StatusToastView> g_current;
constexpr int Padding = 12;
constexpr int Radius = 8;
} // namespace

void StatusToastView::install()
{
    StatusToast::setPresenter(&StatusToastView::present);
}

StatusToastView *StatusToastView::current()
{
    return g_current;
}

StatusToastView::StatusToastView(const QString &text, qint64 durationMs)
    : Label(text, Screen::main().widget())
    , m_durationMs(durationMs)
{
    setTextColor(Qt::white);
    setAlignment(Qt::AlignCenter);
    setNumberOfLines(0);
    const QRect screen = Screen::main().bounds();
    // In points: in a window larger than the default it grows as the screens under it do.
    m_scale = PointScale::forWindow(screen.size());
    QFont f = font();
    f.setPixelSize(qRound(15 * m_scale));
    setFont(f);
    const int padding = qRound(Padding * m_scale);
    // A long text wraps at 60 % of the window's width, in lines that read at a glance.
    const int maxWidth = int(screen.width() * 0.6);
    const QSize size = sizeThatFits(QSize(maxWidth - 2 * padding, 0)) + QSize(2 * padding, 2 * padding);
    setGeometry(QRect(QPoint((screen.width() - size.width()) / 2, int(screen.height() * 0.8) - size.height() / 2),
                      size));
}

void StatusToastView::present(const QString &text, qint64 durationMs)
{
    if (g_current)
        g_current->deleteLater();
    auto *toast = new StatusToastView(text, durationMs);
    g_current = toast;
    toast->show();
    toast->raise();
    QPointer<StatusToastView> guard(toast);
    Dispatch::after(durationMs, toast, [guard] {
        if (guard)
            guard->deleteLater();
    });
}

void StatusToastView::paintEvent(QPaintEvent *event)
{
    {
        QPainter painter(this);
        painter.setRenderHint(QPainter::Antialiasing);
        painter.setPen(Qt::NoPen);
        painter.setBrush(QColor(0, 0, 0, 200));
        painter.drawRoundedRect(rect(), Radius * m_scale, Radius * m_scale);
    }
    Label::paintEvent(event);
}
