#pragma once

#include <QByteArray>
#include <QJsonDocument>
#include <QList>
#include <QMap>
#include <QObject>
#include <QPair>
#include <QPointer>
#include <QString>
#include <functional>
#include <memory>

class QTcpSocket;

// One request as the fake service received it.
struct FakeRequest {
    QByteArray method;                               // "GET", "POST", ...
    QString path;                                    // decoded path, without the query
    QByteArray rawQuery;                             // as sent, without "?"
    QList<QPair<QString, QString>> query;            // form-decoded query items, in order
    QList<QPair<QByteArray, QByteArray>> headers;    // as sent
    QByteArray body;                                 // raw body
    QList<QPair<QString, QString>> form;             // form-decoded body items, in order

    // Header by case-insensitive name; empty when absent.
    QByteArray header(const QByteArray &name) const;
    bool hasHeader(const QByteArray &name) const;
    QString queryValue(const QString &key) const;
    QString formValue(const QString &key) const;
    bool hasFormKey(const QString &key) const;
};

// What a route answers.
struct FakeReply {
    int status = 200;
    QByteArray body;
    QByteArray contentType = "application/json";
    QList<QPair<QByteArray, QByteArray>> headers;
    bool stall = false; // accept and never answer
    bool drop = false;  // close the connection without answering
    bool hold = false;  // answer only when the test releases held replies
    qint64 streamBytes = 0; // a body of this many bytes, written as the client reads, without a length
    qint64 sentBytes = -1;  // 0 or more: only this much of the body is sent, then the connection closes

    static FakeReply json(const QJsonDocument &document, int status = 200);
    static FakeReply text(const QByteArray &body, int status = 200, const QByteArray &contentType = "text/plain");
    static FakeReply stalled();
    static FakeReply dropped();
    // A reply whose Content-Length is body's size, of which only sentBytes are sent before the
    // connection closes.
    static FakeReply cut(const QByteArray &body, qint64 sentBytes, const QByteArray &contentType = "application/json");
    // A body of bytes of "x" sent while the client keeps reading; the service keeps only a chunk
    // at a time, and streamedBytes() says how far it got.
    static FakeReply streamed(qint64 bytes, const QByteArray &contentType = "application/json");
    // This reply, sent when the test calls releaseHeld().
    static FakeReply held(FakeReply reply);
};

// Splits an application/x-www-form-urlencoded text ("+" is a space) into decoded pairs.
QList<QPair<QString, QString>> decodeForm(const QByteArray &encoded);

// An HTTP service on 127.0.0.1 on a free port. Answers from a route table keyed by path
// (any method); unknown paths get 404. Every request is recorded, including stalled ones.
// Lives on the main thread; tests wait with TestSupport::waitFor or waitForRequests.
class FakeService : public QObject
{
    Q_OBJECT
public:
    using Handler = std::function<FakeReply(const FakeRequest &)>;

    explicit FakeService(QObject *parent = nullptr);
    ~FakeService() override;

    quint16 port() const;
    // "http://127.0.0.1:<port>"
    QString baseUrl() const;
    // baseUrl() followed by path ("/login/index").
    QString url(const QString &path) const;

    void route(const QString &path, const FakeReply &reply);
    void route(const QString &path, int status, const QByteArray &body,
               const QByteArray &contentType = "application/json");
    void route(const QString &path, Handler handler);
    void removeRoute(const QString &path);
    // Every request, routed or not, stalls while this is on.
    void setStallAll(bool stall);
    // Sends the held replies, in the order their requests came.
    void releaseHeld();
    // Sends the held reply at index (0 is the oldest) alone: replies that overtake each other.
    void releaseHeldAt(int index);
    int heldCount() const;

    // Bytes of streamed bodies handed to the network so far.
    qint64 streamedBytes() const { return m_streamedBytes; }
    // Streams whose client went away before their end.
    int abandonedStreams() const { return m_abandonedStreams; }

    QList<FakeRequest> requests() const { return m_requests; }
    QList<FakeRequest> requestsTo(const QString &path) const;
    FakeRequest lastRequest() const;
    int requestCount() const { return m_requests.size(); }
    void clearRequests() { m_requests.clear(); }
    // Runs the event loop until count requests have arrived in total.
    bool waitForRequests(int count, int timeoutMs = 5000) const;

    // A port on 127.0.0.1 that nothing listens on (connections are refused).
    static quint16 refusedPort();

signals:
    void requestReceived(const FakeRequest &request);

private:
    class Server;
    friend class Server;
    void handle(const FakeRequest &request, FakeReply &reply);

    std::unique_ptr<Server> m_server;
    quint16 m_port = 0;
    QMap<QString, Handler> m_routes;
    QList<FakeRequest> m_requests;
    bool m_stallAll = false;
    QList<QPointer<QTcpSocket>> m_stalled;
    qint64 m_streamedBytes = 0;
    int m_abandonedStreams = 0;
};
