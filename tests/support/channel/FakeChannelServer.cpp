/*
 * Serves channel calls on top of FakeService: a route puts the path prefix back, turns the raw
 * request into a ChannelRequest with read() and hands that to the answer set for the path.
 * answer() takes the reply's form from the request's, so a test's handler deals only in JSON
 * values. Nothing decoded is kept: the request queries decode the service's raw records again on
 * each call. The route handlers hold this, so they may run only while the server lives.
 */
#include "FakeChannelServer.h"
#include "DecodeGzipBase64.h"
#include "Settings.h"

#include <QJsonArray>
#include <QJsonDocument>

namespace {

const QString kPrefix = QStringLiteral("/sdkapicoupon2/");

// A QJsonDocument has an array or an object at its top, so a number, a text or null comes out as
// {}.
QByteArray compactJson(const QJsonValue &value)
{
    if (value.isArray())
        return QJsonDocument(value.toArray()).toJson(QJsonDocument::Compact);
    return QJsonDocument(value.toObject()).toJson(QJsonDocument::Compact);
}

} // namespace

FakeChannelServer::FakeChannelServer(bool useAsChannelBase, QObject *parent)
    : QObject(parent)
{
    if (useAsChannelBase)
        this->useAsChannelBase();
}

QString FakeChannelServer::baseUrl() const
{
    return m_service.baseUrl() + kPrefix;
}

void FakeChannelServer::useAsChannelBase() const
{
    Settings::setOverride(QStringLiteral("services"), QStringLiteral("channel_base"), baseUrl());
}

QString FakeChannelServer::refusedBaseUrl()
{
    return QStringLiteral("http://127.0.0.1:%1").arg(FakeService::refusedPort()) + kPrefix;
}

ChannelRequest FakeChannelServer::read(const FakeRequest &raw) const
{
    ChannelRequest request;
    request.raw = raw;
    // A path outside the prefix stays whole, so a call to a wrong base address shows under its
    // full path.
    request.path = raw.path.startsWith(kPrefix) ? raw.path.mid(kPrefix.size()) : raw.path;
    // What follows the semicolon is cut off, so "application/x-www-form-urlencoded; charset=UTF-8"
    // still counts as a form. The type is tested before the method and wins over it.
    const QByteArray type = raw.header("Content-Type").split(';').first().trimmed().toLower();
    if (type == "application/x-www-form-urlencoded") {
        request.decoded = true;
        for (const auto &[key, value] : raw.form)
            request.parameters.insert(key, value);
    } else if (raw.method == "GET") {
        request.decoded = true;
        for (const auto &[key, value] : raw.query)
            request.parameters.insert(key, value);
    } else {
        request.scrambled = true;
        // A body the codec can't read leaves parameters empty and decoded false, but scrambled
        // stays true, so the reply is still encoded.
        const auto decoded = DecodeGzipBase64::decodingJSON(raw.body);
        request.decoded = decoded.has_value();
        if (decoded)
            request.parameters = decoded->toObject();
    }
    return request;
}

// A value the codec fails to encode gives an empty body.
QByteArray FakeChannelServer::encode(const QJsonValue &value) const
{
    return DecodeGzipBase64::codingJSONBytes(compactJson(value), DecodeGzipBase64::keyAlphabet(), !m_oneLine)
        .value_or(QByteArray());
}

void FakeChannelServer::route(const QString &path, std::function<FakeReply(const ChannelRequest &)> answer)
{
    m_service.route(kPrefix + path, [this, answer = std::move(answer)](const FakeRequest &raw) { return answer(read(raw)); });
}

void FakeChannelServer::reply(const QString &path, const QJsonValue &object)
{
    reply(path, [object](const ChannelRequest &) { return object; });
}

void FakeChannelServer::reply(const QString &path, Handler handler)
{
    // The line setting is read when a request comes, so setOneLineReplies also reaches routes set
    // earlier.
    route(path, [this, handler = std::move(handler)](const ChannelRequest &request) {
        return answer(request, handler(request));
    });
}

FakeReply FakeChannelServer::answer(const ChannelRequest &request, const QJsonValue &value) const
{
    if (request.scrambled)
        return FakeReply::text(encode(value), 200, "text/html");
    return FakeReply::text(compactJson(value), 200, "application/json");
}

void FakeChannelServer::hold(const QString &path, const QJsonValue &object)
{
    // The reply is built when the request arrives; only its sending waits for releaseHeld().
    route(path, [this, object](const ChannelRequest &request) { return FakeReply::held(answer(request, object)); });
}

void FakeChannelServer::replyRaw(const QString &path, const QByteArray &body, int status,
                                 const QByteArray &contentType)
{
    route(path, [=](const ChannelRequest &) { return FakeReply::text(body, status, contentType); });
}

void FakeChannelServer::stall(const QString &path)
{
    route(path, [](const ChannelRequest &) { return FakeReply::stalled(); });
}

void FakeChannelServer::drop(const QString &path)
{
    route(path, [](const ChannelRequest &) { return FakeReply::dropped(); });
}

QList<ChannelRequest> FakeChannelServer::requests() const
{
    QList<ChannelRequest> all;
    for (const FakeRequest &raw : m_service.requests())
        all.append(read(raw));
    return all;
}

QList<ChannelRequest> FakeChannelServer::requestsTo(const QString &path) const
{
    QList<ChannelRequest> matching;
    for (const FakeRequest &raw : m_service.requestsTo(kPrefix + path))
        matching.append(read(raw));
    return matching;
}

ChannelRequest FakeChannelServer::lastRequest() const
{
    return read(m_service.lastRequest());
}
