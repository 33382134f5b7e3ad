#pragma once

#include "UrlSession.h"

#include <QJsonValue>
#include <QString>
#include <QVariantMap>
#include <functional>

// The scrambled-body transport of the channel server: the parameters go out through the
// channel body codec and the reply comes back through it.
class NetWorkManager
{
public:
    // The decoded reply of a 200.
    using Success = std::function<void(const QJsonValue &responseObject)>;
    // A transport error, a reply that is no answer (NotAnAnswer: another status than 200, a
    // body that is empty or does not decode), or a request that was never sent (ParametersNotJSON).
    using Failure = std::function<void(const UrlResponse &error)>;

    static NetWorkManager &sharedInstance();

    // Posts to the channel base address followed by path.
    // sendOnce: the request may move money, so it is never sent a second time (see UrlRequest).
    void PostCouponURL(const QString &path, const QVariantMap &parameters, Success success, Failure failure,
                       bool sendOnce = false);
    // Posts to a full address.
    void POST(const QString &url, const QVariantMap &parameters, Success success, Failure failure,
              bool sendOnce = false);

    static constexpr qint64 kTimeoutMs = 10000;
    // The error code of a request whose parameters cannot be written as JSON.
    static constexpr int ParametersNotJSON = 3840;
    // The error code of a reply that is no answer.
    static constexpr int NotAnAnswer = -1011;

private:
    NetWorkManager() = default;
};
