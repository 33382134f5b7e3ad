#pragma once

#include <optional>

#include <QAbstractHttpServer>
#include <QByteArray>
#include <QJsonValue>
#include <QList>
#include <QPair>
#include <QString>
#include <functional>

// One request as a sandbox service received it.
struct SandboxRequest {
    QByteArray method;                            // "GET", "POST", ...
    QString path;                                 // decoded, without the query
    QList<QPair<QString, QString>> query;         // decoded query pairs
    QByteArray contentType;                       // lower-case media type without parameters
    QByteArray referer;                           // the Referer header, empty when none came
    QByteArray body;

    // The form fields of a form post, or the query of a GET.
    QList<QPair<QString, QString>> fields() const;
};

// What a sandbox service answers.
struct SandboxReply {
    int status = 200;
    QByteArray contentType = "application/json";
    QByteArray body;

    static SandboxReply json(const QJsonValue &value, int status = 200);
    static SandboxReply html(const QByteArray &page);
    // A PNG picture, or 404 when there is none.
    static SandboxReply png(const std::optional<QByteArray> &picture);
    static SandboxReply text(int status, const QByteArray &body);
};

// An HTTP server on 127.0.0.1 that hands every request to one handler on the main thread.
class SandboxServer : public QAbstractHttpServer
{
    Q_OBJECT
public:
    using Handler = std::function<SandboxReply(const SandboxRequest &)>;

    explicit SandboxServer(Handler handler, QObject *parent = nullptr);

    // Listens on port (0: a free one); answers the port, 0 when it cannot listen.
    quint16 listenOnLoopback(quint16 port);
    quint16 port() const { return m_port; }
    // "http://127.0.0.1:<port>"
    QString baseUrl() const;

protected:
    bool handleRequest(const QHttpServerRequest &request, QTcpSocket *socket) override;
    void missingHandler(const QHttpServerRequest &request, QTcpSocket *socket) override;

private:
    Handler m_handler;
    quint16 m_port = 0;
};
