/*
 * Sends props requests and sorts their outcomes. post and get wrap the caller's callbacks so that
 * a reply goes to answered or refused by its code and a transport error goes to failure. postClaim
 * runs on top of post and keeps a shared set of claims under way, freeing each one when its
 * request ends. Failure texts pass through one fallback, so callers get no blank message.
 */
#include "NVPropsRequest.h"

#include "Log.h"
#include "NVJHNetworkManager.h"
#include "NVPropsRequestParams.h"
#include "StatusToast.h"
#include "Value.h"

#include <QJsonDocument>
#include <QMutex>
#include <QSet>

namespace NVPropsRequest {

namespace {
ServiceRequestLayer::Success route(ReplyHandler answered, ReplyHandler refused)
{
    return [answered = std::move(answered), refused = std::move(refused)](const QJsonValue &reply) {
        if (isSuccess(reply)) {
            // A "200" reply without an answered handler is dropped here and does not fall through
            // to refused.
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

// The claims on their way, by what they claim. Replies may come on the request layer's queue.
class ClaimsOnTheirWay
{
public:
    // One set for the whole process, so claims from different panes and windows meet in it.
    static ClaimsOnTheirWay &shared()
    {
        static ClaimsOnTheirWay claims;
        return claims;
    }
    static QByteArray key(const QString &path, QJsonObject params)
    {
        // params is a copy, so the request itself keeps both fields. Without the removal, two
        // sendings that differ only in random and sign would count as different claims.
        // QJsonObject keeps its keys sorted, so the order in which fields were inserted does not
        // matter.
        params.remove(QStringLiteral("random"));
        params.remove(QStringLiteral("sign"));
        return path.toUtf8() + ' ' + QJsonDocument(params).toJson(QJsonDocument::Compact);
    }
    bool take(const QByteArray &key)
    {
        // The look-up and the insert share one lock, so of two threads with the same key just one
        // gets true.
        const QMutexLocker lock(&m_mutex);
        if (m_keys.contains(key))
            return false;
        m_keys.insert(key);
        return true;
    }
    void arrived(const QByteArray &key)
    {
        const QMutexLocker lock(&m_mutex);
        m_keys.remove(key);
    }

private:
    QMutex m_mutex;
    QSet<QByteArray> m_keys;
};
} // namespace

void post(const QString &path, const QJsonObject &params, ReplyHandler answered, ReplyHandler refused,
          FailureBlock failure)
{
    NVJHNetworkManager::PostWithURL(NVPropsRequestParams::url(path), params,
                                    route(std::move(answered), std::move(refused)), transport(std::move(failure)));
}

void postClaim(const QString &path, const QJsonObject &params, ReplyHandler answered, ReplyHandler refused,
               FailureBlock failure)
{
    const QByteArray key = ClaimsOnTheirWay::key(path, params);
    if (!ClaimsOnTheirWay::shared().take(key)) {
        qCWarning(lcProps).noquote() << "claim" << path << "already on its way; not sent again";
        // The empty text becomes the fixed one in fail(). The key is left alone because it belongs
        // to the claim still under way.
        fail(failure, QString());
        return;
    }
    // Every request ends in one of its callbacks: the claim is free again at its end.
    post(
        path, params,
        [key, answered = std::move(answered)](const QJsonValue &reply) {
            // Freed before the handler runs, so the handler may send the same claim again. This
            // wrapper is never empty, so the key is freed even when the caller gave no handler.
            ClaimsOnTheirWay::shared().arrived(key);
            if (answered)
                answered(reply);
        },
        [key, refused = std::move(refused)](const QJsonValue &reply) {
            // A refused claim is freed too, or it could not be tried again in this run.
            ClaimsOnTheirWay::shared().arrived(key);
            if (refused)
                refused(reply);
        },
        [key, failure = std::move(failure)](const QString &text) {
            ClaimsOnTheirWay::shared().arrived(key);
            // The text already went through fail() in transport(), so a blank one has been
            // replaced by now.
            if (failure)
                failure(text);
        });
}

void get(const QString &path, const QJsonObject &query, ReplyHandler answered, ReplyHandler refused,
         FailureBlock failure)
{
    NVJHNetworkManager::getWithURL(NVPropsRequestParams::url(path), query,
                                   route(std::move(answered), std::move(refused)), transport(std::move(failure)));
}

bool isSuccess(const QJsonValue &reply)
{
    // A reply without a code, such as one that is not JSON, does not match and so counts as
    // refused.
    return Value::text(Value::member(reply, QStringLiteral("code"))) == QLatin1String("200");
}

QString message(const QJsonValue &reply)
{
    const QJsonValue msg = Value::member(reply, QStringLiteral("msg"));
    return Value::isBlank(msg) ? QString::fromUtf8(kFailedText) : Value::text(msg);
}

void showMessage(const QJsonValue &reply)
{
    // Without this check the player would see the same message twice.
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
    // show decides only about the toast; failure gets the message either way.
    return [failure = std::move(failure), show](const QJsonValue &reply) {
        if (show)
            showMessage(reply);
        fail(failure, message(reply));
    };
}

} // namespace NVPropsRequest
