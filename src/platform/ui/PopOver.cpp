/*
 * Helps to place a bubble over a host view. A bubble is marked by a property holding the area it
 * describes, and that mark also keeps its own texts out of the list textsIn() gathers. A candidate
 * rect can then be held to roomIn() and judged by textsCut().
 */
#include "PopOver.h"

#include "Button.h"
#include "Label.h"
#include "TextBlock.h"

#include <QStyle>
#include <QVariant>
#include <QWidget>

namespace {

const char *const SourceRect = "h5host_popOverSourceRect";

} // namespace

namespace PopOver {

void setSourceRect(QWidget *popOver, const QRectF &area)
{
    popOver->setProperty(SourceRect, area);
}

std::optional<QRectF> sourceRect(const QWidget *popOver)
{
    const QVariant area = popOver ? popOver->property(SourceRect) : QVariant();
    if (!area.isValid())
        return std::nullopt;
    return area.toRectF();
}

QRectF roomIn(const QWidget *host)
{
    // The window's origin is mapped into host's coordinates: a host 100 wide that starts 20 pixels
    // left of the window keeps only 20 to 100.
    const QWidget *top = host->window();
    const QRectF window(host->mapFrom(top, QPoint()), top->size());
    return QRectF(QPointF(), host->size()).intersected(window);
}

QList<QRectF> textsIn(const QWidget *host)
{
    QList<QRectF> texts;
    if (!host)
        return texts;
    // The walk stops before host itself, so a host that is a pop-over still reports its own texts.
    const auto inPopOver = [host](const QWidget *view) {
        for (; view && view != host; view = view->parentWidget()) {
            if (sourceRect(view))
                return true;
        }
        return false;
    };
    for (const QWidget *view : host->findChildren<QWidget *>()) {
        if (!view->isVisibleTo(host) || inPopOver(view))
            continue;
        QRectF ink;
        if (auto *label = qobject_cast<const Label *>(view)) {
            if (label->text().isEmpty() && !label->hasAttributedText())
                continue;
            const QRect area = label->rect();
            // Only the measured lines count, placed by the label's alignment, so blank space in a
            // large label is free to cover.
            const QSize size = TextBlock::measure(label->attributedText(), label->font(), area.width(),
                                                  label->numberOfLines())
                                   .boundedTo(area.size());
            ink = QStyle::alignedRect(Qt::LeftToRight, label->alignment(), size, area);
        } else if (auto *button = qobject_cast<const Button *>(view)) {
            if (button->currentTitle().isEmpty())
                continue;
            ink = QRectF(button->rect());
        } else {
            continue;
        }
        if (!ink.isEmpty())
            texts << QRectF(view->mapTo(host, ink.topLeft().toPoint()), ink.size());
    }
    return texts;
}

int textsCut(const QList<QRectF> &texts, const QRectF &rect)
{
    int cut = 0;
    for (const QRectF &text : texts) {
        // A pixel's touch at an edge is no cut.
        const QRectF inner = text.adjusted(1, 1, -1, -1);
        // A text from 0 to 10 counts as 1 to 9: a rect starting at 9 misses it, one starting at 5
        // cuts it.
        if (rect.intersects(inner) && !rect.contains(inner))
            ++cut;
    }
    return cut;
}

} // namespace PopOver
