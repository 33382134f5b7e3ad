#pragma once

#include "FakeService.h"

#include <QJsonObject>
#include <QJsonValue>
#include <QObject>
#include <QString>
#include <functional>

// One request as the channel server received it.
struct ChannelRequest {
    QString path;            // relative to the channel base address, e.g. "login/dologin"
    bool scrambled = false;  // the body came through the channel codec (else a form post)
    bool decoded = false;    // the body could be read (codec or form)
    QJsonObject parameters;  // the decoded body; form values as texts
    FakeRequest raw;

    bool has(const QString &key) const { return parameters.contains(key); }
    QJsonValue value(const QString &key) const { return parameters.value(key); }
};

// A fake channel server on 127.0.0.1. Scrambled requests are decoded with the project's
// codec and answered encoded; form posts are answered with plain JSON. Routes are keyed by
// the path relative to baseUrl(); unknown paths get 404.
//
//   FakeChannelServer server;            // also points [services] channel_base at it
//   server.reply("login/dologin", QJsonObject{{"z", 1}, {"b", "player"}});
//   ... run the call ...
//   server.waitForRequests(1);
//   QCOMPARE(server.lastRequest().value("z"), "player");
class FakeChannelServer : public QObject
{
    Q_OBJECT
public:
    using Handler = std::function<QJsonValue(const ChannelRequest &)>;

    // With useAsChannelBase, the channel base address setting points here for the test.
    explicit FakeChannelServer(bool useAsChannelBase = true, QObject *parent = nullptr);

    // "http://127.0.0.1:<port>/sdkapicoupon2/"
    QString baseUrl() const;
    void useAsChannelBase() const;
    // A base address on a port that refuses connections.
    static QString refusedBaseUrl();

    // Answers with object, encoded or plain as the request came.
    void reply(const QString &path, const QJsonValue &object);
    void reply(const QString &path, Handler handler);
    // Encoded replies put their Base64 text on one line instead of 64-character lines.
    void setOneLineReplies(bool oneLine) { m_oneLine = oneLine; }
    // Bytes as they are (not gzip, not framed...), with status and content type.
    void replyRaw(const QString &path, const QByteArray &body, int status = 200,
                  const QByteArray &contentType = "text/html");
    // Accepts the request and never answers.
    void stall(const QString &path);
    // Answers with object, but only when the test calls releaseHeld().
    void hold(const QString &path, const QJsonValue &object);
    void releaseHeld() { m_service.releaseHeld(); }
    // Closes the connection without answering.
    void drop(const QString &path);

    QList<ChannelRequest> requests() const;
    QList<ChannelRequest> requestsTo(const QString &path) const;
    ChannelRequest lastRequest() const;
    int requestCount() const { return m_service.requestCount(); }
    void clearRequests() { m_service.clearRequests(); }
    bool waitForRequests(int count, int timeoutMs = 5000) const { return m_service.waitForRequests(count, timeoutMs); }

    // The channel body of value, as the server sends it.
    QByteArray encode(const QJsonValue &value) const;

    FakeService &service() { return m_service; }

private:
    void route(const QString &path, std::function<FakeReply(const ChannelRequest &)> answer);
    // object encoded or plain as the request came.
    FakeReply answer(const ChannelRequest &request, const QJsonValue &object) const;
    ChannelRequest read(const FakeRequest &raw) const;

    FakeService m_service;
    bool m_oneLine = false;
};
