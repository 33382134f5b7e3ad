#include "SNVJHTool.h"

#include "Dispatch.h"
#include "NVJHFunDataFormat.h"
#include "NVJHInitNoticeView.h"
#include "SNVJHNetworkManager.h"
#include "StatusToast.h"
#include "Value.h"

void SNVJHTool::nvSetNoticeViewWithPlatform_ID(const QString &platformId)
{
    const QJsonObject form{{QStringLiteral("platform_id"), platformId},
                           {QStringLiteral("game_id"), NVJHFunDataFormat::NVJHGetGameID()},
                           {QStringLiteral("os_type"), QStringLiteral("2")}};
    SNVJHNetworkManager::PostWithURL(
        ServiceRequestLayer::aggregationBaseURL() + QStringLiteral("/init"), form,
        [](const QJsonValue &reply) {
            const QString code = Value::text(Value::member(reply, QStringLiteral("code")));
            const QJsonValue notice = Value::member(Value::member(reply, QStringLiteral("data")),
                                                    QStringLiteral("notice_data"));
            if (!notice.isObject() || notice.toObject().isEmpty())
                return;
            const QJsonValue title = notice.toObject().value(QStringLiteral("notice_title"));
            const QString titleText = Value::text(title);
            if (code != QLatin1String("200") || title.isUndefined() || title.isNull() || titleText.isEmpty()
                || titleText == QLatin1String("(null)"))
                return;
            const QJsonObject whole = reply.toObject();
            Dispatch::mainAsync([whole] {
                auto *view = new NVJHInitNoticeView;
                view->binData(whole);
                view->show();
            });
        },
        nullptr);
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
