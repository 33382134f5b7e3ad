#pragma once

#include "AccountBook.h"
#include "AggregationLedger.h"
#include "AggregationService.h"
#include "ChannelServer.h"
#include "CodeBook.h"
#include "PropsService.h"
#include "SandboxData.h"
#include "SandboxServer.h"

#include <memory>

// A local stand-in for the three services (aggregation, props, channel), each on its own
// port of 127.0.0.1, with their state in memory seeded from the data folder. It signs and
// encodes with the application's own settings ([aggregation] sign_key, [channel]
// key_alphabet), so both ends agree.
class Sandbox
{
public:
    struct Ports {
        quint16 aggregation = 0; // 0: a free port
        quint16 props = 0;
        quint16 channel = 0;
    };

    explicit Sandbox(SandboxData data);
    ~Sandbox();

    // Checks the shared settings and listens; false, with the reason in error, otherwise.
    bool start(const Ports &ports, QString *error);

    // The base addresses as the application's [services] settings take them.
    QString aggregationBase() const;
    QString propsBase() const;
    QString channelBase() const;
    // [channel] download_page: the game-box download page.
    QString downloadPage() const;

    AccountBook &accounts() { return m_accounts; }
    CashierBook &cashier() { return m_channel.cashier(); }
    CentreBook &centre() { return m_channel.centre(); }
    CommentBook &comments() { return m_channel.comments(); }
    const QList<ChannelReceived> &channelReceived() const { return m_channel.received(); }
    const AggregationLedger &ledger() const { return m_ledger; }
    // For a stage that puts a signed-in player with a reported role in place without the
    // application's sign-in road (the gallery).
    AggregationLedger &ledger() { return m_ledger; }
    const PropsLedger &propsLedger() const { return m_props.ledger(); }
    const PropsCatalogue &propsCatalogue() const { return m_props.catalogue(); }

private:
    SandboxData m_data;
    AccountBook m_accounts;
    CodeBook m_codes;
    AggregationLedger m_ledger;
    AggregationService m_aggregation;
    PropsService m_props;
    ChannelServer m_channel;
    std::unique_ptr<SandboxServer> m_aggregationServer;
    std::unique_ptr<SandboxServer> m_propsServer;
    std::unique_ptr<SandboxServer> m_channelServer;
};
