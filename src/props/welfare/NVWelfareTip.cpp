#include "NVWelfareTip.h"

#include "NVFloatTipView.h"
#include "NVJHPorPropsGiftsView.h"
#include "NVJHPropsButton.h"
#include "NVPropsPaneCell.h"
#include "NVScale.h"
#include "TableView.h"

#include <QPointer>

#include <algorithm>

namespace {

template <typename T>
T *ancestor(QWidget *view)
{
    for (QWidget *up = view ? view->parentWidget() : nullptr; up; up = up->parentWidget()) {
        if (auto *found = qobject_cast<T *>(up))
            return found;
    }
    return nullptr;
}

QWidget *landscapeHost(NVJHPropsButton *tile, NVWelfareTip::Host kind)
{
    auto *pane = ancestor<NVPropsPaneCell>(tile);
    if (kind == NVWelfareTip::Host::Pane || !pane)
        return pane;
    auto *table = ancestor<TableView>(pane);
    return table && table->parentWidget() ? table->parentWidget() : static_cast<QWidget *>(pane);
}

} // namespace

double NVWelfareTip::portraitLeft(const QRectF &tile, const QRectF &span, double tipWidth, double insetLeft,
                                  double insetRight)
{
    // What counts is the bubble the eye sees, not the room its art keeps beside it.
    const double bubble = tipWidth - insetLeft - insetRight;
    if (span.width() < bubble)
        return span.center().x() - bubble / 2 - insetLeft;
    return std::clamp(tile.center().x() - bubble / 2, span.left(), span.right() - bubble) - insetLeft;
}

void NVWelfareTip::show(NVJHPropsButton *tile, bool landscape, Host host, QWidget *span, const QRectF &spanRect)
{
    auto *tip = new NVFloatTipView(landscape);
    tip->setModel(tile->model());
    if (landscape) {
        tip->showBeside(landscapeHost(tile, host), tile, NVScaleLandscape);
        return;
    }
    // The window places a portrait tip by how far left of its tile it stands.
    const QPointF tileAt = tile->mapToGlobal(QPointF());
    const QRectF tileBox(tileAt, QSizeF(tile->size()));
    const QRectF spanBox(span->mapToGlobal(spanRect.topLeft()), spanRect.size());
    // The bubble's art draws its border 1.5 design units in on either side; over or under its
    // tile the tail hangs from the bubble's foot or head, so nothing else stands beside it.
    const double inset = NVScalePortrait(1.5);
    const double left = portraitLeft(tileBox, spanBox, tip->frame().width(), inset, inset);
    QPointer<NVFloatTipView> shown(tip);
    tip->showInPortraitWindow(NVFloatTipView::portraitWindow<NVJHPorPropsGiftsView>(), tile,
                              (tileBox.left() - left) / NVScalePortrait(1));
    // Over its tile, it comes down by the gap the window leaves, so that its tail reaches the
    // tile and its bubble covers the whole line over the tile (a pack's threshold, a row's
    // names), never half of it.
    if (!shown || !shown->parentWidget())
        return;
    const double tileTop = shown->parentWidget()->mapFromGlobal(tile->mapToGlobal(QPointF())).y();
    const double gap = tileTop - shown->frame().bottom();
    if (gap > 0)
        shown->setFrame(shown->frame().translated(0, gap));
}
