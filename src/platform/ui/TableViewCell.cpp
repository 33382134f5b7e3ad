#include "TableViewCell.h"

#include <QMouseEvent>
#include <QPainter>

TableViewCell::TableViewCell(const QString &reuseIdentifier, QWidget *parent)
    : View(parent)
    , m_reuseIdentifier(reuseIdentifier)
{
}

void TableViewCell::prepareForReuse()
{
    setSelected(false);
    setHighlighted(false);
}

void TableViewCell::setSelected(bool selected)
{
    if (selected == m_selected)
        return;
    m_selected = selected;
    update();
}

void TableViewCell::setHighlighted(bool highlighted)
{
    if (highlighted == m_highlighted)
        return;
    m_highlighted = highlighted;
    update();
}

void TableViewCell::setSelectionStyle(SelectionStyle style)
{
    m_selectionStyle = style;
    update();
}

void TableViewCell::paintContent(QPaintEvent *)
{
    if (m_selectionStyle == SelectionStyle::None || !(m_selected || m_highlighted))
        return;
    QPainter painter(this);
    painter.fillRect(layerBounds(), QColor(217, 217, 217));
}

void TableViewCell::mousePressEvent(QMouseEvent *event)
{
    // The row keeps the touch; the table decides on release whether it was a tap.
    event->accept();
}
