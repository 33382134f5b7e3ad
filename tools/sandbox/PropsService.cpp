#include "PropsService.h"
#include "SandboxFields.h"
#include "SandboxLog.h"

namespace {

QJsonObject answer(const QString &code, const QString &msg, const QJsonValue &data = QJsonObject())
{
    return QJsonObject{{QStringLiteral("code"), code}, {QStringLiteral("msg"), msg}, {QStringLiteral("data"), data}};
}

} // namespace

PropsService::PropsService(const SandboxData &data)
    : m_data(data)
{
}

SandboxReply PropsService::handle(const SandboxRequest &request)
{
    if (request.path != QLatin1String("/notice/index")) {
        qCInfo(lcSandbox).noquote() << "props" << request.method << request.path << "-> 404";
        return SandboxReply::json(answer(QStringLiteral("404"), QStringLiteral("接口不存在")), 404);
    }
    const SandboxFields fields = SandboxFields::fromPairs(request.query);
    QJsonObject reply;
    if (fields.text(QStringLiteral("game_id")) != m_data.games.aggregation_game_id)
        reply = answer(QStringLiteral("400"), QStringLiteral("游戏不存在"));
    else if (fields.text(QStringLiteral("platform_id")) != m_data.games.platform_id)
        reply = answer(QStringLiteral("400"), QStringLiteral("平台不存在"));
    else
        reply = answer(QStringLiteral("200"), QStringLiteral("获取成功"), Record::toJson(m_data.notices.age));
    qCInfo(lcSandbox).noquote() << "props" << request.path << "->" << reply.value(QStringLiteral("code")).toString();
    return SandboxReply::json(reply);
}
