#pragma once

#include "TableViewCell.h"

class Label;
class View;

// One row of the sub-account picker: the nickname, and a mark on the sub-account used last.
class TJSubViewCell : public TableViewCell
{
    Q_OBJECT
public:
    static inline const QString kReuseIdentifier = QStringLiteral("TJSubViewCell");
    static constexpr double kRowHeight = 55;

    explicit TJSubViewCell(QWidget *parent = nullptr);

    Label *lastL() const { return m_lastL; }
    Label *nameL() const { return m_nameL; }

protected:
    // In points at the scale of the picker that holds the row.
    void resizeEvent(QResizeEvent *event) override;

private:
    Label *m_lastL;
    Label *m_nameL;
    View *m_line;
};
