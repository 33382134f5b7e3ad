#pragma once

#include "AggregationLedger.h"
#include "PropsCatalogue.h"
#include "PropsClaims.h"
#include "PropsLedger.h"
#include "PropsShop.h"
#include "PropsSignature.h"
#include "SandboxData.h"
#include "SandboxServer.h"

#include <functional>

class SandboxFields;

// The props service: the age notice, the boot data, red dots, online and level reports and
// the lucky gift of a role, the menus, the daily gift, the claims and turntable draws of the
// panes, the coin shop, props orders, crash reports and the pictures the menus name
// ("/images/<file>"). A props order counts as paid once the aggregation service took it. Queries and form posts in, {code, msg, data}
// out; success is code "200", a refusal code "400" with its reason in msg. It knows the
// roles the aggregation service was told of, and checks every signed request with the
// props signing key.
class PropsService
{
public:
    PropsService(const SandboxData &data, const AggregationLedger &roles);

    void setBaseUrl(const QString &baseUrl) { m_catalogue.setBaseUrl(baseUrl); }
    SandboxReply handle(const SandboxRequest &request);
    const PropsLedger &ledger() const { return m_ledger; }
    const PropsCatalogue &catalogue() const { return m_catalogue; }

private:
    QJsonObject notice(const SandboxFields &fields);
    QJsonObject bootIndex(const SandboxFields &fields);
    QJsonObject bootRedlist(const SandboxFields &fields);
    QJsonObject bootOnline(const SandboxFields &fields);
    QJsonObject bootLevel(const SandboxFields &fields);
    QJsonObject bootLuck(const SandboxFields &fields);
    QJsonObject newMenu(const SandboxFields &fields);
    QJsonObject dayMenu(const SandboxFields &fields);
    QJsonObject newOrder(const SandboxFields &fields);
    QJsonObject crash(const SandboxFields &fields);
    QJsonObject shopIndex(const SandboxFields &fields);
    static SandboxReply logged(const SandboxRequest &request, const QJsonObject &reply);

    // The claims, draws and coin-shop calls of the signed set / of the shop set, by path.
    using ClaimCall = std::function<QJsonObject(PropsService &, const PropsClaims::Claim &)>;
    using ShopCall = std::function<QJsonObject(PropsService &, PropsLedger::Holdings &)>;
    static const QHash<QString, ClaimCall> &claimRoutes();
    static const QHash<QString, ShopCall> &shopRoutes();
    // The call run for the role of a request whose signature holds; the refusal otherwise.
    QJsonObject signedClaim(const SandboxFields &fields, const ClaimCall &call);
    QJsonObject shopCall(const SandboxFields &fields, const ShopCall &call);
    // What the role holds: its records and its paid props orders.
    PropsCatalogue::Standing standing(const QString &roleId, const PropsLedger::RoleState &day,
                                      const PropsLedger::Holdings &held) const;
    static PropsSignature::Role signedRole(const SandboxFields &fields);

    // The role that role_id (its aggregation id), server_id and, when sent, player_id name
    // in the game of game_id; with signed, also super_user_id and platform_id. Nothing, with
    // the refusal, otherwise.
    const AggregationLedger::Role *knownRole(const SandboxFields &fields, bool signedSet, QJsonObject *refusal) const;
    // The refusal of a claim, draw or order whose fields are missing or whose sign is wrong;
    // empty when it holds.
    static QJsonObject claimFault(const SandboxFields &fields);
    // The role of a claim or order whose signature holds, or nothing with the refusal.
    const AggregationLedger::Role *claimingRole(const SandboxFields &fields, QJsonObject *refusal) const;
    SandboxReply image(const QString &name) const;

    const SandboxData &m_data;
    const AggregationLedger &m_roles;
    PropsLedger m_ledger;
    PropsCatalogue m_catalogue;
    PropsClaims m_claims;
    PropsShop m_shop;
};
