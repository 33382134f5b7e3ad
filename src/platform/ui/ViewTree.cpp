/*
 * Finds the part of a window that a view's screen covers, and restacks a view among its siblings.
 */
#include "ViewTree.h"

namespace ViewTree {

QRect screenSpanOf(const QWidget *widget, const QWidget *host)
{
    if (!host)
        return {};
    const QWidget *screen = widget;
    // Ends at the ancestor directly under host, or at a top-level widget when host is not above
    // widget.
    while (screen && screen->parentWidget() && screen->parentWidget() != host)
        screen = screen->parentWidget();
    // A view straight on the window is no screen of its own.
    if (!screen || screen == widget || screen->parentWidget() != host)
        return host->rect();
    // A screen 400 wide at x 300 in a 1000x600 host gives (300, 0, 400, 600).
    const QRect span = QRect(screen->x(), 0, screen->width(), host->height()).intersected(host->rect());
    return span.isEmpty() ? host->rect() : span;
}

void bringSubviewToFront(QWidget *view)
{
    if (view && view->parentWidget())
        view->raise();
}

void sendSubviewToBack(QWidget *view)
{
    if (view && view->parentWidget())
        view->lower();
}

} // namespace ViewTree
