#pragma once

#include <QObject>
#include <QPointer>
#include <QString>
#include <QVariantMap>
#include <functional>
#include <map>

struct Notification {
    QString name;
    QVariantMap userInfo;
};

// The process's broadcast of named notifications. Observers are called synchronously, in
// the order they registered, on the thread that posts; an observer whose context object is
// destroyed is dropped without being called.
class NotificationCenter
{
public:
    using Token = quint64;
    using Observer = std::function<void(const Notification &)>;

    static NotificationCenter &defaultCenter();

    Token addObserver(const QString &name, QObject *context, Observer observer);
    void removeObserver(Token token);
    // Removes every observer registered with this context.
    void removeObserver(QObject *context);
    void post(const QString &name, const QVariantMap &userInfo = QVariantMap());

private:
    struct Entry {
        QString name;
        QPointer<QObject> context;
        bool hasContext = false;
        Observer observer;
    };
    std::map<Token, Entry> m_entries;
    Token m_next = 1;
};
