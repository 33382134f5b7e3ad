#include "TableViewCell.h"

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

void TableViewCell::paintContent(QPaintEvent *)
{
    if (m_selectionStyle == SelectionStyle::None || !(isSelected() || isHighlighted()))
        return;
    QPainter painter(this);
    painter.fillRect(layerBounds(), QColor(217, 217, 217));
}
