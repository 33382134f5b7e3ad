#pragma once

#include <QJsonObject>
#include <QJsonValue>
#include <QMutex>
#include <QString>
#include <functional>

class StatusToast;

// The request layer that the aggregation core and the props SDK send their service
// requests through: form POST or GET with a query, the seven identifying headers, a 3 s
// time-out. A JSON reply with HTTP status 200 goes to success; a transport failure and a
// reply that is no answer (another status, such as a proxy's error page, or an empty or
// undecodable body) go to failure, with a user-facing text. Both callbacks run once, on
// the main thread; a missing one is skipped.
class ServiceRequestLayer
{
public:
    using Success = std::function<void(const QJsonValue &reply)>;
    using Failure = std::function<void(const QString &message)>;
    // Answers a header value at request time; a null or empty text leaves the header out.
    using Source = std::function<QString()>;

    static constexpr qint64 TimeoutMs = 3000;

    ServiceRequestLayer(StatusToast &toast, Source devicesInfo);

    // The URL is encoded with the URL-query allowed set; non-empty params are appended as
    // "?" and their form text, an empty set appends nothing.
    void getWithURL(const QString &url, const QJsonObject &params, Success success, Failure failure) const;
    void PostWithURL(const QString &url, const QJsonObject &params, Success success, Failure failure) const;

    // Installed at set-up by the layer that owns the values; nullptr restores the default.
    void setPlatformIdSource(Source source);
    void setDevicesInfoSource(Source source);

    // "key=value" pairs joined by "&", each key and value form-encoded.
    static QString dealWithParam(const QJsonObject &params);
    // The text handed to failure for a transport error code; null for 401.
    static QString showErrorInfoWithStatusCode(qint64 code);
    // True for a POST reply whose msg the layer shows in its status toast itself (code
    // "400"); callers then do not show it again.
    static bool showsMessageOf(const QJsonValue &postReply);

    // Base addresses of the two services (settings [services] aggregation_base and
    // props_base), without a trailing slash; callers append their paths.
    static QString aggregationBaseURL();
    static QString propsBaseURL();
    // The props SDK's version: the sdkVersion header and the windows' version label.
    static QString propsSdkVersion() { return QStringLiteral("2.2.6"); }

private:
    QList<QPair<QByteArray, QByteArray>> headers() const;

    StatusToast &m_toast;
    const Source m_defaultDevicesInfo;
    mutable QMutex m_lock;
    Source m_platformId;
    Source m_devicesInfo;
};

// The static face of one request-layer twin: Twin::layer() answers its instance.
template <typename Twin>
class ServiceRequestTwin
{
public:
    using Success = ServiceRequestLayer::Success;
    using Failure = ServiceRequestLayer::Failure;
    using Source = ServiceRequestLayer::Source;

    static void getWithURL(const QString &url, const QJsonObject &params, Success success, Failure failure)
    {
        Twin::layer().getWithURL(url, params, std::move(success), std::move(failure));
    }
    static void getWithURL(const QString &url, Success success, Failure failure)
    {
        Twin::layer().getWithURL(url, QJsonObject(), std::move(success), std::move(failure));
    }
    static void PostWithURL(const QString &url, const QJsonObject &params, Success success, Failure failure)
    {
        Twin::layer().PostWithURL(url, params, std::move(success), std::move(failure));
    }
    static QString dealWithParam(const QJsonObject &params) { return ServiceRequestLayer::dealWithParam(params); }
    static QString showErrorInfoWithStatusCode(qint64 code)
    {
        return ServiceRequestLayer::showErrorInfoWithStatusCode(code);
    }
    static bool showsMessageOf(const QJsonValue &postReply) { return ServiceRequestLayer::showsMessageOf(postReply); }
    static QString aggregationBaseURL() { return ServiceRequestLayer::aggregationBaseURL(); }
    static QString propsBaseURL() { return ServiceRequestLayer::propsBaseURL(); }
    static void setPlatformIdSource(Source source) { Twin::layer().setPlatformIdSource(std::move(source)); }
    static void setDevicesInfoSource(Source source) { Twin::layer().setDevicesInfoSource(std::move(source)); }
};
