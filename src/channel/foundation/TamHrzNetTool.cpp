/*
 * Sends form-encoded requests and turns each reply into either parsed JSON for the success block
 * or an error for the failure block. Parameters are flattened into key and value pairs by
 * appendPairs and go into the body of a POST or the query of a GET. A reply passes three gates in
 * order: transport, then status and content type in replyError, then JSON parsing. The first gate
 * that fails decides the error code. No state is kept between requests.
 */
#include "TamHrzNetTool.h"
#include "DecodeGzipBase64.h"
#include "Json.h"
#include "Log.h"
#include "PercentEncoding.h"
#include "TJEndpoints.h"
#include "Value.h"

namespace {

// Nested values are flattened by recursion, with the path built into the key: {a: {b: 1, c: [2,
// 3]}} gives a[b]=1, a[c][]=2 and a[c][]=3 before encoding. Empty maps and lists add no pair.
void appendPairs(QList<QByteArray> &pairs, const QString &key, const QVariant &value)
{
    if (DecodeGzipBase64::isAbsent(value))
        return;
    if (value.typeId() == QMetaType::QVariantMap) {
        const QVariantMap map = value.toMap();
        for (auto it = map.constBegin(); it != map.constEnd(); ++it)
            appendPairs(pairs, key + QLatin1Char('[') + it.key() + QLatin1Char(']'), it.value());
    } else if (value.typeId() == QMetaType::QVariantList || value.typeId() == QMetaType::QStringList) {
        for (const QVariant &item : value.toList())
            appendPairs(pairs, key + QStringLiteral("[]"), item);
    } else {
        // Encoding happens only here, at the leaf, so the finished key with its brackets is
        // encoded once and not again at each level.
        pairs.append(PercentEncoding::form(key) + '=' + PercentEncoding::form(Value::text(value)));
    }
}

QByteArray mimeType(const UrlResponse &response)
{
    for (const auto &header : response.headers) {
        // Header names are matched in any case and parameters are cut off: "Text/HTML;
        // charset=utf-8" gives "text/html". Without the header the result is empty, which
        // replyError refuses for a reply that has a body.
        if (header.first.compare("Content-Type", Qt::CaseInsensitive) == 0)
            return header.second.split(';').first().trimmed().toLower();
    }
    return QByteArray();
}

// The reply as the JSON reply parser reads it: accepted statuses and content types only.
std::optional<UrlResponse> replyError(const UrlResponse &response)
{
    // A copy, so the failure block still gets the status, headers and body of the reply beside the
    // error code.
    UrlResponse error = response;
    if (response.statusCode < 200 || response.statusCode > 299) {
        error.errorCode = TamHrzNetTool::BadServerResponse;
        error.errorText = QStringLiteral("Request failed: (%1)").arg(response.statusCode);
        return error;
    }
    static const QList<QByteArray> accepted = {"application/json", "text/json", "text/javascript", "text/html"};
    const QByteArray type = mimeType(response);
    // An empty body passes whatever its type; requestWithURLString then reports it as
    // CannotParseResponse.
    if (!response.body.isEmpty() && !accepted.contains(type)) {
        error.errorCode = TamHrzNetTool::CannotDecodeContentData;
        error.errorText = QStringLiteral("Request failed: unacceptable content-type: %1").arg(QString::fromLatin1(type));
        return error;
    }
    return std::nullopt;
}

} // namespace

TamHrzNetTool &TamHrzNetTool::sharedTool()
{
    // Never deleted, so it stays usable for calls made while static objects are being destroyed at
    // exit.
    static TamHrzNetTool *instance = new TamHrzNetTool;
    return *instance;
}

QByteArray TamHrzNetTool::formEncoded(const QVariantMap &parameters)
{
    QList<QByteArray> pairs;
    for (auto it = parameters.constBegin(); it != parameters.constEnd(); ++it)
        appendPairs(pairs, it.key(), it.value());
    return pairs.join('&');
}

void TamHrzNetTool::PostWithURLString(const QString &path, const QVariantMap &parameters, Success success,
                                      Failure failure)
{
    // The two parts are joined as they are, so any slash between them must already be in one of
    // them.
    requestWithURLString(TJEndpoints::baseUrl() + path, parameters, 0, std::move(success), std::move(failure));
}

void TamHrzNetTool::requestWithURLString(const QString &url, const QVariantMap &parameters, int method,
                                         Success success, Failure failure)
{
    if (method != 0 && method != 1)
        return;
    UrlRequest request;
    const QByteArray form = formEncoded(parameters);
    if (method == 0) {
        request.url = QUrl(url);
        request.method = "POST";
        request.headers = {{"Content-Type", "application/x-www-form-urlencoded"}};
        request.body = form;
    } else {
        // Extends a query the address already has: "list?page=1" with size 20 becomes
        // "list?page=1&size=20". With no parameters the address stays untouched.
        const QString separator = url.contains(QLatin1Char('?')) ? QStringLiteral("&") : QStringLiteral("?");
        request.url = QUrl(form.isEmpty() ? url : url + separator + QString::fromLatin1(form));
    }
    UrlSession::shared().dataTask(request, [success = std::move(success), failure = std::move(failure),
                                            method](const UrlResponse &response) {
        std::optional<UrlResponse> error;
        // Checked first, since a request that failed in transport has no reply worth judging by
        // status or type.
        if (response.isTransportError())
            error = response;
        else
            error = replyError(response);
        QJsonValue reply(QJsonValue::Undefined);
        if (!error) {
            // An empty body is no answer either: the caller hears it as a failed request.
            const auto parsed = response.body.trimmed().isEmpty() ? std::nullopt : Json::parse(response.body);
            if (parsed) {
                reply = *parsed;
            } else {
                error = response;
                error->errorCode = CannotParseResponse;
                error->errorText = QStringLiteral("The data couldn't be read because it isn't in the correct format.");
            }
        }
        if (error) {
            if (method == 0)
                qCWarning(lcChannel).noquote() << "error =" << error->errorCode << error->errorText;
            else
                qCWarning(lcChannel).noquote() << error->errorCode << error->errorText;
            if (failure)
                failure(*error);
            // Leaves before the success block, so a request never reports both outcomes. Either
            // block may be empty and is tested before its call.
            return;
        }
        if (success)
            success(reply);
    });
}
