/*
 * Turns each HTTP request into a plain SandboxRequest, passes it to the handler and writes the
 * returned SandboxReply to the connection. The handler gets no socket and runs synchronously
 * inside handleRequest(), so a slow one delays the other requests served on that thread.
 * listenOnLoopback() has to succeed before baseUrl() gives a usable address.
 */
#include "SandboxServer.h"
#include "Json.h"
#include "PercentEncoding.h"

#include <QHttpServerRequest>
#include <QHttpServerResponder>
#include <QMetaEnum>
#include <QUrl>

namespace {

QByteArray methodName(QHttpServerRequest::Method method)
{
    // The enum key supplies the name: Get yields "Get", upper-cased to the "GET" that fields()
    // compares with.
    const QMetaEnum meta = QMetaEnum::fromType<QHttpServerRequest::Method>();
    return QByteArray(meta.valueToKey(int(method))).toUpper();
}

QByteArray header(const QHttpServerRequest &request, const char *name)
{
    for (const auto &header : request.headers()) {
        if (header.first.compare(name, Qt::CaseInsensitive) == 0)
            return header.second;
    }
    return QByteArray();
}

QByteArray mediaType(const QHttpServerRequest &request)
{
    // split() returns one empty piece for an empty value, so first() is valid even without the
    // header. "Text/HTML; charset=utf-8" becomes "text/html".
    return header(request, "Content-Type").split(';').first().trimmed().toLower();
}

} // namespace

QList<QPair<QString, QString>> SandboxRequest::fields() const
{
    if (method == "GET")
        return query;
    if (contentType == "application/x-www-form-urlencoded")
        return PercentEncoding::decodeForm(body);
    // Other body types, such as JSON, give no pairs; a handler has to read those from body itself.
    return {};
}

SandboxReply SandboxReply::json(const QJsonValue &value, int status)
{
    SandboxReply reply;
    reply.status = status;
    reply.body = Json::compact(value);
    return reply;
}

SandboxReply SandboxReply::html(const QByteArray &page)
{
    SandboxReply reply;
    reply.contentType = "text/html; charset=utf-8";
    reply.body = page;
    return reply;
}

SandboxReply SandboxReply::png(const std::optional<QByteArray> &picture)
{
    // Only a missing optional becomes the 404; a present but empty array is still sent as a
    // picture with status 200.
    if (!picture)
        return text(404, "Not Found");
    SandboxReply reply;
    reply.contentType = "image/png";
    reply.body = *picture;
    return reply;
}

SandboxReply SandboxReply::text(int status, const QByteArray &body)
{
    SandboxReply reply;
    reply.status = status;
    reply.contentType = "text/plain; charset=utf-8";
    reply.body = body;
    return reply;
}

SandboxServer::SandboxServer(Handler handler, QObject *parent)
    : QAbstractHttpServer(parent)
    , m_handler(std::move(handler))
{
}

quint16 SandboxServer::listenOnLoopback(quint16 port)
{
    m_port = listen(QHostAddress::LocalHost, port);
    return m_port;
}

QString SandboxServer::baseUrl() const
{
    return QStringLiteral("http://127.0.0.1:%1").arg(m_port);
}

bool SandboxServer::handleRequest(const QHttpServerRequest &request, QTcpSocket *socket)
{
    const QUrl url = request.url();
    SandboxRequest received;
    received.method = methodName(request.method());
    received.path = url.path(QUrl::FullyDecoded);
    // The query must still be percent-encoded when it is split into pairs: in "a=1%262" the %26
    // belongs to the value "1&2", and decoding it earlier would cut the pair in two.
    received.query = PercentEncoding::decodeForm(url.query(QUrl::FullyEncoded).toLatin1());
    received.contentType = mediaType(request);
    received.referer = header(request, "Referer");
    received.body = request.body();

    const SandboxReply reply = m_handler(received);
    QHttpServerResponder responder = makeResponder(request, socket);
    responder.writeStatusLine(QHttpServerResponder::StatusCode(reply.status));
    responder.writeHeader("Content-Type", reply.contentType);
    // Counted in bytes of the encoded body, which is what the client needs to find the end of the
    // reply.
    responder.writeHeader("Content-Length", QByteArray::number(reply.body.size()));
    responder.writeBody(reply.body);
    // True tells the base class that the request is dealt with, whatever the reply's status, so
    // missingHandler() has nothing to do.
    return true;
}

void SandboxServer::missingHandler(const QHttpServerRequest &, QTcpSocket *) {}
