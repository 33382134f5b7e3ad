#pragma once

#include "NVJHPropsModel.h"

#include <QObject>
#include <QPointer>
#include <QString>
#include <memory>

class Label;
class NVPropsPaneCell;
class NVTierCountdowns;

// The count-downs of a sponsor menu's tiers that wait for their free opening, one key a tier,
// run for the pane that shows the menu. They start from the record a menu load brought and
// count on while the player switches tiers (a binding of the same record); the count label
// shows the one of the tier on display, and a count-down that runs out asks the window to
// reload the menu (kind 1 with {"menu_id": menu id}).
class NVPrivilegeCountdowns : public QObject
{
    Q_OBJECT
public:
    NVPrivilegeCountdowns(NVPropsPaneCell *pane, Label *countLabel);

    // For a record not started yet: starts (or restarts) the key of every waiting tier of
    // the menu and stops the keys of tiers that no longer wait. The key of the last waiting
    // tier, or empty.
    QString start(const QString &menuId, const std::shared_ptr<NVJHPropsModel> &record);
    // The seconds tier of menuId has left now.
    qint64 remaining(const QString &menuId, const List &tier) const;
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
    std::shared_ptr<NVJHPropsModel> m_started;
    QString m_lastKey;
    QString m_shownKey;
    bool m_shownBoughtAndOpen = false;
};
