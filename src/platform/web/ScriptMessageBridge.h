#pragma once

#include <QJsonValue>
#include <QObject>
#include <QPointer>

class QWebEnginePage;
class UserContentController;

// The object a page's message handlers talk to over the web channel.
class ScriptMessageBridge : public QObject
{
    Q_OBJECT
public:
    ScriptMessageBridge(UserContentController *controller, QWebEnginePage *page);

    Q_INVOKABLE void postMessage(const QString &name, const QJsonValue &body);

private:
    QPointer<UserContentController> m_controller;
    QPointer<QWebEnginePage> m_page;
};
