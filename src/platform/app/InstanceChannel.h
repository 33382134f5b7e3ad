#pragma once

#include <QLocalServer>
#include <QObject>
#include <QStringList>
#include <functional>
#include <sys/stat.h>

// One running instance per user and bundle: the first listens on a local socket that only
// the same user can reach; a later launch connects and hands over its URLs. The socket lives
// in a folder of the user's own (privateFolder()); a folder or socket that another user owns
// or may write to is refused, so no one else can take the URLs (a sign-in's password among them).
class InstanceChannel : public QObject
{
    Q_OBJECT
public:
    // name: the socket's path, in privateFolder().
    explicit InstanceChannel(const QString &name, QObject *parent = nullptr);
    ~InstanceChannel() override;

    // Sends the URLs to a running instance, those it carries; false when none answers.
    bool sendToRunningInstance(const QStringList &urls, int timeoutMs = 2000);
    // Whether a URL fits in one message; a longer one is not sent (the listener would drop it).
    static bool carries(const QString &url);
    // Becomes the running instance; each URL a later launch sends reaches received.
    bool listen(std::function<void(const QString &url)> received);

    static constexpr qint64 MaxMessageBytes = 64 * 1024;

    // $XDG_RUNTIME_DIR when it is the user's own and closed to others; else the folder
    // h5host-<uid> in the temporary folder, made 0700 when missing. Empty when neither may be used.
    static QString privateFolder();
    // Why a folder (or, with folder false, a socket) of this status may not carry the URLs of
    // the given user; empty when it may.
    static QString refusal(const struct stat &status, uid_t user, bool folder);

private:
    void readFrom(class QLocalSocket *socket);

    QString m_name;
    QLocalServer *m_server = nullptr;
    std::function<void(const QString &)> m_received;
};
