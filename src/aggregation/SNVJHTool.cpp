/*
 * Sends the start-up notice request and the enter check to the aggregation service, and holds
 * other screens back until the notice is out of the way. Asking for the notice marks the gate due;
 * blocks given meanwhile queue up in it, and settle releases them together, whether the reply
 * carries no notice, the request fails or the shown notice is destroyed. The request's callbacks
 * hold the gate weakly, so once it is replaced its blocks are dropped and late answers find
 * nothing to settle. The enter check does not touch the gate.
 */
#include "SNVJHTool.h"

#include "Dispatch.h"
#include "NVJHFunDataFormat.h"
#include "NVJHInitNoticeView.h"
#include "SNVJHNetworkManager.h"
#include "StatusToast.h"
#include "Value.h"

#include <utility>

void SNVJHTool::nvSetNoticeViewWithPlatform_ID(const QString &platformId)
{
    const QJsonObject form{{QStringLiteral("platform_id"), platformId},
                           {QStringLiteral("game_id"), NVJHFunDataFormat::NVJHGetGameID()},
                           {QStringLiteral("os_type"), QStringLiteral("2")}};
    m_noticePlatformId = platformId;
    m_noticeGate->due = true;
    m_noticeGate->unanswered = false;
    const std::weak_ptr<NoticeGate> gate = m_noticeGate;
    SNVJHNetworkManager::PostWithURL(
        ServiceRequestLayer::aggregationBaseURL() + QStringLiteral("/init"), form,
        [gate](const QJsonValue &reply) {
            const QString code = Value::text(Value::member(reply, QStringLiteral("code")));
            const QJsonValue notice = Value::member(Value::member(reply, QStringLiteral("data")),
                                                    QStringLiteral("notice_data"));
            const QJsonValue title = Value::member(notice, QStringLiteral("notice_title"));
            const QString titleText = Value::text(title);
            // An empty notice, a code other than 200 or a title that is absent, null, empty or the
            // literal text "(null)" counts as no notice. The request was answered all the same, so
            // unanswered stays false and askAgainForStartUpNoticeIfUnanswered does not repeat it.
            if (!notice.isObject() || notice.toObject().isEmpty() || code != QLatin1String("200")
                || title.isUndefined() || title.isNull() || titleText.isEmpty()
                || titleText == QLatin1String("(null)")) {
                Dispatch::mainAsync([gate] { settle(gate); });
                return;
            }
            const QJsonObject whole = reply.toObject();
            // Widgets may only be made on the main thread, so the reply travels there as plain
            // JSON and the view is built on arrival.
            Dispatch::mainAsync([whole, gate] {
                auto *view = new NVJHInitNoticeView;
                view->binData(whole);
                if (view->hasBody())
                    view->show();
                if (!view->parentWidget()) {
                    // Nothing to show, or no window to show it on: nothing to wait for.
                    delete view;
                    settle(gate);
                    return;
                }
                // What waits opens once the notice is gone, not while it is being deleted.
                QObject::connect(view, &QObject::destroyed, [gate] { Dispatch::mainAsync([gate] { settle(gate); }); });
            });
        },
        [gate](const QString &) {
            if (const std::shared_ptr<NoticeGate> open = gate.lock())
                open->unanswered = true;
            Dispatch::mainAsync([gate] { settle(gate); });
        });
}

void SNVJHTool::askAgainForStartUpNoticeIfUnanswered()
{
    // The gate stays due while a request is on its way or its notice is showing, so asking again
    // then would double it.
    if (m_noticeGate->unanswered && !m_noticeGate->due)
        nvSetNoticeViewWithPlatform_ID(m_noticePlatformId);
}

void SNVJHTool::afterStartUpNotice(std::function<void()> block)
{
    if (!block)
        return;
    if (m_noticeGate->due)
        m_noticeGate->waiting.append(std::move(block));
    else
        block();
}

void SNVJHTool::settle(const std::weak_ptr<NoticeGate> &gate)
{
    const std::shared_ptr<NoticeGate> open = gate.lock();
    if (!open || !open->due)
        return;
    // Cleared, and the list emptied, before the blocks run: a block that calls afterStartUpNotice
    // gets its own block run at once, and one that asks for a new notice starts a fresh wait
    // without disturbing this loop.
    open->due = false;
    const QList<std::function<void()>> waiting = std::exchange(open->waiting, {});
    for (const auto &block : waiting)
        block();
}

void SNVJHTool::resetForTesting()
{
    m_noticeGate = std::make_shared<NoticeGate>();
}

void SNVJHTool::nvjh_canEnterGameWithServiceID(const QString &serviceId, const QString &serviceName,
                                               const QString &userId, Result success, Result failure)
{
    const QJsonObject form{{QStringLiteral("game_id"), NVJHFunDataFormat::NVJHGetGameID()},
                           {QStringLiteral("super_user_id"), userId},
                           {QStringLiteral("service_id"), serviceId},
                           {QStringLiteral("service_name"), serviceName}};
    SNVJHNetworkManager::PostWithURL(
        ServiceRequestLayer::aggregationBaseURL() + QStringLiteral("/login/enter"), form,
        [success, failure](const QJsonValue &reply) {
            if (Value::text(Value::member(reply, QStringLiteral("code"))) == QLatin1String("200")) {
                if (success)
                    success(QStringLiteral("1"));
                return;
            }
            // An answered refusal shows the service's own msg and reports "0". A transport
            // failure, below, shows no toast here and hands its error text to the caller instead.
            const QString msg = Value::text(Value::member(reply, QStringLiteral("msg")));
            Dispatch::mainAsync([msg] { StatusToast::core().show(msg); });
            if (failure)
                failure(QStringLiteral("0"));
        },
        [failure](const QString &message) {
            if (failure)
                failure(message);
        });
}
