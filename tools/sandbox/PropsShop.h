#pragma once

#include "PropsCatalogue.h"
#include "PropsLedger.h"
#include "SandboxData.h"

#include <QJsonArray>
#include <QJsonObject>

// The daily welfare pane's coin shop: shop coins of each role, three sign-in steps and a
// luxury gift that earn them, and exchange rows that spend them, seeded from shop.json.
class PropsShop
{
public:
    PropsShop(const SeedProps &seed, const PropsCatalogue &catalogue);

    // The recommended games.
    QJsonArray games() const;
    // {coins, gift: the four steps with their gift_status}.
    QJsonObject coins(PropsLedger::Holdings &held) const;
    // Signs in the round's next step, once a day.
    QJsonObject signIn(PropsLedger::Holdings &held) const;
    // The luxury gift of a round whose three steps are signed in.
    QJsonObject luxuryGift(PropsLedger::Holdings &held) const;
    // The exchange rows with their status.
    QJsonArray gifts(PropsLedger::Holdings &held) const;
    // Exchanges a row (its id) for its coins, once.
    QJsonObject exchange(const QString &rowId, PropsLedger::Holdings &held) const;

private:
    // The role's holdings, given the seeded coins on first use.
    PropsLedger::Holdings &started(PropsLedger::Holdings &held) const;

    const QJsonObject &m_seed;
    const PropsCatalogue &m_catalogue;
};
