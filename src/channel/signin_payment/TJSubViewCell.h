#pragma once

#include "TableViewCell.h"

class ImageView;
class Label;
class View;

// One row of the sub-account picker: the nickname, a mark on the sub-account used last, and
// the chevron that says a tap goes on with that sub-account.
class TJSubViewCell : public TableViewCell
{
    Q_OBJECT
public:
    static inline const QString kReuseIdentifier = QStringLiteral("TJSubViewCell");
    static constexpr double kRowHeight = 55;
    static constexpr double kWidth = 300;

    explicit TJSubViewCell(QWidget *parent = nullptr);

    Label *lastL() const { return m_lastL; }
    Label *nameL() const { return m_nameL; }
    // The rule under the row; the list's last row has none, the add button closing the list.
    void setRuleHidden(bool hidden);
    bool isRuleHidden() const;

protected:
    // In points at the scale of the picker that holds the row.
    void resizeEvent(QResizeEvent *event) override;

private:
    Label *m_lastL;
    Label *m_nameL;
    ImageView *m_chevron;
    View *m_line;
};
