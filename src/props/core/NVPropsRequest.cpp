#include "NVPropsRequest.h"

#include "NVJHNetworkManager.h"
#include "NVPropsRequestParams.h"
#include "StatusToast.h"
#include "Value.h"

namespace NVPropsRequest {

namespace {
ServiceRequestLayer::Success route(ReplyHandler answered, ReplyHandler refused)
{
    return [answered = std::move(answered), refused = std::move(refused)](const QJsonValue &reply) {
        if (isSuccess(reply)) {
            if (answered)
                answered(reply);
        } else if (refused) {
            refused(reply);
        }
    };
}

ServiceRequestLayer::Failure transport(FailureBlock failure)
{
    return [failure = std::move(failure)](const QString &text) { fail(failure, text); };
}
} // namespace

void post(const QString &path, const QJsonObject &params, ReplyHandler answered, ReplyHandler refused,
          FailureBlock failure)
{
    NVJHNetworkManager::PostWithURL(NVPropsRequestParams::url(path), params,
                                    route(std::move(answered), std::move(refused)), transport(std::move(failure)));
}

void get(const QString &path, const QJsonObject &query, ReplyHandler answered, ReplyHandler refused,
         FailureBlock failure)
{
    NVJHNetworkManager::getWithURL(NVPropsRequestParams::url(path), query,
                                   route(std::move(answered), std::move(refused)), transport(std::move(failure)));
}

bool isSuccess(const QJsonValue &reply)
{
    return Value::text(Value::member(reply, QStringLiteral("code"))) == QLatin1String("200");
}

QString message(const QJsonValue &reply)
{
    const QJsonValue msg = Value::member(reply, QStringLiteral("msg"));
    return Value::isBlank(msg) ? QString::fromUtf8(kFailedText) : Value::text(msg);
}

void showMessage(const QJsonValue &reply)
{
    if (!NVJHNetworkManager::showsMessageOf(reply))
        StatusToast::props().show(message(reply));
}

void fail(const FailureBlock &failure, const QString &text)
{
    if (failure)
        failure(Value::isBlank(text) ? QString::fromUtf8(kFailedText) : text);
}

ReplyHandler refuse(FailureBlock failure, bool show)
{
    return [failure = std::move(failure), show](const QJsonValue &reply) {
        if (show)
            showMessage(reply);
        fail(failure, message(reply));
    };
}

} // namespace NVPropsRequest
