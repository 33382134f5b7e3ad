#include "InstanceChannel.h"

#include "Log.h"

#include <QLocalSocket>

InstanceChannel::InstanceChannel(const QString &name, QObject *parent)
    : QObject(parent)
    , m_name(name)
{
}

InstanceChannel::~InstanceChannel() = default;

bool InstanceChannel::sendToRunningInstance(const QStringList &urls, int timeoutMs)
{
    QLocalSocket socket;
    socket.connectToServer(m_name);
    if (!socket.waitForConnected(timeoutMs))
        return false;
    for (const QString &url : urls)
        socket.write(url.toUtf8().replace('\n', "%0A") + '\n');
    socket.flush();
    while (socket.bytesToWrite() > 0 && socket.waitForBytesWritten(timeoutMs)) {
    }
    socket.disconnectFromServer();
    if (socket.state() != QLocalSocket::UnconnectedState)
        socket.waitForDisconnected(timeoutMs);
    return true;
}

bool InstanceChannel::listen(std::function<void(const QString &)> received)
{
    m_received = std::move(received);
    m_server = new QLocalServer(this);
    m_server->setSocketOptions(QLocalServer::UserAccessOption);
    if (!m_server->listen(m_name)) {
        // A socket left behind by an instance that crashed: nobody answered on it.
        QLocalServer::removeServer(m_name);
        if (!m_server->listen(m_name)) {
            qCWarning(lcPlatform) << "cannot listen for other launches:" << m_server->errorString();
            return false;
        }
    }
    connect(m_server, &QLocalServer::newConnection, this, [this] {
        while (QLocalSocket *socket = m_server->nextPendingConnection()) {
            connect(socket, &QLocalSocket::readyRead, this, [this, socket] { readFrom(socket); });
            connect(socket, &QLocalSocket::disconnected, socket, [this, socket] {
                readFrom(socket);
                socket->deleteLater();
            });
            readFrom(socket);
        }
    });
    return true;
}

void InstanceChannel::readFrom(QLocalSocket *socket)
{
    while (socket->canReadLine()) {
        const QByteArray line = socket->readLine(MaxMessageBytes);
        if (!line.endsWith('\n')) {
            qCWarning(lcPlatform) << "an over-long message from another launch was dropped";
            socket->abort();
            return;
        }
        const QByteArray url = line.trimmed();
        if (!url.isEmpty() && m_received)
            m_received(QString::fromUtf8(url));
    }
    if (socket->bytesAvailable() > MaxMessageBytes) {
        qCWarning(lcPlatform) << "an over-long message from another launch was dropped";
        socket->abort();
    }
}
