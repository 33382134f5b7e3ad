#pragma once

#include "IndexPath.h"
#include "View.h"

template <typename>
class ReusePool;

// What the cells of tables and collections share. Cells are reused: a cell that leaves sight
// is pooled under its reuse identifier and handed out again for another item, after
// prepareForReuse(). Its selected and highlighted states are set by its list;
// selectedChanged() and highlightedChanged() run on every change, so a subclass shows them
// however it draws. It keeps the touches that land on it: the list decides on release
// whether they were a tap. Accessibility sees it as a selectable list item, named by the
// texts of its labels unless given a name.
class ReusableCell : public View
{
    Q_OBJECT
    Q_PROPERTY(bool selected READ isSelected)
public:
    explicit ReusableCell(const QString &reuseIdentifier = {}, QWidget *parent = nullptr);

    QString reuseIdentifier() const { return m_reuseIdentifier; }
    // The item it shows; invalid while pooled.
    IndexPath indexPath() const { return m_indexPath; }

    // Called when the cell leaves sight: drop what belongs to the old item, cancel its loads.
    virtual void prepareForReuse();

    void setSelected(bool selected);
    bool isSelected() const { return m_selected; }
    void setHighlighted(bool highlighted);
    bool isHighlighted() const { return m_highlighted; }

protected:
    virtual void selectedChanged() {}
    virtual void highlightedChanged() {}
    void mousePressEvent(QMouseEvent *event) override;

private:
    friend class TableView;
    friend class CollectionView;
    template <typename>
    friend class ReusePool;
    // Shows the item at path inside a list's content view.
    void placeIn(QWidget *contentView, const IndexPath &path, bool selected);

    QString m_reuseIdentifier;
    IndexPath m_indexPath;
    bool m_selected = false;
    bool m_highlighted = false;
};
