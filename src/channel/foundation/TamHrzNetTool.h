#pragma once

#include "UrlSession.h"

#include <QJsonValue>
#include <QString>
#include <QVariantMap>
#include <functional>

// The plain transport of the channel server: a form-encoded POST (or a GET with a query)
// whose reply is JSON.
class TamHrzNetTool
{
public:
    // The parsed reply; undefined for an empty body.
    using Success = std::function<void(const QJsonValue &responseObject)>;
    // A transport error, an HTTP status outside 200 to 299, an unaccepted content type or
    // a body that is not JSON.
    using Failure = std::function<void(const UrlResponse &error)>;

    static TamHrzNetTool &sharedTool();

    // A form POST to the channel base address followed by path.
    void PostWithURLString(const QString &path, const QVariantMap &parameters, Success success, Failure failure);
    // method 0: form POST, method 1: GET with the parameters in the query; any other method
    // sends nothing and calls neither block.
    void requestWithURLString(const QString &url, const QVariantMap &parameters, int method, Success success,
                              Failure failure);

    // The form encoding of the parameters, keys in order; absent values are left out.
    static QByteArray formEncoded(const QVariantMap &parameters);

    static constexpr int BadServerResponse = -1011;
    static constexpr int CannotDecodeContentData = -1016;
    static constexpr int CannotParseResponse = 3840;

private:
    TamHrzNetTool() = default;
};
