/*
 * Holds a cell's selected and highlighted states and tells subclasses of real changes only. A list
 * calls placeIn() to show an item; prepareForReuse() clears both states through the same setters.
 */
#include "ReusableCell.h"

#include "Accessibility.h"

#include <QMouseEvent>

ReusableCell::ReusableCell(const QString &reuseIdentifier, QWidget *parent)
    : View(parent)
    , m_reuseIdentifier(reuseIdentifier)
{
    Accessibility::install();
}

void ReusableCell::prepareForReuse()
{
    setSelected(false);
    setHighlighted(false);
}

void ReusableCell::setSelected(bool selected)
{
    if (selected == m_selected)
        return;
    m_selected = selected;
    // Runs after the field is set, so an override reads the new state from isSelected().
    selectedChanged();
    update();
}

void ReusableCell::setHighlighted(bool highlighted)
{
    if (highlighted == m_highlighted)
        return;
    m_highlighted = highlighted;
    highlightedChanged();
    update();
}

void ReusableCell::placeIn(QWidget *contentView, const IndexPath &path, bool selected)
{
    // setParent() hides a widget; a cell already in this view skips it and stays shown.
    if (parentWidget() != contentView)
        setParent(contentView);
    m_indexPath = path;
    setSelected(selected);
}

void ReusableCell::mousePressEvent(QMouseEvent *event)
{
    // The cell keeps the touch; its list decides on release whether it was a tap.
    event->accept();
}
