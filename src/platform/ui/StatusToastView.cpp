#include "StatusToastView.h"

#include "Dispatch.h"
#include "Font.h"
#include "PointScale.h"
#include "Screen.h"
#include "StatusToast.h"
#include "ToastLook.h"

namespace {
QPointer<StatusToastView> g_current;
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
    const double scale = PointScale::forWindow(screen.size());
    // The channel toast's look, so the program has one toast whichever layer speaks.
    ToastLook::dress(*this, scale);
    setFont(Font::systemFontOfSize(ToastLook::FontSize * scale, QFont::Bold));
    const int padding = qRound(ToastLook::Inset * scale);
    // A long text wraps at 60 % of the window's width, in lines that read at a glance.
    const int maxWidth = int(screen.width() * ToastLook::WidestShare);
    const QSize size = sizeThatFits(QSize(maxWidth - 2 * padding, 0)) + QSize(2 * padding, 2 * padding);
    // Where the channel's toast stands on an open screen: two thirds of the way down the room
    // the box leaves, so a message sits in one place whichever layer shows it.
    setGeometry(QRect(QPoint((screen.width() - size.width()) / 2, (screen.height() - size.height()) * 2 / 3),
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
