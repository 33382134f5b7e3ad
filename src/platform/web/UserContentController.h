#pragma once

#include "PageLog.h"
#include "ScriptMessageHandler.h"

#include <QHash>
#include <QList>
#include <QObject>
#include <QPointer>
#include <QString>
#include <functional>

class QWebEnginePage;
class ScriptMessageBridge;

// A script the web view adds to every page it loads.
struct UserScript {
    enum InjectionTime { AtDocumentStart, AtDocumentEnd };
    QString source;
    InjectionTime injectionTime = AtDocumentEnd;
    bool forMainFrameOnly = true;
};

// The named script message handlers and user scripts of a web view. A page reaches a
// handler as window.webkit.messageHandlers.<name>.postMessage(body); the object is made by
// a script injected at document creation in the page's own world and carried over
// Qt WebChannel. Messages posted before the channel is up are queued, in order.
class UserContentController : public QObject
{
    Q_OBJECT
public:
    explicit UserContentController(QObject *parent = nullptr);
    ~UserContentController() override;

    // The handler is not owned; remove it before it goes away. A name can hold one handler.
    void addScriptMessageHandler(ScriptMessageHandler *handler, const QString &name);
    void removeScriptMessageHandlerForName(const QString &name);
    QStringList handlerNames() const;

    void addUserScript(const UserScript &script);
    void removeAllUserScripts();

    // Wires a page to this controller (done by WebView).
    void attach(QWebEnginePage *page);
    // Asks a loaded page whether window.webkit.messageHandlers holds every registered name;
    // answered on the main thread, not at all when the page cannot answer. With onceParsed, a
    // document still being parsed, or the empty one a page starts with, is not answered either.
    void checkHandlers(QWebEnginePage *page, std::function<void(bool present)> answer, bool onceParsed = false) const;
    // Gives the page its scripts again, as for a new page (before it loads again).
    void reinstall(QWebEnginePage *page);
    // A line about one page message as it may be logged, or nothing: a page posts as much and
    // as fast as it likes, so such lines are cut and come in a burst within a budget of bytes,
    // then as a count of what was dropped.
    std::optional<QString> messageLine(const QString &text) { return m_messageLines.admit(text); }

    // What a page may send in a second, counted in the page before it crosses (its console's
    // lines, its script messages, and their text, in UTF-16 units); the rest is dropped there.
    static constexpr int ConsoleLinesPerSecond = 1000;
    static constexpr qint64 ConsoleCharactersPerSecond = 16 * 1024 * 1024;
    static constexpr int MessagesPerSecond = 1000;
    static constexpr qint64 MessageCharactersPerSecond = 16 * 1024 * 1024;

private:
    friend class ScriptMessageBridge;
    void deliver(QWebEnginePage *page, const QString &name, const QJsonValue &body);
    void syncScripts();
    void syncScripts(QWebEnginePage *page);
    QString bootstrapSource() const;
    static QString pageLimitsSource();

    QHash<QString, ScriptMessageHandler *> m_handlers;
    QStringList m_order;
    QList<UserScript> m_userScripts;
    QList<QPointer<QWebEnginePage>> m_pages;
    PageLog m_messageLines;
};
