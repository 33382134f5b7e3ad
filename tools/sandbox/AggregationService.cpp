/*
 * Answers aggregation form posts by matching the request path against a table of member functions
 * and wrapping the JSON they return. The calls build on one another: loginIndex turns a channel
 * sub-account into a ledger user, the later calls look that user up by its super_user_id, and an
 * order is refused until roleIndex has reported the role it names. Role and order posts must also
 * carry a sign made with the configured key. Handlers run all their checks before the one ledger
 * call that records something, so a refused post records nothing. The account book and the ledger
 * are held by reference and must outlive the service.
 */
#include "AggregationService.h"
#include "AccountBook.h"
#include "AggregationLedger.h"
#include "AggregationSignature.h"
#include "SandboxFields.h"
#include "SandboxLog.h"
#include "SecretMatch.h"
#include "ServiceAnswer.h"
#include "Settings.h"
#include "Value.h"

using namespace ServiceAnswer;

namespace {

QString signKey()
{
    // Read from the settings on each signed request, not kept in a member.
    return Settings::value(QStringLiteral("aggregation"), QStringLiteral("sign_key"));
}

bool isPositiveAmount(const QString &money)
{
    bool ok = false;
    const double value = money.toDouble(&ok);
    return ok && value > 0;
}

} // namespace

AggregationService::AggregationService(const SandboxData &data, AccountBook &accounts, AggregationLedger &ledger)
    : m_data(data)
    , m_accounts(accounts)
    , m_ledger(ledger)
{
}

SandboxReply AggregationService::handle(const SandboxRequest &request)
{
    using Route = QJsonObject (AggregationService::*)(const SandboxFields &);
    // Built once, on the first request. The entries are pointers to members, not bound objects, so
    // one table serves any instance. Paths match exactly: "/login/index/" with a trailing slash
    // finds nothing.
    static const QHash<QString, Route> routes{
        {QStringLiteral("/init"), &AggregationService::init},
        {QStringLiteral("/login/index"), &AggregationService::loginIndex},
        {QStringLiteral("/login/enter"), &AggregationService::loginEnter},
        {QStringLiteral("/role/index"), &AggregationService::roleIndex},
        {QStringLiteral("/order/index"), &AggregationService::orderIndex},
    };
    const auto route = routes.constFind(request.path);
    // The path is judged before the method, so a GET to an unknown path gets this 404 and not the
    // wrong-method refusal. This is the one answer given an explicit HTTP status; refusals by the
    // handlers show only in the JSON code.
    if (route == routes.constEnd()) {
        qCInfo(lcSandbox).noquote() << "aggregation" << request.method << request.path << "-> 404";
        return SandboxReply::json(answer(QStringLiteral("404"), QStringLiteral("接口不存在")), 404);
    }
    QJsonObject reply;
    // The body is split into form pairs only once method and content type match, so a handler
    // never sees fields taken from another kind of body.
    if (request.method != "POST" || request.contentType != "application/x-www-form-urlencoded")
        reply = refuse(QStringLiteral("请求方式错误"));
    else
        reply = (this->*(*route))(SandboxFields::fromPairs(request.fields()));
    // Takes just code and msg from the reply, which keeps the token that loginIndex returns out of
    // this log line.
    qCInfo(lcSandbox).noquote() << "aggregation" << request.path << "->" << reply.value(QStringLiteral("code")).toString()
                                << reply.value(QStringLiteral("msg")).toString();
    return SandboxReply::json(reply);
}

QJsonObject AggregationService::init(const SandboxFields &fields)
{
    if (fields.text(QStringLiteral("game_id")) != m_data.games.aggregation_game_id)
        return refuse(QStringLiteral("游戏不存在"));
    if (fields.text(QStringLiteral("platform_id")) != m_data.games.platform_id)
        return refuse(QStringLiteral("平台不存在"));
    const SeedStartupNotice &notice = m_data.notices.startup;
    QJsonObject noticeData;
    // An empty title means there is no notice. The reply still succeeds and still carries
    // notice_data, then as an empty object, so a client can read the key either way.
    if (!notice.notice_title.isEmpty())
        noticeData = Record::toJson(notice);
    return accept(QStringLiteral("获取成功"), QJsonObject{{QStringLiteral("notice_data"), noticeData}});
}

QJsonObject AggregationService::loginIndex(const SandboxFields &fields)
{
    // An empty object from missing means that every listed field is there; anything else is the
    // finished refusal and goes back as it is. channel_code is not listed here but is still
    // compared below.
    if (QJsonObject fault = missing(fields, {"game_id", "platform_id", "uid", "token"}); !fault.isEmpty())
        return fault;
    const QString gameId = fields.text(QStringLiteral("game_id"));
    if (gameId != m_data.games.aggregation_game_id)
        return refuse(QStringLiteral("游戏不存在"));
    if (fields.text(QStringLiteral("platform_id")) != m_data.games.platform_id)
        return refuse(QStringLiteral("平台不存在"));

    // The token is the sign the channel issued the sub-account for this sign-in, good only
    // once the picker's check has let it in.
    const QString uid = fields.text(QStringLiteral("uid"));
    // Two steps: the account that owns the uid, then the sub-account within it. Either may be
    // null, so the test below must check sub before it reads its members.
    Account *owner = m_accounts.ownerOf(uid);
    SubAccount *sub = owner ? AccountBook::subAccount(*owner, uid) : nullptr;
    // All these failures share one message, so the client can't tell a frozen sub-account from a
    // wrong token. channel_code has to repeat the login_time that was listed together with the
    // sign; a token paired with another login time is refused.
    if (!sub || !sub->checkedIn || sub->frozen
        || !SecretMatch::equals(fields.text(QStringLiteral("token")), sub->sign)
        || sub->loginTime != fields.text(QStringLiteral("channel_code")))
        return refuse(QStringLiteral("登录验证失败，请重新登录"));

    // The super_user_id returned here is what the enter, role and order calls must send back. The
    // ledger ties it to gameId, and those calls compare the two again.
    const AggregationLedger::User &user = m_ledger.signIn(uid, gameId);
    return accept(QStringLiteral("登录成功"), QJsonObject{{QStringLiteral("super_user_id"), user.superUserId},
                                                       {QStringLiteral("token"), user.token}});
}

// Changes nothing; it only confirms that the user exists for this game. service_id and
// service_name must be present, but their values are not looked at.
QJsonObject AggregationService::loginEnter(const SandboxFields &fields)
{
    if (QJsonObject fault = missing(fields, {"game_id", "super_user_id", "service_id", "service_name"});
        !fault.isEmpty())
        return fault;
    const AggregationLedger::User *user = m_ledger.user(fields.text(QStringLiteral("super_user_id")));
    if (!user || user->gameId != fields.text(QStringLiteral("game_id")))
        return refuse(QStringLiteral("用户不存在"));
    return accept(QStringLiteral("可以进入"));
}

QJsonObject AggregationService::roleIndex(const SandboxFields &fields)
{
    if (QJsonObject fault = missing(fields, {"super_user_id", "game_id", "service_id", "service_name", "role_id",
                                                "role_name", "role_level", "random", "sign"});
        !fault.isEmpty())
        return fault;
    AggregationLedger::Role role;
    role.superUserId = fields.text(QStringLiteral("super_user_id"));
    role.serviceId = fields.text(QStringLiteral("service_id"));
    role.serviceName = fields.text(QStringLiteral("service_name"));
    role.roleId = fields.text(QStringLiteral("role_id"));
    role.roleName = fields.text(QStringLiteral("role_name"));
    role.roleLevel = fields.text(QStringLiteral("role_level"));
    const QString gameId = fields.text(QStringLiteral("game_id"));
    // The sign is recomputed from the posted values and compared before the ledger is asked, so a
    // post with a wrong sign hears about the sign and not whether the user exists.
    const QString expected = AggregationSignature::roleSign(role.superUserId, gameId, role.serviceId,
                                                            fields.text(QStringLiteral("random")), signKey());
    if (!SecretMatch::equals(fields.text(QStringLiteral("sign")), expected))
        return refuse(QStringLiteral("签名错误"));
    const AggregationLedger::User *user = m_ledger.user(role.superUserId);
    // A user who signed in to another game is treated like an unknown one.
    if (!user || user->gameId != gameId)
        return refuse(QStringLiteral("用户不存在"));

    // The role_id in the reply is the id of the ledger's own record, not the role_id the game
    // posted, which is kept in roleId.
    const AggregationLedger::Role &kept = m_ledger.reportRole(role);
    return accept(QStringLiteral("上报成功"), QJsonObject{{QStringLiteral("role_id"), kept.id}});
}

QJsonObject AggregationService::orderIndex(const SandboxFields &fields)
{
    if (QJsonObject fault = missing(fields, {"super_user_id", "platform_id", "game_id", "game_order_sn", "good_id",
                                                "good_name", "money", "service_id", "role_id", "random", "sign"});
        !fault.isEmpty())
        return fault;
    AggregationLedger::Order order;
    order.superUserId = fields.text(QStringLiteral("super_user_id"));
    order.gameId = fields.text(QStringLiteral("game_id"));
    order.gameOrderSn = fields.text(QStringLiteral("game_order_sn"));
    order.goodId = fields.text(QStringLiteral("good_id"));
    order.goodName = fields.text(QStringLiteral("good_name"));
    order.money = fields.text(QStringLiteral("money"));
    order.serviceId = fields.text(QStringLiteral("service_id"));
    order.roleId = fields.text(QStringLiteral("role_id"));
    // The one order field copied without being required above.
    order.remark = fields.text(QStringLiteral("remark"));
    const QString expected = AggregationSignature::orderSign(order.superUserId, fields.text(QStringLiteral("platform_id")),
                                                             order.gameOrderSn, order.gameId,
                                                             fields.text(QStringLiteral("random")), signKey());
    if (!SecretMatch::equals(fields.text(QStringLiteral("sign")), expected))
        return refuse(QStringLiteral("签名错误"));
    // The platform id is part of the signed values, so it is checked against the seed only after
    // the sign has matched.
    if (fields.text(QStringLiteral("platform_id")) != m_data.games.platform_id)
        return refuse(QStringLiteral("平台不存在"));
    const AggregationLedger::User *user = m_ledger.user(order.superUserId);
    if (!user || user->gameId != order.gameId)
        return refuse(QStringLiteral("用户不存在"));
    // The role must have been reported under the same user, service and role id; a role reported
    // on another service does not count.
    if (!m_ledger.role(order.superUserId, order.serviceId, order.roleId))
        return refuse(QStringLiteral("角色未上报"));
    if (!isPositiveAmount(order.money))
        return refuse(QStringLiteral("金额错误"));
    // Order numbers are looked up together with the game id. This has to come before placeOrder,
    // since a repeated post would otherwise reach it a second time.
    if (m_ledger.hasOrder(order.gameId, order.gameOrderSn))
        return refuse(QStringLiteral("订单号重复"));

    const AggregationLedger::Order &placed = m_ledger.placeOrder(order);
    return accept(QStringLiteral("下单成功"), QJsonObject{{QStringLiteral("order_id"), placed.orderId}});
}
