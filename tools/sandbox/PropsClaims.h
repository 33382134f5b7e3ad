#pragma once

#include "PropsCatalogue.h"
#include "PropsLedger.h"

#include <QJsonObject>
#include <QString>

// The claims and turntable draws of the props panes, each for a role whose signed request
// held: what it grants ({list: rewards}) or the refusal, with the role's records moved on.
class PropsClaims
{
public:
    // One signed claim or draw: its menu_id, good_id and remarks, and the role's records.
    struct Claim {
        QString menuId;
        QString goodId;
        QString remarks;
        PropsLedger::RoleState &day;
        PropsLedger::Holdings &held;
        const PropsCatalogue::Standing &standing;
    };

    PropsClaims(const PropsCatalogue &catalogue, PropsLedger &ledger);

    // A turntable draw of remarks ("1" or "5") draws on menu 12 or 13, of one on menu 15.
    QJsonObject draw(const QString &menuId, const Claim &claim);
    // The super turntable's centre gift; remarks is its mid.
    QJsonObject centreGift(const Claim &claim);
    // The draws an online-time turntable step grants; good_id is the step.
    QJsonObject turntableStep(const Claim &claim);
    // Today's rewards of a bought privilege tier of menu 3, 4 or 5.
    QJsonObject privilege(const QString &menuId, const Claim &claim);
    // A cumulative-charge row (good_id) of a tier (remarks).
    QJsonObject cumulative(const Claim &claim);
    // An online-time tier (good_id).
    QJsonObject onlineTime(const Claim &claim);
    // A holiday pack (remarks) of the event (good_id), once.
    QJsonObject holiday(const Claim &claim);
    // Today's rewards of a resource-store (menu 11) or sponsor (menu 14) tier, bought or opened free.
    QJsonObject tier(const QString &menuId, const Claim &claim);

private:
    // The tier (good_id, remarks alike) of a privilege, resource or sponsor menu that the role
    // bought (a resource or sponsor tier: or opened free); empty, with the refusal, otherwise.
    QJsonObject boughtTier(const QString &menuId, const Claim &claim, QJsonObject *refusal) const;
    // Marks the claim of today and answers its rewards, or refuses one made already.
    QJsonObject grantToday(const Claim &claim, const QJsonValue &rewards);

    const PropsCatalogue &m_catalogue;
    PropsLedger &m_ledger;
};
