#pragma once

#include "TableViewCell.h"

#include <QVariantMap>

class ImageView;
class Label;

// One server opening: a point, the server's name, its day and hour, and "已开服" on grey or
// "未开服" on the accent colour.
class TJServerCell : public TableViewCell
{
    Q_OBJECT
public:
    static inline const QString kReuseIdentifier = QStringLiteral("TJServerCell");
    static constexpr double kRowHeight = 44;

    explicit TJServerCell(QWidget *parent = nullptr);

    // Keys read: "servername", "day", "hour", "status".
    void setDic(const QVariantMap &dic);
    QVariantMap dic() const { return m_dic; }

    Label *statusL() const { return m_statusL; }
    Label *timeL() const { return m_timeL; }
    Label *serverL() const { return m_serverL; }
    ImageView *pointIcon() const { return m_pointIcon; }

protected:
    void resizeEvent(QResizeEvent *event) override;

private:
    Label *m_statusL;
    Label *m_timeL;
    Label *m_serverL;
    ImageView *m_pointIcon;
    QVariantMap m_dic;
};
