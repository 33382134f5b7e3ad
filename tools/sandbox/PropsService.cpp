/*
 * Answers the HTTP calls of the props service. handle() picks a handler by path from three tables:
 * plain calls, signed claims and coin-shop calls, with images served ahead of them. A handler
 * first checks that the fields are there, then the signature where the call has one, then the
 * role, and only after that touches the ledger, because looking a role up there creates its
 * records. The catalogue supplies what is on offer, while m_claims and m_shop decide claims and
 * shop calls on the ledger records they are handed. Refusals travel back as ordinary JSON replies
 * and are logged like grants.
 */
#include "PropsService.h"
#include "Clock.h"
#include "PropsSignature.h"
#include "SandboxFields.h"
#include "SandboxLog.h"
#include "SecretMatch.h"
#include "ServiceAnswer.h"
#include "Settings.h"
#include "Value.h"

using namespace ServiceAnswer;

namespace {

// The one key behind every signature checked here: online, level, claim, shop and crash.
QString signKey()
{
    return Settings::value(QStringLiteral("props"), QStringLiteral("sign_key"));
}

QString field(const SandboxFields &fields, const char *key)
{
    return fields.text(QString::fromLatin1(key));
}

const QString kImages = QStringLiteral("/images/");

} // namespace

// m_claims keeps references to m_catalogue and m_ledger, so it is tied to this very object: in a
// copied service it would still work on the records of the first.
PropsService::PropsService(const SandboxData &data, const AggregationLedger &roles)
    : m_data(data)
    , m_roles(roles)
    , m_catalogue(data.props)
    , m_claims(m_catalogue, m_ledger)
    , m_shop(data.props, m_catalogue)
{
    // The same draw_seed gives the same sequence of prizes on each run, as long as the draws come
    // in the same order, since all roles and menus share one generator.
    m_ledger.seedDraws(quint32(Value::integerValue(data.props.gifts.value(QStringLiteral("draw_seed")))));
}

SandboxReply PropsService::handle(const SandboxRequest &request)
{
    // The rest of the path is the picture's name: /images/a.png asks for a.png. With another
    // method the request falls through to the tables, which hold no such path, and ends as a 404.
    if (request.path.startsWith(kImages) && request.method == "GET")
        return image(request.path.mid(kImages.size()));

    using Call = QJsonObject (PropsService::*)(const SandboxFields &);
    struct Route {
        QByteArray method;
        Call call;
    };
    // Built once and shared by all instances: it holds member pointers and no object, and the call
    // below supplies this. Each path has one method, so a wrong method on a known path is refused
    // with a JSON reply, while an unknown path gets the 404.
    static const QHash<QString, Route> routes{
        {QStringLiteral("/notice/index"), {"GET", &PropsService::notice}},
        {QStringLiteral("/boot/index"), {"GET", &PropsService::bootIndex}},
        {QStringLiteral("/boot/redlist"), {"GET", &PropsService::bootRedlist}},
        {QStringLiteral("/boot/online"), {"GET", &PropsService::bootOnline}},
        {QStringLiteral("/boot/level"), {"GET", &PropsService::bootLevel}},
        {QStringLiteral("/boot/luck"), {"POST", &PropsService::bootLuck}},
        {QStringLiteral("/newmenu/index"), {"GET", &PropsService::newMenu}},
        {QStringLiteral("/getprop/daymenu"), {"POST", &PropsService::dayMenu}},
        {QStringLiteral("/neworder/index"), {"POST", &PropsService::newOrder}},
        {QStringLiteral("/crash/index"), {"POST", &PropsService::crash}},
        {QStringLiteral("/shop/index"), {"GET", &PropsService::shopIndex}},
    };
    // Claims, draws and coin-shop calls: signed POSTs of a role.
    const auto claimRoute = claimRoutes().constFind(request.path);
    const auto shopRoute = shopRoutes().constFind(request.path);
    // Both tables are static, so the iterators stay valid. A path found in neither goes on to the
    // plain routes; within this block, a path that is not a claim route must be a shop route,
    // which makes the last branch's dereference valid.
    if (claimRoute != claimRoutes().constEnd() || shopRoute != shopRoutes().constEnd()) {
        QJsonObject reply;
        if (request.method != "POST" || request.contentType != "application/x-www-form-urlencoded")
            reply = refuse(QStringLiteral("请求方式错误"));
        else if (claimRoute != claimRoutes().constEnd())
            reply = signedClaim(SandboxFields::fromPairs(request.fields()), *claimRoute);
        else
            reply = shopCall(SandboxFields::fromPairs(request.fields()), *shopRoute);
        return logged(request, reply);
    }
    const auto route = routes.constFind(request.path);
    if (route == routes.constEnd()) {
        qCInfo(lcSandbox).noquote() << "props" << request.method << request.path << "-> 404";
        return SandboxReply::json(answer(QStringLiteral("404"), QStringLiteral("接口不存在")), 404);
    }
    QJsonObject reply;
    // The content type matters for POST alone, as that is where the fields come as a form body; a
    // GET is not asked for one.
    if (request.method != route->method
        || (request.method == "POST" && request.contentType != "application/x-www-form-urlencoded"))
        reply = refuse(QStringLiteral("请求方式错误"));
    else
        reply = (this->*(route->call))(SandboxFields::fromPairs(request.fields()));
    return logged(request, reply);
}

const QHash<QString, PropsService::ClaimCall> &PropsService::claimRoutes()
{
    using Claims = PropsClaims;
    // Ties a path to its menu id. The method compares that id with the menu_id the request signed,
    // so a claim for menu 13 posted to /getprop/welfare, which stands for menu 12, is refused. The
    // id is copied into the lambda, which outlives this function in the static table.
    const auto on = [](auto method, const char *menuId) -> ClaimCall {
        return [method, menu = QString::fromLatin1(menuId)](PropsService &s, const PropsClaims::Claim &c) {
            return (s.m_claims.*method)(menu, c);
        };
    };
    // For methods that serve a single menu and check the claim's menu_id against it themselves.
    const auto plain = [](QJsonObject (Claims::*method)(const PropsClaims::Claim &)) -> ClaimCall {
        return [method](PropsService &s, const PropsClaims::Claim &c) { return (s.m_claims.*method)(c); };
    };
    static const QHash<QString, ClaimCall> routes{
        {QStringLiteral("/getprop/welfare"), on(&Claims::draw, "12")},
        {QStringLiteral("/getprop/superwelfare"), on(&Claims::draw, "13")},
        {QStringLiteral("/getprop/bug"), on(&Claims::draw, "15")},
        {QStringLiteral("/getprop/superprop"), plain(&Claims::centreGift)},
        {QStringLiteral("/getprop/bugsnum"), plain(&Claims::turntableStep)},
        {QStringLiteral("/getprop/privilege"), on(&Claims::privilege, "3")},
        {QStringLiteral("/getprop/privilege4"), on(&Claims::privilege, "4")},
        {QStringLiteral("/getprop/privilege5"), on(&Claims::privilege, "5")},
        {QStringLiteral("/getprop/cumulative"), plain(&Claims::cumulative)},
        {QStringLiteral("/getprop/online"), plain(&Claims::onlineTime)},
        {QStringLiteral("/getprop/holiday"), plain(&Claims::holiday)},
        {QStringLiteral("/getprop/infinite"), on(&Claims::tier, "11")},
        {QStringLiteral("/getprop/supportpower"), on(&Claims::tier, "14")},
        {QStringLiteral("/shop/loopgift"),
         [](PropsService &s, const PropsClaims::Claim &c) {
             // The shop's methods are not given a menu id, so the menu of the two shop claims is
             // checked here, before the holdings are passed on.
             return c.menuId == QLatin1String("96") ? s.m_shop.luxuryGift(c.held) : refuse(QStringLiteral("菜单不存在"));
         }},
        {QStringLiteral("/shop/exchange"),
         [](PropsService &s, const PropsClaims::Claim &c) {
             return c.menuId == QLatin1String("97") ? s.m_shop.exchange(c.goodId, c.held)
                                                    : refuse(QStringLiteral("菜单不存在"));
         }},
    };
    return routes;
}

// These calls sign no menu or good and work on the holdings alone, hence a call type of their own
// without the day state.
const QHash<QString, PropsService::ShopCall> &PropsService::shopRoutes()
{
    static const QHash<QString, ShopCall> routes{
        {QStringLiteral("/shop/coins"),
         [](PropsService &s, PropsLedger::Holdings &held) {
             // coins() and gifts() give bare data that is wrapped into a reply here, whereas
             // signIn() answers with a whole reply itself.
             return accept(QStringLiteral("获取成功"), s.m_shop.coins(held));
         }},
        {QStringLiteral("/shop/signin"),
         [](PropsService &s, PropsLedger::Holdings &held) { return s.m_shop.signIn(held); }},
        {QStringLiteral("/shop/gift"),
         [](PropsService &s, PropsLedger::Holdings &held) {
             return accept(QStringLiteral("获取成功"), s.m_shop.gifts(held));
         }},
    };
    return routes;
}

// The list is the same for everyone, so neither a role nor a signature is asked for.
QJsonObject PropsService::shopIndex(const SandboxFields &)
{
    return accept(QStringLiteral("获取成功"), m_shop.games());
}

// Writes the path, code and message of the reply to the log, but none of the form fields, then
// sends the reply on.
SandboxReply PropsService::logged(const SandboxRequest &request, const QJsonObject &reply)
{
    qCInfo(lcSandbox).noquote() << "props" << request.path << "->" << reply.value(QStringLiteral("code")).toString()
                                << reply.value(QStringLiteral("msg")).toString();
    return SandboxReply::json(reply);
}

// Runs one claim for a checked role. The Claim refers to the ledger's own entries, so what the
// call changes stays changed, and to the local standing, so the call must not keep it after it
// returns.
QJsonObject PropsService::signedClaim(const SandboxFields &fields, const ClaimCall &call)
{
    QJsonObject refusal;
    if (!claimingRole(fields, &refusal))
        return refusal;
    const QString roleId = field(fields, "role_id");
    // today() comes after the role check, as it would create a state for any id it is given. The
    // day and holdings sit in separate hashes, so fetching the second cannot move the first;
    // fetching another role's entries while these references are in use could.
    PropsLedger::RoleState &day = m_ledger.today(roleId);
    PropsLedger::Holdings &held = m_ledger.holdings(roleId);
    const PropsCatalogue::Standing standing = this->standing(roleId, day, held);
    return call(*this, PropsClaims::Claim{field(fields, "menu_id"), field(fields, "good_id"), field(fields, "remarks"),
                                          day, held, standing});
}

// Like signedClaim() but with a signature that covers no menu_id or good_id. It does not call
// today(), so a shop call neither starts the role's day nor its online time.
QJsonObject PropsService::shopCall(const SandboxFields &fields, const ShopCall &call)
{
    if (QJsonObject fault = missing(fields, {"game_id", "role_id", "server_id", "platform_id", "super_user_id",
                                             "player_id", "remarks", "random", "sign"});
        !fault.isEmpty())
        return fault;
    const QString expected = PropsSignature::shopSign(signedRole(fields), field(fields, "remarks"),
                                                      field(fields, "random"), signKey());
    if (!SecretMatch::equals(field(fields, "sign"), expected))
        return refuse(QStringLiteral("签名错误"));
    QJsonObject refusal;
    if (!knownRole(fields, true, &refusal))
        return refusal;
    return call(*this, m_ledger.holdings(field(fields, "role_id")));
}

// Sums up what the role paid for by going through all orders of all roles. The sums are a
// snapshot: an order taken for payment later shows in the next call's standing.
PropsCatalogue::Standing PropsService::standing(const QString &roleId, const PropsLedger::RoleState &day,
                                                const PropsLedger::Holdings &held) const
{
    // A props order counts once the aggregation service took it for payment.
    PropsCatalogue::Standing standing{day, held, {}, 0, 0};
    const QDate today = Clock::current().currentDateTime().date();
    for (auto it = m_ledger.orders().constBegin(); it != m_ledger.orders().constEnd(); ++it) {
        // Placing an order is not enough; until the aggregation service knows its number it opens
        // no tier and adds no charge.
        if (it->roleId != roleId || !m_roles.hasOrder(m_data.games.aggregation_game_id, it.key()))
            continue;
        // Keyed without remarks, so a tier counts as bought whatever remarks its order carried.
        // Money is added for each order: 30 yesterday and 6 today make a total of 36 and 6 for
        // today.
        standing.bought.insert(PropsLedger::claimKey(it->menuId, it->goodId));
        standing.chargedTotal += it->money;
        // The day is the one the order was placed on, not the one it was paid on.
        if (it->day == today)
            standing.chargedToday += it->money;
    }
    return standing;
}

// Needs no role, since the notice is the same for all of them; just the game and the platform must
// be the sandbox's own.
QJsonObject PropsService::notice(const SandboxFields &fields)
{
    if (field(fields, "game_id") != m_data.games.aggregation_game_id)
        return refuse(QStringLiteral("游戏不存在"));
    if (field(fields, "platform_id") != m_data.games.platform_id)
        return refuse(QStringLiteral("平台不存在"));
    return accept(QStringLiteral("获取成功"), Record::toJson(m_data.notices.age));
}

QJsonObject PropsService::bootIndex(const SandboxFields &fields)
{
    QJsonObject refusal;
    if (!knownRole(fields, false, &refusal))
        return refusal;
    // today() makes this call start the role's day, and with it the online time, if it is the
    // first one.
    return accept(QStringLiteral("获取成功"), m_catalogue.boot(m_ledger.today(field(fields, "role_id"))));
}

QJsonObject PropsService::bootRedlist(const SandboxFields &fields)
{
    QJsonObject refusal;
    if (!knownRole(fields, false, &refusal))
        return refusal;
    const QString roleId = field(fields, "role_id");
    const PropsLedger::RoleState &day = m_ledger.today(roleId);
    const QJsonArray list = m_catalogue.redlist(standing(roleId, day, m_ledger.holdings(roleId)));
    return accept(QStringLiteral("获取成功"), QJsonObject{{QStringLiteral("list"), list}});
}

QJsonObject PropsService::bootOnline(const SandboxFields &fields)
{
    if (QJsonObject fault = missing(fields, {"game_id", "role_id", "server_id", "random", "sign"}); !fault.isEmpty())
        return fault;
    const QString expected = PropsSignature::onlineSign(field(fields, "game_id"), field(fields, "role_id"),
                                                        field(fields, "server_id"), field(fields, "random"), signKey());
    if (!SecretMatch::equals(field(fields, "sign"), expected))
        return refuse(QStringLiteral("签名错误"));
    QJsonObject refusal;
    if (!knownRole(fields, false, &refusal))
        return refusal;

    // The mall opens on the online-time turntable when the role reached a step it was not told of.
    PropsLedger::RoleState &state = m_ledger.today(field(fields, "role_id"));
    // The time comes from the ledger's clock, not from the request, so a client cannot report a
    // figure of its own.
    const qint64 online = PropsLedger::onlineSeconds(state);
    bool newStep = false;
    // Every step newly reached is marked in one go. If two were passed since the last report, this
    // one answers bug_time 1 once, and the next answers 0 unless a further step was reached. The
    // marks belong to the day state, so the next day announces them afresh.
    for (const QString &step : m_catalogue.reachedSteps(online)) {
        if (!state.announcedSteps.contains(step)) {
            state.announcedSteps.insert(step);
            newStep = true;
        }
    }
    return accept(QStringLiteral("上报成功"),
                  QJsonObject{{QStringLiteral("bug_time"), newStep ? 1 : 0},
                              {QStringLiteral("online_times"), QString::number(online)}});
}

// The level is part of the signature. Nothing is recorded, so reporting the same level again gets
// the same answer.
QJsonObject PropsService::bootLevel(const SandboxFields &fields)
{
    if (QJsonObject fault = missing(fields, {"game_id", "role_id", "server_id", "platform_id", "level", "random", "sign"});
        !fault.isEmpty())
        return fault;
    const QString expected = PropsSignature::levelSign(field(fields, "game_id"), field(fields, "role_id"),
                                                       field(fields, "server_id"), field(fields, "platform_id"),
                                                       field(fields, "level"), field(fields, "random"), signKey());
    if (!SecretMatch::equals(field(fields, "sign"), expected))
        return refuse(QStringLiteral("签名错误"));
    QJsonObject refusal;
    if (!knownRole(fields, false, &refusal))
        return refusal;
    const QJsonObject gift = m_catalogue.levelGift(Value::integerValue(field(fields, "level")));
    // A level without a gift is no error: the reply is a success whose items list is empty.
    if (gift.isEmpty())
        return accept(QStringLiteral("暂无等级礼包"), QJsonObject{{QStringLiteral("items"), QJsonArray()}});
    return accept(QStringLiteral("获取成功"), gift);
}

QJsonObject PropsService::bootLuck(const SandboxFields &fields)
{
    QJsonObject refusal;
    if (!claimingRole(fields, &refusal))
        return refusal;
    // Must be a reference: the flag set below has to land in the ledger, or the gift could be
    // claimed again. It is cleared when today() starts a new day.
    PropsLedger::RoleState &state = m_ledger.today(field(fields, "role_id"));
    if (state.luckClaimed)
        return refuse(QStringLiteral("今日已领取幸运礼包"));
    state.luckClaimed = true;
    return accept(QStringLiteral("领取成功"), QJsonObject{{QStringLiteral("list"), m_catalogue.luckyGift()}});
}

QJsonObject PropsService::newMenu(const SandboxFields &fields)
{
    // menu_id is asked for separately because knownRole() requires just the game, role and server.
    // The call changes no claim and is not signed.
    if (QJsonObject fault = missing(fields, {"menu_id"}); !fault.isEmpty())
        return fault;
    QJsonObject refusal;
    if (!knownRole(fields, false, &refusal))
        return refusal;
    const QString menuId = field(fields, "menu_id");
    if (!m_catalogue.hasMenu(menuId))
        return refuse(QStringLiteral("菜单不存在"));
    const QString roleId = field(fields, "role_id");
    const PropsLedger::RoleState &day = m_ledger.today(roleId);
    const PropsLedger::Holdings &held = m_ledger.holdings(roleId);
    return accept(QStringLiteral("获取成功"), m_catalogue.menu(menuId, fields.values(), standing(roleId, day, held)));
}

QJsonObject PropsService::dayMenu(const SandboxFields &fields)
{
    QJsonObject refusal;
    if (!claimingRole(fields, &refusal))
        return refusal;
    const QString menuId = field(fields, "menu_id");
    if (!m_catalogue.hasMenu(menuId))
        return refuse(QStringLiteral("菜单不存在"));
    PropsLedger::RoleState &state = m_ledger.today(field(fields, "role_id"));
    // Counted for each menu: a role that took the gift on menu 3 can still take it on menu 4 the
    // same day, and both give the same dayGift().
    if (state.dayGifts.contains(menuId))
        return refuse(QStringLiteral("今日已领取，明天再来吧"));
    state.dayGifts.insert(menuId);
    return accept(QStringLiteral("领取成功"), QJsonObject{{QStringLiteral("list"), m_catalogue.dayGift()}});
}

// Checks the role, the good and the pack's own conditions before placing the order, so a refused
// request uses up no order number. The order counts towards tiers and charges once standing()
// finds it with the aggregation service.
QJsonObject PropsService::newOrder(const SandboxFields &fields)
{
    QJsonObject refusal;
    const AggregationLedger::Role *role = claimingRole(fields, &refusal);
    if (!role)
        return refusal;
    const auto good = m_catalogue.good(field(fields, "menu_id"), field(fields, "good_id"));
    if (!good)
        return refuse(QStringLiteral("商品不存在"));
    const QString roleId = field(fields, "role_id");
    const QString packRefusal = m_catalogue.packRefusal(
        field(fields, "menu_id"), field(fields, "good_id"), field(fields, "remarks"),
        standing(roleId, m_ledger.today(roleId), m_ledger.holdings(roleId)));
    // An empty text means the pack may be ordered; otherwise it is the message shown to the
    // player.
    if (!packRefusal.isEmpty())
        return refuse(packRefusal);

    // The order as the props window hands it on, plus its id under the name the window reads.
    const QString orderId = m_ledger.placeOrder({field(fields, "role_id"), field(fields, "menu_id"),
                                                 field(fields, "good_id"), Value::doubleValue(good->money),
                                                 Clock::current().currentDateTime().date()});
    const QString remark = field(fields, "remarks");
    // The role's details come from the aggregation record, not from the request. Mind role_id: it
    // is the record's roleId, which knownRole() matched with the request's player_id, and not the
    // role_id that was sent in.
    return accept(QStringLiteral("下单成功"),
                  QJsonObject{{QStringLiteral("order_id"), orderId},
                              {QStringLiteral("remark"), remark},
                              {QStringLiteral("super_user_id"), role->superUserId},
                              {QStringLiteral("good_id"), field(fields, "good_id")},
                              {QStringLiteral("good_name"), good->name},
                              {QStringLiteral("game_order_sn"), orderId},
                              {QStringLiteral("money"), good->money},
                              {QStringLiteral("service_id"), role->serviceId},
                              {QStringLiteral("service_name"), role->serviceName},
                              {QStringLiteral("role_id"), role->roleId},
                              {QStringLiteral("role_name"), role->roleName}});
}

// Uses field names of its own, gameId and channelId, for what other calls name game_id and
// platform_id. osVersion goes into the signature but is not required; crashLog is required but
// neither signed nor logged.
QJsonObject PropsService::crash(const SandboxFields &fields)
{
    if (QJsonObject fault = missing(fields, {"gameId", "channelId", "time", "crashType", "crashLog", "sign"});
        !fault.isEmpty())
        return fault;
    const QString expected = PropsSignature::crashSign(field(fields, "gameId"), field(fields, "channelId"),
                                                       field(fields, "time"), field(fields, "osVersion"), signKey());
    if (!SecretMatch::equals(field(fields, "sign"), expected))
        return refuse(QStringLiteral("签名错误"));
    if (field(fields, "gameId") != m_data.games.aggregation_game_id)
        return refuse(QStringLiteral("游戏不存在"));
    if (field(fields, "channelId") != m_data.games.platform_id)
        return refuse(QStringLiteral("平台不存在"));
    qCInfo(lcSandbox).noquote() << "props crash report, type" << field(fields, "crashType");
    return accept(QStringLiteral("上报成功"));
}

// Returns the aggregation service's record of the role, or null with the refusal filled in. With
// signedSet the platform and the super user must match too, which suits the calls whose signature
// covers them.
const AggregationLedger::Role *PropsService::knownRole(const SandboxFields &fields, bool signedSet,
                                                        QJsonObject *refusal) const
{
    if (QJsonObject fault = missing(fields, {"game_id", "role_id", "server_id"}); !fault.isEmpty()) {
        *refusal = fault;
        return nullptr;
    }
    if (field(fields, "game_id") != m_data.games.aggregation_game_id) {
        *refusal = refuse(QStringLiteral("游戏不存在"));
        return nullptr;
    }
    if (signedSet && field(fields, "platform_id") != m_data.games.platform_id) {
        *refusal = refuse(QStringLiteral("平台不存在"));
        return nullptr;
    }
    const AggregationLedger::Role *role = m_roles.roleById(field(fields, "role_id"));
    // player_id is compared whenever it is sent, even by unsigned calls. An unknown role and a
    // known one on the wrong server get the same refusal.
    const bool sameRole = role && role->serviceId == field(fields, "server_id")
        && (!fields.has(QStringLiteral("player_id")) || role->roleId == field(fields, "player_id"))
        && (!signedSet || role->superUserId == field(fields, "super_user_id"));
    if (!sameRole) {
        *refusal = refuse(QStringLiteral("角色不存在"));
        return nullptr;
    }
    return role;
}

// claimFault() sets the refusal in any case, so whatever the caller left in it is overwritten. The
// role is looked up only once the signature held.
const AggregationLedger::Role *PropsService::claimingRole(const SandboxFields &fields, QJsonObject *refusal) const
{
    *refusal = claimFault(fields);
    return refusal->isEmpty() ? knownRole(fields, true, refusal) : nullptr;
}

// Every field of the set is required, even by calls that do not read it: bootLuck() uses no
// menu_id, good_id or remarks, yet they are part of what is signed. An empty object means no
// fault.
QJsonObject PropsService::claimFault(const SandboxFields &fields)
{
    if (QJsonObject fault = missing(fields, {"game_id", "role_id", "server_id", "menu_id", "good_id", "platform_id",
                                             "super_user_id", "player_id", "remarks", "random", "sign"});
        !fault.isEmpty())
        return fault;
    const QString expected = PropsSignature::claimSign(field(fields, "menu_id"), field(fields, "good_id"),
                                                       signedRole(fields),
                                                       field(fields, "remarks"), field(fields, "random"), signKey());
    if (!SecretMatch::equals(field(fields, "sign"), expected))
        return refuse(QStringLiteral("签名错误"));
    return QJsonObject();
}

// The values are all texts filled in by position, so swapping two would still compile and show up
// only as signatures that no longer match.
PropsSignature::Role PropsService::signedRole(const SandboxFields &fields)
{
    return {field(fields, "platform_id"), field(fields, "super_user_id"), field(fields, "role_id"),
            field(fields, "player_id"),   field(fields, "server_id"),     field(fields, "game_id")};
}

SandboxReply PropsService::image(const QString &name) const
{
    const auto picture = m_data.propsImage(name);
    // A name without a picture is passed on to png() all the same; here it only decides the status
    // that is logged.
    qCInfo(lcSandbox).noquote() << "props" << kImages + name << "->" << (picture ? 200 : 404);
    return SandboxReply::png(picture);
}
