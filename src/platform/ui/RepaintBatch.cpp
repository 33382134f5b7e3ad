#include "RepaintBatch.h"

#include "Dispatch.h"

#include <QHash>
#include <QList>
#include <QPointer>
#include <QWidget>

namespace {

// Fewer views than this make a region that Qt paints cheaply as it is.
constexpr int MinViews = 3;
// The rectangle around the views may cover at most this much more than the views themselves.
constexpr double MaxSpread = 2.0;

QList<QPointer<QWidget>> g_pending;

void repaintTogether(QWidget *window, const QList<QRect> &rects)
{
    if (rects.size() < MinViews)
        return;
    QRect around;
    double area = 0;
    for (const QRect &rect : rects) {
        around |= rect;
        area += double(rect.width()) * rect.height();
    }
    if (double(around.width()) * around.height() <= area * MaxSpread)
        window->update(around);
}

void flush()
{
    const QList<QPointer<QWidget>> pending = std::exchange(g_pending, {});
    QHash<QWidget *, QList<QRect>> byWindow;
    for (const QPointer<QWidget> &view : pending) {
        if (!view || !view->isVisible())
            continue;
        QWidget *window = view->window();
        const QRect rect(view->mapTo(window, QPoint()), view->size());
        if (!byWindow[window].contains(rect))
            byWindow[window].append(rect);
    }
    for (auto it = byWindow.constBegin(); it != byWindow.constEnd(); ++it)
        repaintTogether(it.key(), it.value());
}

} // namespace

void RepaintBatch::update(QWidget *view)
{
    view->update();
    if (!view->isVisible())
        return;
    // Run before the window's own repaint request, which Qt posts at a low priority.
    if (g_pending.isEmpty())
        Dispatch::mainAsync(flush);
    g_pending.append(view);
}
