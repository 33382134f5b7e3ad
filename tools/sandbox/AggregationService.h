#pragma once

#include "SandboxData.h"
#include "SandboxServer.h"

class AccountBook;
class AggregationLedger;
class SandboxFields;

// The aggregation service: the start-up notice, sign-in registration of channel sign-ins,
// the enter check, signed role reports and signed orders. Form posts in, {code, msg, data}
// out; success is code "200", a refusal code "400" with its reason in msg.
class AggregationService
{
public:
    AggregationService(const SandboxData &data, AccountBook &accounts, AggregationLedger &ledger);

    SandboxReply handle(const SandboxRequest &request);

private:
    QJsonObject init(const SandboxFields &fields);
    QJsonObject loginIndex(const SandboxFields &fields);
    QJsonObject loginEnter(const SandboxFields &fields);
    QJsonObject roleIndex(const SandboxFields &fields);
    QJsonObject orderIndex(const SandboxFields &fields);

    const SandboxData &m_data;
    AccountBook &m_accounts;
    AggregationLedger &m_ledger;
};
