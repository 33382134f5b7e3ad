#pragma once

#include <QByteArray>
#include <QMap>
#include <QString>
#include <QStringList>
#include <memory>
#include <optional>

class QThread;
class FakeSecretHandler;

// A Secret Service kept in memory, owning org.freedesktop.secrets on the session bus of a
// private session (TestSupport::inPrivateSession). It answers on a thread of its own, so the
// synchronous keychain calls of the main thread reach it. Every method call is recorded.
class FakeSecretService
{
public:
    enum class Answer {
        Normally,
        Fail,   // an error reply
        Stall,  // never answers
        Prompt, // asks for a prompt that never completes, as a locked or new keyring does
    };

    FakeSecretService();
    ~FakeSecretService();

    // True once the service name is owned.
    bool isRegistered() const;

    // How a method ("CreateItem", "SearchItems", "Delete", ...; "*" for every method) is
    // answered from now on.
    void setAnswer(const QString &method, Answer answer);

    // The member names of the calls received, in order.
    QStringList calls() const;
    int callCount(const QString &method) const;

    // Items as stored: their attributes and secret.
    struct Item {
        QMap<QString, QString> attributes;
        QByteArray secret;
    };
    QList<Item> items() const;
    // The secret of the one item whose attributes include these.
    std::optional<QByteArray> secret(const QMap<QString, QString> &attributes) const;

private:
    std::unique_ptr<QThread> m_thread;
    FakeSecretHandler *m_handler = nullptr;
    bool m_registered = false;
};
