#include "StatusToastView.h"

#include "Dispatch.h"
#include "Screen.h"
#include "StatusToast.h"

#include <QPainter>

namespace {
QPointer<StatusToastView> g_current;
constexpr int Padding = 12;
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
    QFont f = font();
    f.setPixelSize(15);
    setFont(f);
    const QRect screen = Screen::main().bounds();
    const int maxWidth = int(screen.width() * 0.8);
    const QSize size = sizeThatFits(QSize(maxWidth - 2 * Padding, 0)) + QSize(2 * Padding, 2 * Padding);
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
        painter.drawRoundedRect(rect(), 8, 8);
    }
    Label::paintEvent(event);
}
