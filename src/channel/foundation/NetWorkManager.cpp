/*
 * Posts a parameter map as one encoded body and sorts the outcome into exactly one of two
 * callbacks. POST encodes the map first and hands the request to the shared UrlSession only if
 * that worked; its completion handler then tells transport errors, unusable replies and decoded
 * answers apart. Both callbacks are optional, so each is tested before it is called.
 */
#include "NetWorkManager.h"
#include "DecodeGzipBase64.h"
#include "Dispatch.h"
#include "Log.h"
#include "TJEndpoints.h"

NetWorkManager &NetWorkManager::sharedInstance()
{
    // Built on first use and never deleted here, so it stays usable during static destruction.
    static NetWorkManager *instance = new NetWorkManager;
    return *instance;
}

void NetWorkManager::PostCouponURL(const QString &path, const QVariantMap &parameters, Success success,
                                   Failure failure, bool sendOnce)
{
    POST(TJEndpoints::baseUrl() + path, parameters, std::move(success), std::move(failure), sendOnce);
}

void NetWorkManager::POST(const QString &url, const QVariantMap &parameters, Success success, Failure failure,
                          bool sendOnce)
{
    QString problem;
    const auto body = DecodeGzipBase64::codingJSON(parameters, &problem);
    if (!body) {
        // Never sent: a request without its parameters would act on the wrong account.
        UrlResponse error;
        error.errorCode = ParametersNotJSON;
        error.errorText = QStringLiteral("请求参数无法转换为JSON，未发送：%1").arg(problem);
        qCWarning(lcChannel) << "not sent:" << url << error.errorText;
        // Queued rather than called directly, so the caller's failure block does not run inside
        // its own call to POST.
        Dispatch::mainAsync([failure = std::move(failure), error] {
            if (failure)
                failure(error);
        });
        return;
    }

    UrlRequest request;
    request.url = QUrl(url);
    request.method = "POST";
    request.timeoutMs = kTimeoutMs;
    request.headers = {{"Content-Type", "text/html"}};
    request.body = *body;
    request.sendOnce = sendOnce;
    UrlSession::shared().dataTask(request, [success = std::move(success), failure = std::move(failure),
                                            url](const UrlResponse &response) {
        if (response.isTransportError()) {
            qCInfo(lcChannel) << "request failed:" << url << response.errorCode << response.errorText;
            if (failure)
                failure(response);
            return;
        }
        // Only a 200 whose body decodes is an answer: an error page, an empty or undecodable
        // body says nothing about what the server did, so the caller hears no answer.
        const auto reply = response.statusCode == 200 ? DecodeGzipBase64::decodingJSON(response.body)
                                                      : std::optional<QJsonValue>();
        if (!reply || reply->isUndefined() || reply->isNull()) {
            // Starting from a copy keeps the status and body for the caller while the error code
            // and text are replaced. A 200 whose body decodes to JSON null also lands here.
            UrlResponse error = response;
            error.errorCode = NotAnAnswer;
            error.errorText = QStringLiteral("服务器返回的数据无法识别（HTTP %1）").arg(response.statusCode);
            qCInfo(lcChannel) << "reply of" << url << "is no answer; status" << response.statusCode;
            if (failure)
                failure(error);
            return;
        }
        if (success)
            success(*reply);
    });
}
