#pragma once

#include "IndexPath.h"
#include "View.h"

template <typename>
class ReusePool;

// One row of a table. Cells are reused: a cell that scrolls out of sight is pooled under its
// reuse identifier and handed out again for another row, after prepareForReuse().
class TableViewCell : public View
{
    Q_OBJECT
public:
    enum class SelectionStyle { None, Gray };

    explicit TableViewCell(const QString &reuseIdentifier = {}, QWidget *parent = nullptr);

    QString reuseIdentifier() const { return m_reuseIdentifier; }
    // The row it shows; invalid while pooled.
    IndexPath indexPath() const { return m_indexPath; }

    // Called when the cell leaves sight: drop what belongs to the old row, cancel its loads.
    virtual void prepareForReuse();

    void setSelected(bool selected);
    bool isSelected() const { return m_selected; }
    void setHighlighted(bool highlighted);
    bool isHighlighted() const { return m_highlighted; }
    void setSelectionStyle(SelectionStyle style);
    SelectionStyle selectionStyle() const { return m_selectionStyle; }

protected:
    void paintContent(QPaintEvent *event) override;
    void mousePressEvent(QMouseEvent *event) override;

private:
    friend class TableView;
    template <typename>
    friend class ReusePool;
    QString m_reuseIdentifier;
    IndexPath m_indexPath;
    bool m_selected = false;
    bool m_highlighted = false;
    SelectionStyle m_selectionStyle = SelectionStyle::Gray;
};
