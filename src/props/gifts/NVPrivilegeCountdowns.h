#pragma once

#include "NVJHPropsModel.h"

#include <QObject>
#include <QPointer>
#include <QString>

class Label;
class NVPropsPaneCell;
class NVTierCountdowns;

// The count-downs of a sponsor menu's tiers that wait for their free opening, one key a tier,
// run for the pane that shows the menu. Every binding starts them again; the count label
// shows the one of the tier on display, and a count-down that runs out asks the window to
// reload the menu (kind 1 with {"menu_id": menu id}).
class NVPrivilegeCountdowns : public QObject
{
    Q_OBJECT
public:
    NVPrivilegeCountdowns(NVPropsPaneCell *pane, Label *countLabel);

    // Starts (or restarts) the key of every waiting tier of the menu and stops the keys of
    // tiers that no longer wait. The key of the last tier started, or empty.
    QString start(const QString &menuId, const QList<List> &tiers);
    // The tier the count label speaks for.
    void setShownTier(const QString &menuId, const List &tier);
    // No tier speaks through the label: another menu shows.
    void clearShown();
    // Stops the shown tier's count-down and hides the label.
    void stopShown();

private:
    void tick(const QString &key, qint64 remaining);
    void finish(const QString &key);

    NVPropsPaneCell *m_pane;
    NVTierCountdowns *m_runs;
    QPointer<Label> m_countLabel;
    QString m_shownKey;
    bool m_shownBoughtAndOpen = false;
};
