/*
 * Paints a row's grey background and its keyboard ring; the setters store the state and ask for a
 * repaint, which reads it.
 */
#include "TableViewCell.h"

#include "FocusRing.h"

#include <QPainter>

TableViewCell::TableViewCell(const QString &reuseIdentifier, QWidget *parent)
    : ReusableCell(reuseIdentifier, parent)
{
}

void TableViewCell::setSelectionStyle(SelectionStyle style)
{
    m_selectionStyle = style;
    update();
}

void TableViewCell::setKeyFocused(bool focused)
{
    if (m_keyFocused == focused)
        return;
    m_keyFocused = focused;
    update();
}

void TableViewCell::paintContent(QPaintEvent *)
{
    QPainter painter(this);
    if (m_selectionStyle != SelectionStyle::None && (isSelected() || isHighlighted()))
        painter.fillRect(layerBounds(), QColor(217, 217, 217));
    // Painted last, so the ring lies over the grey of a selected row.
    if (m_keyFocused)
        FocusRing::paint(painter, QRectF(layerBounds()));
}
