#include "InstanceChannel.h"

#include "Log.h"
#include "UserFiles.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QLocalSocket>

#include <cerrno>
#include <optional>
#include <unistd.h>

namespace {

// The status of path itself (a link is not followed); nullopt when there is nothing there.
std::optional<struct stat> statusOf(const QString &path)
{
    struct stat status {};
    if (::lstat(QFile::encodeName(path).constData(), &status) != 0)
        return std::nullopt;
    return status;
}

// Whether the socket at path and its folder are the user's own alone; logs why not.
bool isPrivate(const QString &path)
{
    const QString folder = QFileInfo(path).absolutePath();
    const auto folderStatus = statusOf(folder);
    QString problem = folderStatus ? InstanceChannel::refusal(*folderStatus, ::getuid(), true) : QStringLiteral("missing");
    if (problem.isEmpty()) {
        if (const auto socketStatus = statusOf(path))
            problem = InstanceChannel::refusal(*socketStatus, ::getuid(), false);
        if (!problem.isEmpty())
            problem = QStringLiteral("its socket is ") + problem;
    } else {
        problem = QStringLiteral("its folder is ") + problem;
    }
    if (problem.isEmpty())
        return true;
    qCWarning(lcPlatform).noquote() << "the channel of other launches is not used:" << problem << "(" + folder + ")";
    return false;
}

// What stands at the socket's name in our private folder and is no socket (a FIFO, a file, a
// link) is nobody's channel: it goes, so that this instance listens there and later launches
// find it. A link goes itself, never what it names.
void clearName(const QString &path)
{
    const auto status = statusOf(path);
    if (!status || S_ISSOCK(status->st_mode) || status->st_uid != ::getuid())
        return;
    if (!S_ISDIR(status->st_mode) && ::unlink(QFile::encodeName(path).constData()) == 0)
        qCWarning(lcPlatform).noquote() << "the channel of other launches was not a socket; removed" << path;
    else
        UserFiles::setAside(path, QStringLiteral("is not a socket"));
}

// One URL as its line on the channel.
QByteArray message(const QString &url)
{
    return url.toUtf8().replace('\n', "%0A") + '\n';
}

} // namespace

bool InstanceChannel::carries(const QString &url)
{
    // What readFrom() takes in one line, its end included.
    return message(url).size() < MaxMessageBytes;
}

InstanceChannel::InstanceChannel(const QString &name, QObject *parent)
    : QObject(parent)
    , m_name(name)
{
}

InstanceChannel::~InstanceChannel() = default;

bool InstanceChannel::sendToRunningInstance(const QStringList &urls, int timeoutMs)
{
    // Nothing else listens: this launch becomes the instance, and clears the name.
    const auto status = statusOf(m_name);
    if (!status || !S_ISSOCK(status->st_mode) || !isPrivate(m_name))
        return false;
    QLocalSocket socket;
    socket.connectToServer(m_name);
    if (!socket.waitForConnected(timeoutMs))
        return false;
    for (const QString &url : urls) {
        if (carries(url))
            socket.write(message(url));
    }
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
    const QString folder = QFileInfo(m_name).absolutePath();
    if (const auto status = statusOf(folder); status && refusal(*status, ::getuid(), true).isEmpty())
        clearName(m_name);
    if (!isPrivate(m_name))
        return false;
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
            // Bound to this channel, not the socket: the sockets say they are disconnected as
            // the channel's server deletes them, after the channel itself is gone.
            connect(socket, &QLocalSocket::disconnected, this, [this, socket] {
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

QString InstanceChannel::refusal(const struct stat &status, uid_t user, bool folder)
{
    if (status.st_uid != user)
        return QStringLiteral("owned by another user");
    if (folder && !S_ISDIR(status.st_mode))
        return QStringLiteral("not a folder");
    if (!folder && !S_ISSOCK(status.st_mode))
        return QStringLiteral("not a socket");
    if (folder && (status.st_mode & (S_IRWXG | S_IRWXO)))
        return QStringLiteral("open to other users");
    return QString();
}

QString InstanceChannel::privateFolder()
{
    const QString runtime = qEnvironmentVariable("XDG_RUNTIME_DIR");
    if (!runtime.isEmpty()) {
        const auto status = statusOf(runtime);
        const QString problem = status ? refusal(*status, ::getuid(), true) : QStringLiteral("missing");
        if (problem.isEmpty())
            return QDir::cleanPath(runtime);
        qCInfo(lcPlatform).noquote() << "XDG_RUNTIME_DIR is" << problem << "- a folder of h5host's own is used";
    }
    const QString own = QDir::tempPath() + QStringLiteral("/h5host-") + QString::number(::getuid());
    if (::mkdir(QFile::encodeName(own).constData(), 0700) != 0 && errno != EEXIST) {
        qCWarning(lcPlatform).noquote() << "cannot make" << own << "for the channel of other launches";
        return QString();
    }
    const auto status = statusOf(own);
    const QString problem = status ? refusal(*status, ::getuid(), true) : QStringLiteral("missing");
    if (!problem.isEmpty()) {
        qCWarning(lcPlatform).noquote() << own << "is" << problem << "- no channel for other launches";
        return QString();
    }
    return own;
}
