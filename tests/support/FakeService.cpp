/*
 * Runs a local HTTP server that gives prepared answers and keeps what it was asked.
 * Server::handleRequest turns each request into a FakeRequest and passes it to
 * FakeService::handle, which records it, announces it and picks the reply by path. Back in the
 * server, the flags of the reply decide how it goes out: not at all, cut short, streamed, held for
 * later or whole. Held replies and stalled sockets stay listed until the test releases them or the
 * service is destroyed.
 */
#include "FakeService.h"

#include "PercentEncoding.h"
#include "TestSupport.h"

#include <QAbstractHttpServer>
#include <QHttpServerRequest>
#include <QHttpServerResponder>
#include <QMetaEnum>
#include <QPointer>
#include <QTcpServer>
#include <QTcpSocket>
#include <QUrl>

namespace {

// The first match wins: for "a=1&a=2" the value of a is "1". A missing key and an empty value look
// alike here, which is why hasFormKey exists.
QString valueOf(const QList<QPair<QString, QString>> &items, const QString &key)
{
    for (const auto &item : items) {
        if (item.first == key)
            return item.second;
    }
    return QString();
}

QByteArray methodName(QHttpServerRequest::Method method)
{
    const QMetaEnum meta = QMetaEnum::fromType<QHttpServerRequest::Method>();
    // Turns the enum's key name into the form used on the wire, "Get" into "GET".
    return QByteArray(meta.valueToKey(int(method))).toUpper();
}

} // namespace

QList<QPair<QString, QString>> decodeForm(const QByteArray &encoded)
{
    return PercentEncoding::decodeForm(encoded);
}

QByteArray FakeRequest::header(const QByteArray &name) const
{
    for (const auto &entry : headers) {
        if (entry.first.compare(name, Qt::CaseInsensitive) == 0)
            return entry.second;
    }
    return QByteArray();
}

// Tells a header sent with an empty value from one that was not sent; header() gives empty for
// both.
bool FakeRequest::hasHeader(const QByteArray &name) const
{
    for (const auto &entry : headers) {
        if (entry.first.compare(name, Qt::CaseInsensitive) == 0)
            return true;
    }
    return false;
}

QString FakeRequest::queryValue(const QString &key) const
{
    return valueOf(query, key);
}

QString FakeRequest::formValue(const QString &key) const
{
    return valueOf(form, key);
}

bool FakeRequest::hasFormKey(const QString &key) const
{
    for (const auto &item : form) {
        if (item.first == key)
            return true;
    }
    return false;
}

FakeReply FakeReply::json(const QJsonDocument &document, int status)
{
    FakeReply reply;
    reply.status = status;
    reply.body = document.toJson(QJsonDocument::Compact);
    return reply;
}

FakeReply FakeReply::text(const QByteArray &body, int status, const QByteArray &contentType)
{
    FakeReply reply;
    reply.status = status;
    reply.body = body;
    reply.contentType = contentType;
    return reply;
}

FakeReply FakeReply::stalled()
{
    FakeReply reply;
    reply.stall = true;
    return reply;
}

FakeReply FakeReply::held(FakeReply reply)
{
    reply.hold = true;
    return reply;
}

FakeReply FakeReply::streamed(qint64 bytes, const QByteArray &contentType)
{
    FakeReply reply;
    reply.streamBytes = bytes;
    reply.contentType = contentType;
    return reply;
}

FakeReply FakeReply::dropped()
{
    FakeReply reply;
    reply.drop = true;
    return reply;
}

FakeReply FakeReply::cut(const QByteArray &body, qint64 sentBytes, const QByteArray &contentType)
{
    // Built as a complete reply first, because Content-Length is later taken from the full body.
    // Any sentBytes of 0 or more switches the cut on, and 0 sends the headers alone.
    FakeReply reply = text(body, 200, contentType);
    reply.sentBytes = sentBytes;
    return reply;
}

class FakeService::Server : public QAbstractHttpServer
{
public:
    explicit Server(FakeService *owner)
        : m_owner(owner)
    {
    }

protected:
    bool handleRequest(const QHttpServerRequest &request, QTcpSocket *socket) override
    {
        const QUrl url = request.url();
        FakeRequest recorded;
        recorded.method = methodName(request.method());
        // Decoded in full, so a request for "/a%20b" meets the route "/a b".
        recorded.path = url.path(QUrl::FullyDecoded);
        // Kept encoded until decodeForm has split it; decoding first would turn an escaped "&"
        // inside a value into a separator.
        recorded.rawQuery = url.query(QUrl::FullyEncoded).toLatin1();
        recorded.query = decodeForm(recorded.rawQuery);
        recorded.headers = request.headers();
        recorded.body = request.body();
        // The body is split as a form whatever its content type, so form means something only for
        // requests that sent one.
        recorded.form = decodeForm(recorded.body);

        FakeReply reply;
        m_owner->handle(recorded, reply);
        // The order of these checks decides when several flags are set: stall comes first, then
        // drop, stream, cut and hold. A streamed reply wrapped in held() is therefore sent at
        // once.
        if (reply.stall) {
            m_owner->m_stalled.append(socket);
            return true;
        }
        if (reply.drop) {
            socket->abort();
            return true;
        }
        if (reply.streamBytes > 0) {
            stream(socket, reply);
            return true;
        }
        if (reply.sentBytes >= 0) {
            sendCut(socket, reply);
            return true;
        }
        QHttpServerResponder responder = makeResponder(request, socket);
        if (reply.hold) {
            // The responder can only be moved, so it is kept with its reply until a release call
            // sends them.
            m_held.push_back(std::make_unique<Held>(Held{std::move(responder), reply, socket}));
            return true;
        }
        send(responder, reply);
        return true;
    }

    // Has nothing to do, because handleRequest returns true on every path and so claims each
    // request.
    void missingHandler(const QHttpServerRequest &, QTcpSocket *) override {}

public:
    static void send(QHttpServerResponder &responder, const FakeReply &reply)
    {
        responder.writeStatusLine(QHttpServerResponder::StatusCode(reply.status));
        if (!reply.contentType.isEmpty())
            responder.writeHeader("Content-Type", reply.contentType);
        for (const auto &header : reply.headers)
            responder.writeHeader(header.first, header.second);
        responder.writeHeader("Content-Length", QByteArray::number(reply.body.size()));
        responder.writeBody(reply.body);
    }

    static void sendCut(QTcpSocket *socket, const FakeReply &reply)
    {
        // Written by hand because the length must promise more than is sent. With a body of 10
        // bytes and sentBytes 4, the header says 10, four bytes follow and the connection closes.
        QByteArray head = "HTTP/1.1 " + QByteArray::number(reply.status) + " OK\r\nContent-Type: " + reply.contentType
            + "\r\nContent-Length: " + QByteArray::number(reply.body.size()) + "\r\n";
        for (const auto &header : reply.headers)
            head += header.first + ": " + header.second + "\r\n";
        socket->write(head + "\r\n" + reply.body.left(reply.sentBytes));
        // Closes after the pending bytes have gone out, where abort() would throw them away.
        socket->disconnectFromHost();
    }

    // Writes the body a chunk at a time, the next only when the socket has sent most of the last.
    void stream(QTcpSocket *socket, const FakeReply &reply)
    {
        static constexpr qint64 chunk = 64 * 1024;
        // There is no Content-Length, so the end of the body is marked by closing the connection.
        socket->write("HTTP/1.1 200 OK\r\nContent-Type: " + reply.contentType + "\r\nConnection: close\r\n\r\n");
        // Shared by both lambdas below, so the disconnect handler sees how much the pump still had
        // to write.
        auto left = std::make_shared<qint64>(reply.streamBytes);
        // The socket's callbacks may run after the service is gone, so the counters are touched
        // only while this pointer is set.
        QPointer<FakeService> owner(m_owner);
        auto pump = [socket, left, owner] {
            static const QByteArray data(chunk, 'x');
            // Writes only while less than one chunk is waiting, which keeps the waiting body data
            // below two chunks even if the client reads slowly. A body of 100 KiB goes out as
            // 65536 and then 36864 bytes.
            while (*left > 0 && socket->bytesToWrite() < chunk && socket->state() == QAbstractSocket::ConnectedState) {
                const qint64 size = qMin(chunk, *left);
                socket->write(data.constData(), size);
                *left -= size;
                if (owner)
                    owner->m_streamedBytes += size;
            }
            // Closes once everything has been handed over and the socket's buffer is empty.
            if (*left == 0 && socket->bytesToWrite() == 0)
                socket->disconnectFromHost();
        };
        QObject::connect(socket, &QTcpSocket::bytesWritten, socket, pump);
        QObject::connect(socket, &QTcpSocket::disconnected, socket, [left, owner] {
            // Bytes still left when the connection ends mean the client went away early; a
            // finished stream has none and is not counted.
            if (*left > 0 && owner)
                ++owner->m_abandonedStreams;
        });
        // Writes the first chunk; after that bytesWritten keeps the pump going.
        pump();
    }

    struct Held {
        QHttpServerResponder responder;
        FakeReply reply;
        // Becomes null when the socket is deleted, so a release can skip a client that has gone.
        QPointer<QTcpSocket> socket;
    };
    std::vector<std::unique_ptr<Held>> m_held;

private:
    FakeService *m_owner;
};

FakeService::FakeService(QObject *parent)
    : QObject(parent)
    , m_server(std::make_unique<Server>(this))
{
    // Port 0 lets the system pick a free port, so several services can run side by side.
    m_port = m_server->listen(QHostAddress::LocalHost, 0);
    Q_ASSERT(m_port != 0);
}

FakeService::~FakeService()
{
    // These sockets never got an answer, so they are aborted to end the wait of clients still
    // connected. Entries whose socket is already gone are null.
    for (const auto &socket : std::as_const(m_stalled)) {
        if (socket)
            socket->abort();
    }
}

quint16 FakeService::port() const
{
    return m_port;
}

QString FakeService::baseUrl() const
{
    return QStringLiteral("http://127.0.0.1:%1").arg(m_port);
}

QString FakeService::url(const QString &path) const
{
    return baseUrl() + path;
}

void FakeService::route(const QString &path, const FakeReply &reply)
{
    // The reply is copied into the handler, so every request to this path gets the same answer. A
    // later route() for the path replaces it.
    m_routes.insert(path, [reply](const FakeRequest &) { return reply; });
}

void FakeService::route(const QString &path, int status, const QByteArray &body, const QByteArray &contentType)
{
    route(path, FakeReply::text(body, status, contentType));
}

void FakeService::route(const QString &path, Handler handler)
{
    m_routes.insert(path, std::move(handler));
}

void FakeService::removeRoute(const QString &path)
{
    m_routes.remove(path);
}

void FakeService::releaseHeld()
{
    // The list is emptied before anything is sent, so no reply can be released twice.
    auto held = std::exchange(m_server->m_held, {});
    for (const auto &entry : held) {
        if (entry->socket)
            Server::send(entry->responder, entry->reply);
    }
}

void FakeService::releaseHeldAt(int index)
{
    auto &held = m_server->m_held;
    Q_ASSERT(index >= 0 && index < int(held.size()));
    // Taken out before the erase, which would destroy it. Later entries move down by one: with A,
    // B and C held, releasing 1 sends B, and C is then at 1.
    const auto entry = std::move(held[size_t(index)]);
    held.erase(held.begin() + index);
    if (entry->socket)
        Server::send(entry->responder, entry->reply);
}

int FakeService::heldCount() const
{
    return int(m_server->m_held.size());
}

void FakeService::setStallAll(bool stall)
{
    m_stallAll = stall;
}

QList<FakeRequest> FakeService::requestsTo(const QString &path) const
{
    QList<FakeRequest> matching;
    for (const auto &request : m_requests) {
        if (request.path == path)
            matching.append(request);
    }
    return matching;
}

FakeRequest FakeService::lastRequest() const
{
    return m_requests.isEmpty() ? FakeRequest() : m_requests.last();
}

bool FakeService::waitForRequests(int count, int timeoutMs) const
{
    // count is a total since the last clearRequests(), not a number of further requests. After two
    // have arrived, waiting for one more means passing 3.
    return TestSupport::waitFor([&] { return m_requests.size() >= count; }, timeoutMs);
}

quint16 FakeService::refusedPort()
{
    // Listens for a moment only to have the system choose a free port, then closes so that
    // connections to it are refused.
    QTcpServer probe;
    probe.listen(QHostAddress::LocalHost, 0);
    const quint16 port = probe.serverPort();
    probe.close();
    return port;
}

void FakeService::handle(const FakeRequest &request, FakeReply &reply)
{
    // Recorded before the stall check and before the handler runs, so a handler already finds its
    // own request in requests().
    m_requests.append(request);
    // Emitted before the reply is chosen: a directly connected slot can still change the route or
    // the stall setting for this very request.
    emit requestReceived(request);
    if (m_stallAll) {
        reply = FakeReply::stalled();
        return;
    }
    const auto route = m_routes.constFind(request.path);
    reply = route == m_routes.constEnd() ? FakeReply::text("Not Found", 404) : (*route)(request);
}
