#pragma once

#include <QObject>
#include <QSet>
#include <QString>

class NVPropsPaneCell;

// The claims of a welfare pane's rows: one request a row at a time. A success shows
// "领取成功" and asks the window to reload the menu (kind 1 with the menu id); a refusal or
// a failure frees the row for another tap. A row whose claim succeeded stays taken until
// the pane is bound again with its new state.
class NVWelfareClaim : public QObject
{
    Q_OBJECT
public:
    explicit NVWelfareClaim(NVPropsPaneCell *pane);

    // Posts path for the menu with good id and remark; row names the row for the guard.
    void claim(const QString &row, const QString &menuId, const QString &goodId, const QString &remark,
               const QString &path);
    bool isClaiming(const QString &row) const { return m_claiming.contains(row); }
    // A new binding: the rows show their states from the new record.
    void reset() { m_claiming.clear(); }

private:
    NVPropsPaneCell *m_pane;
    QSet<QString> m_claiming;
};
