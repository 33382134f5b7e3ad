#pragma once

#include "TableViewCell.h"

#include <QVariantMap>

class Label;

// One row of the VIP table: the level (label tagged 10) and the recharge it takes (tagged 11),
// the header row in the accent colours.
class TJWelfareVipCell : public TableViewCell
{
    Q_OBJECT
public:
    static inline const QString kReuseIdentifier = QStringLiteral("TJWelfareVipCell");
    static constexpr double kRowHeight = 44;

    explicit TJWelfareVipCell(QWidget *parent = nullptr);

    // Keys read: "item1", "item2".
    void setDic(const QVariantMap &dic);
    QVariantMap dic() const { return m_dic; }
    void setIsFirst(bool isFirst);
    bool isFirst() const { return m_isFirst; }
    // The label with tag 10 or 11, or nullptr.
    Label *labelWithTag(int tag) const;

protected:
    void resizeEvent(QResizeEvent *event) override;

private:
    Label *m_item1;
    Label *m_item2;
    QVariantMap m_dic;
    bool m_isFirst = false;
};
