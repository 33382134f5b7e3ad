/*
 * Builds and sends the two kinds of service request and sorts each outcome into success or
 * failure. A call turns its params into form text, reads the header sources at that moment and
 * hands the request to the shared UrlSession. The response is tested for a transport error, then
 * for a decodable 200 reply, before a callback runs. A 200 reply that carries an error code in its
 * body still goes to success. The two header sources are the only state that changes after
 * construction, and m_lock guards them.
 */
#include "ServiceRequestLayer.h"

#include "Dispatch.h"
#include "Json.h"
#include "NVJHDataFormat.h"
#include "PercentEncoding.h"
#include "PropertyList.h"
#include "Settings.h"
#include "StatusToast.h"
#include "TestHooks.h"
#include "UrlSession.h"
#include "Value.h"

#include <QMutexLocker>
#include <memory>

namespace {

// The code a reply that is no answer fails with: the platform's "bad server response".
constexpr int kNotAnAnswer = -1011;

// The decoded reply, or nullopt when the reply says nothing about what the service did:
// another status than 200 (a proxy's error page), an empty or undecodable body.
std::optional<QJsonValue> answerOf(const UrlResponse &response)
{
    if (response.statusCode != 200)
        return std::nullopt;
    return Json::parse(response.body);
}

// The failure code of a reply that is no answer: an HTTP 500 keeps its own text.
int notAnAnswerCode(const UrlResponse &response)
{
    // A 502, say, becomes -1011, for which showErrorInfoWithStatusCode has no case, so the general
    // text is used; 500 has a case.
    return response.statusCode == 500 ? 500 : kNotAnAnswer;
}

// Both callbacks travel together; exactly one of them runs, once.
struct Callbacks {
    ServiceRequestLayer::Success success;
    ServiceRequestLayer::Failure failure;

    void succeed(const QJsonValue &reply) const
    {
        if (success)
            success(reply);
    }
    void fail(int code) const
    {
        if (failure)
            failure(ServiceRequestLayer::showErrorInfoWithStatusCode(code));
    }
    void failNotAnAnswer(const UrlResponse &response) const { fail(notAnAnswerCode(response)); }
};

QString baseURL(const char *key)
{
    QString base = Settings::value(QStringLiteral("services"), QLatin1String(key));
    // Every trailing slash goes: "a/b//" gives "a/b", so a path that starts with a slash joins
    // with just one.
    while (base.endsWith(QLatin1Char('/')))
        base.chop(1);
    return base;
}

QString sourced(const ServiceRequestLayer::Source &source)
{
    return source ? source() : QString();
}

} // namespace

// m_devicesInfo copies the member, not the parameter, which has been moved from by then. This
// relies on m_defaultDevicesInfo being declared first.
ServiceRequestLayer::ServiceRequestLayer(StatusToast &toast, Source devicesInfo)
    : m_toast(toast)
    , m_defaultDevicesInfo(std::move(devicesInfo))
    , m_devicesInfo(m_defaultDevicesInfo)
{
    // The hook keeps this, so a layer has to live as long as hooks can run, as a function-local
    // static instance does.
    TestHooks::onReset([this] {
        setPlatformIdSource(nullptr);
        setDevicesInfoSource(nullptr);
    });
}

void ServiceRequestLayer::setPlatformIdSource(Source source)
{
    QMutexLocker locker(&m_lock);
    m_platformId = std::move(source);
}

void ServiceRequestLayer::setDevicesInfoSource(Source source)
{
    QMutexLocker locker(&m_lock);
    // A layer constructed with nullptr has no default, so clearing its source leaves the header
    // out.
    m_devicesInfo = source ? std::move(source) : m_defaultDevicesInfo;
}

QList<QPair<QByteArray, QByteArray>> ServiceRequestLayer::headers() const
{
    Source platformIdSource;
    Source devicesInfoSource;
    {
        // Sources are copied under the lock and called after it. One may take long or call a
        // setter of this layer, which would deadlock on the held mutex.
        QMutexLocker locker(&m_lock);
        platformIdSource = m_platformId;
        devicesInfoSource = m_devicesInfo;
    }
    const QString gameId = NVJHDataFormat::NVJHGetGameID();
    const QString packageName = Bundle::identifier();
    const QString deviceName = NVJHDataFormat::getCurrentDeviceModel();
    const QString platformId = sourced(platformIdSource);
    const QString devicesInfo = sourced(devicesInfoSource);

    QList<QPair<QByteArray, QByteArray>> list;
    const auto add = [&list](const char *name, const QString &value) {
        // Empty values are dropped, so a request may carry fewer than seven headers.
        if (!value.isEmpty())
            list.append({QByteArray(name), value.toUtf8()});
    };
    add("gameId", gameId);
    add("platformId", platformId);
    add("packageName", packageName);
    add("osType", QStringLiteral("2"));
    add("deviceName", deviceName);
    add("sdkVersion", propsSdkVersion());
    add("devicesInfo", devicesInfo);
    return list;
}

void ServiceRequestLayer::getWithURL(const QString &url, const QJsonObject &params, Success success,
                                     Failure failure) const
{
    // Only the address is encoded here. dealWithParam has already encoded the params, and a second
    // pass could encode their percent signs again. As "?" is added whenever there are params, url
    // should then carry no query of its own.
    QByteArray target = PercentEncoding::queryAllowed(url);
    if (!params.isEmpty())
        target += '?' + dealWithParam(params).toLatin1();

    UrlRequest request;
    request.url = QUrl::fromEncoded(target);
    request.method = "GET";
    request.timeoutMs = TimeoutMs;
    request.headers = headers();

    const Callbacks callbacks{std::move(success), std::move(failure)};
    UrlSession::shared().dataTask(request, [callbacks](const UrlResponse &response) {
        // Decoding and the callback both happen in the queued task, so the response is copied into
        // it.
        Dispatch::mainAsync([callbacks, response] {
            if (response.isTransportError()) {
                callbacks.fail(response.errorCode);
                return;
            }
            const auto reply = answerOf(response);
            if (!reply) {
                callbacks.failNotAnAnswer(response);
                return;
            }
            callbacks.succeed(*reply);
        });
    });
}

void ServiceRequestLayer::PostWithURL(const QString &url, const QJsonObject &params, Success success,
                                      Failure failure) const
{
    // Made before the headers because Content-Length counts these very bytes.
    const QByteArray body = dealWithParam(params).toUtf8();

    UrlRequest request;
    request.url = QUrl(url);
    request.method = "POST";
    request.body = body;
    request.headers = {{"Content-Type", "application/x-www-form-urlencoded"},
                       {"Content-Length", QByteArray::number(body.size())}};
    request.timeoutMs = TimeoutMs;
    request.headers += headers();

    const Callbacks callbacks{std::move(success), std::move(failure)};
    // The toast is captured by pointer in place of the layer, so it must outlive the request.
    StatusToast *toast = &m_toast;
    UrlSession::shared().dataTask(request, [callbacks, toast](const UrlResponse &response) {
        if (response.isTransportError()) {
            callbacks.fail(response.errorCode);
            return;
        }
        const auto answer = answerOf(response);
        if (!answer) {
            callbacks.failNotAnAnswer(response);
            return;
        }
        const QJsonValue reply = *answer;
        // Code 400 is still an answer: its message is queued for the main thread and success is
        // called as well.
        if (showsMessageOf(reply)) {
            const QString message = Value::text(Value::member(reply, QStringLiteral("msg")));
            Dispatch::mainAsync([toast, message] { toast->show(message); });
        }
        callbacks.succeed(reply);
    });
}

QString ServiceRequestLayer::dealWithParam(const QJsonObject &params)
{
    QByteArray form;
    // QJsonObject iterates in key order, so {"b":"2","a":"1"} gives a=1&b=2 whatever the order of
    // insertion.
    for (auto it = params.begin(); it != params.end(); ++it) {
        if (!form.isEmpty())
            form += '&';
        form += PercentEncoding::form(Value::text(it.key())) + '=' + PercentEncoding::form(Value::text(it.value()));
    }
    return QString::fromLatin1(form);
}

QString ServiceRequestLayer::showErrorInfoWithStatusCode(qint64 code)
{
    switch (code) {
    case -1001:
        return QStringLiteral("网络请求超时，请稍后重试！");
    case -1002:
        return QStringLiteral("不支持的URL！");
    case -1003:
        return QStringLiteral("未能找到指定的服务器！");
    case -1004:
        return QStringLiteral("服务器连接失败！");
    case -1005:
        return QStringLiteral("连接丢失，请稍后重试！");
    case -1009:
        return QStringLiteral("互联网连接似乎是离线！");
    case -1012:
        return QStringLiteral("操作无法完成！");
    case 500:
        return QStringLiteral("服务器异常！");
    case 401:
        // Failure still runs for this code, with a null message.
        return QString();
    default:
        return QStringLiteral("网络请求发生未知错误，请稍后再试！");
    }
}

bool ServiceRequestLayer::showsMessageOf(const QJsonValue &postReply)
{
    return Value::text(Value::member(postReply, QStringLiteral("code"))) == QLatin1String("400");
}

QString ServiceRequestLayer::aggregationBaseURL()
{
    return baseURL("aggregation_base");
}

QString ServiceRequestLayer::propsBaseURL()
{
    return baseURL("props_base");
}
