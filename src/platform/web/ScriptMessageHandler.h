#pragma once

#include <QJsonValue>
#include <QString>
#include <QUrl>

class UserContentController;

// One message a page posted with window.webkit.messageHandlers.<name>.postMessage(body).
// The body arrives as the page gave it (text, number, list, object); its "%@" text is
// Value::text(body).
struct ScriptMessage {
    QString name;
    QJsonValue body;
    QUrl pageUrl;
};

// Receives the messages posted under the names it was registered for. Called on the main thread.
class ScriptMessageHandler
{
public:
    virtual ~ScriptMessageHandler() = default;
    virtual void userContentController(UserContentController *controller, const ScriptMessage &message) = 0;
};
