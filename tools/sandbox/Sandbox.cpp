/*
 * Wires the three services to one set of seed data and shared books, and puts a loopback server in
 * front of each. A request reaches its server, which passes it through a lambda to the service's
 * handle and returns the reply. Call start before asking for addresses: until the servers exist,
 * the address methods return empty strings.
 */
#include "Sandbox.h"
#include "DecodeGzipBase64.h"
#include "Settings.h"

#include <QRegularExpression>

namespace {

QString settingsFault()
{
    static const QRegularExpression key(QStringLiteral("^[0-9a-f]{32}$"));
    if (!key.match(Settings::value(QStringLiteral("aggregation"), QStringLiteral("sign_key"))).hasMatch())
        return QStringLiteral("[aggregation] sign_key must be 32 lower-case hexadecimal digits");
    if (!key.match(Settings::value(QStringLiteral("props"), QStringLiteral("sign_key"))).hasMatch())
        return QStringLiteral("[props] sign_key must be 32 lower-case hexadecimal digits");
    if (DecodeGzipBase64::keyAlphabet().isEmpty())
        return QStringLiteral("[channel] key_alphabet must hold 64 characters");
    return QString();
}

} // namespace

// Members are built in the order the header declares them, and m_data must stay first: the later
// ones read it, not the moved-from parameter. The books and the ledger likewise have to precede
// the services that receive them.
Sandbox::Sandbox(SandboxData data)
    : m_data(std::move(data))
    , m_accounts(m_data.accounts)
    , m_codes(m_data.codes.fixed_code, m_data.codes.valid_seconds)
    , m_aggregation(m_data, m_accounts, m_ledger)
    , m_props(m_data, m_ledger)
    , m_channel(m_data, m_accounts, m_codes)
{
}

Sandbox::~Sandbox() = default;

bool Sandbox::start(const Ports &ports, QString *error)
{
    if (const QString fault = settingsFault(); !fault.isEmpty()) {
        *error = fault;
        return false;
    }
    // The handlers capture this, so the Sandbox must stay at its address while the servers live.
    // The server pointers are declared last in the header and are therefore destroyed before the
    // services they call.
    m_aggregationServer = std::make_unique<SandboxServer>(
        [this](const SandboxRequest &request) { return m_aggregation.handle(request); });
    m_propsServer = std::make_unique<SandboxServer>(
        [this](const SandboxRequest &request) { return m_props.handle(request); });
    m_channelServer = std::make_unique<SandboxServer>(
        [this](const SandboxRequest &request) { return m_channel.handle(request); });
    const struct {
        SandboxServer *server;
        quint16 port;
        const char *name;
    } listeners[] = {{m_aggregationServer.get(), ports.aggregation, "aggregation"},
                     {m_propsServer.get(), ports.props, "props"},
                     {m_channelServer.get(), ports.channel, "channel"}};
    for (const auto &listener : listeners) {
        if (!listener.server->listenOnLoopback(listener.port)) {
            *error = QStringLiteral("the %1 service cannot listen on 127.0.0.1:%2")
                         .arg(QLatin1String(listener.name))
                         .arg(listener.port);
            return false;
        }
    }
    // Set only after listening succeeded, because a requested port of 0 becomes a real port number
    // at that point.
    m_props.setBaseUrl(m_propsServer->baseUrl());
    m_channel.setBaseUrl(m_channelServer->baseUrl());
    return true;
}

QString Sandbox::aggregationBase() const
{
    return m_aggregationServer ? m_aggregationServer->baseUrl() : QString();
}

QString Sandbox::propsBase() const
{
    return m_propsServer ? m_propsServer->baseUrl() : QString();
}

QString Sandbox::channelBase() const
{
    // The application's address carries the path prefix, while setBaseUrl above was given the bare
    // server address.
    return m_channelServer ? m_channelServer->baseUrl() + ChannelServer::pathPrefix() : QString();
}

QString Sandbox::downloadPage() const
{
    return m_channelServer ? m_channel.downloadPage() : QString();
}
