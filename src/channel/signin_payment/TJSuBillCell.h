#pragma once

#include "TableViewCell.h"

#include <QVariantMap>

class Label;

// One wallet record: its time and remark on the left, the amount with "+" for income or "-"
// for expense on the right.
class TJSuBillCell : public TableViewCell
{
    Q_OBJECT
public:
    static inline const QString kReuseIdentifier = QStringLiteral("TJSuBillCell");
    static constexpr double kRowHeight = 45;

    explicit TJSuBillCell(QWidget *parent = nullptr);

    // Record keys read: "time", "remark", "money".
    void setDic(const QVariantMap &dic);
    QVariantMap dic() const { return m_dic; }
    // Set after dic: writes the amount with its sign.
    void setIsGet(bool isGet);
    bool isGet() const { return m_isGet; }
    // The rule under the row; the last row ends on the list's own edge instead.
    void setShowsLine(bool shows);

    Label *timeL() const { return m_timeL; }
    Label *numL() const { return m_numL; }
    Label *extL() const { return m_extL; }

protected:
    void resizeEvent(QResizeEvent *event) override;

private:
    Label *m_timeL;
    Label *m_numL;
    Label *m_extL;
    View *m_line;
    QVariantMap m_dic;
    bool m_isGet = false;
};
