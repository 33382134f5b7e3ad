#pragma once

#include "ReusableCell.h"

// One row of a table: grey while selected or highlighted unless its selection style is None,
// ringed while the keyboard points at it.
class TableViewCell : public ReusableCell
{
    Q_OBJECT
public:
    enum class SelectionStyle { None, Gray };

    explicit TableViewCell(const QString &reuseIdentifier = {}, QWidget *parent = nullptr);

    void setSelectionStyle(SelectionStyle style);
    SelectionStyle selectionStyle() const { return m_selectionStyle; }

    // Set by the table that takes the keys for its rows.
    void setKeyFocused(bool focused);
    bool isKeyFocused() const { return m_keyFocused; }

protected:
    void paintContent(QPaintEvent *event) override;

private:
    SelectionStyle m_selectionStyle = SelectionStyle::Gray;
    bool m_keyFocused = false;
};
