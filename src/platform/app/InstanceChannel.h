#pragma once

#include <QLocalServer>
#include <QObject>
#include <QStringList>
#include <functional>

// One running instance per user and bundle: the first listens on a local socket that only
// the same user can reach; a later launch connects and hands over its URLs.
class InstanceChannel : public QObject
{
    Q_OBJECT
public:
    explicit InstanceChannel(const QString &name, QObject *parent = nullptr);
    ~InstanceChannel() override;

    // Sends the URLs to a running instance; false when none answers.
    bool sendToRunningInstance(const QStringList &urls, int timeoutMs = 2000);
    // Becomes the running instance; each URL a later launch sends reaches received.
    bool listen(std::function<void(const QString &url)> received);

    static constexpr qint64 MaxMessageBytes = 64 * 1024;

private:
    void readFrom(class QLocalSocket *socket);

    QString m_name;
    QLocalServer *m_server = nullptr;
    std::function<void(const QString &)> m_received;
};
