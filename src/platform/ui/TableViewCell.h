#pragma once

#include "ReusableCell.h"

// One row of a table: grey while selected or highlighted unless its selection style is None.
class TableViewCell : public ReusableCell
{
    Q_OBJECT
public:
    enum class SelectionStyle { None, Gray };

    explicit TableViewCell(const QString &reuseIdentifier = {}, QWidget *parent = nullptr);

    void setSelectionStyle(SelectionStyle style);
    SelectionStyle selectionStyle() const { return m_selectionStyle; }

protected:
    void paintContent(QPaintEvent *event) override;

private:
    SelectionStyle m_selectionStyle = SelectionStyle::Gray;
};
