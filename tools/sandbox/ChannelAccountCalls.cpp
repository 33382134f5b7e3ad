/*
 * Answers the channel's account calls, which routes hands out as a table of bound members. Each
 * handler first finds the account by name and refuses an unknown one, then reads or changes it in
 * place through the pointer from the account book. A sign-in runs through them in order: listing
 * or adding sub-accounts has signs issued, checkSubAccount needs such a sign and checks the
 * sub-account in, heartbeats add play time, and logout signs the account out.
 */
#include "ChannelAccountCalls.h"
#include "AccountBook.h"
#include "SandboxFields.h"

#include <QJsonArray>

namespace {

// The route entry and the handler both name the shape of a call, so a change must be made to both.
// Listing and adding sub-accounts share one, as they answer with the same data.
const ChannelShape kNotice{"code", "msg"};
const ChannelShape kSubAccounts{"code", "msg"};
const ChannelShape kCheck{"a", "b"};
const ChannelShape kRole{"code", "msg"};
const ChannelShape kHeartbeat{"z", "b"};
const ChannelShape kLogout{"z", "b"};

const QString kUnknownUser = QStringLiteral("用户不存在");

} // namespace

ChannelAccountCalls::ChannelAccountCalls(const SandboxData &data, AccountBook &accounts)
    : m_data(data)
    , m_accounts(accounts)
{
}

QList<ChannelRoute> ChannelAccountCalls::routes()
{
    // The bound calls go through this object, so it has to outlive the routes it returns.
    auto bind = [this](QJsonObject (ChannelAccountCalls::*call)(const SandboxFields &)) { return channelCall(this, call); };
    return {
        {QStringLiteral("Sdkmsg/getmsg"), true, kNotice, QStringLiteral("c"), bind(&ChannelAccountCalls::notice)},
        {QStringLiteral("login/xiaohao"), true, kSubAccounts, QStringLiteral("c"),
         bind(&ChannelAccountCalls::listSubAccounts)},
        {QStringLiteral("login/addxiaohao"), true, kSubAccounts, QStringLiteral("c"),
         bind(&ChannelAccountCalls::addSubAccount)},
        {QStringLiteral("Index/adddllog"), false, kCheck, QStringLiteral("gid"),
         bind(&ChannelAccountCalls::checkSubAccount)},
        {QStringLiteral("User/setRole"), true, kRole, QStringLiteral("b"), bind(&ChannelAccountCalls::reportRole)},
        {QStringLiteral("login/setTime"), true, kHeartbeat, QStringLiteral("g"), bind(&ChannelAccountCalls::heartbeat)},
        {QStringLiteral("login/logout"), true, kLogout, QStringLiteral("c"), bind(&ChannelAccountCalls::logout)},
    };
}

QJsonObject ChannelAccountCalls::notice(const SandboxFields &fields)
{
    if (!m_accounts.byName(fields.text(QStringLiteral("z"))))
        return kNotice.refuse(kUnknownUser);
    const SeedSignInNotice &notice = m_data.notices.sign_in;
    // Having no notice is answered as a refusal, not as a success with empty data.
    if (notice.content.isEmpty())
        return kNotice.refuse(QStringLiteral("暂无公告"));
    return kNotice.accept(QStringLiteral("获取成功"), QJsonObject{{QStringLiteral("data"), Record::toJson(notice)}});
}

QJsonArray ChannelAccountCalls::listing(Account &account)
{
    // Must come before the loop, which copies sign and login_time into the rows. The client later
    // sends the two back as token and channel_code when it signs in to the aggregation service.
    m_accounts.issueSigns(account);
    QJsonArray list;
    // as_const keeps the range loop from detaching a shared Qt container just to read it.
    for (const SubAccount &sub : std::as_const(account.subAccounts)) {
        list.append(QJsonObject{{QStringLiteral("nickname"), sub.nickname},
                                {QStringLiteral("username"), sub.username},
                                {QStringLiteral("sign"), sub.sign},
                                {QStringLiteral("login_time"), sub.loginTime},
                                {QStringLiteral("lasttime"), sub.lastUsed ? 1 : 0}});
    }
    return list;
}

QJsonObject ChannelAccountCalls::listSubAccounts(const SandboxFields &fields)
{
    Account *account = m_accounts.byName(fields.text(QStringLiteral("z")));
    if (!account)
        return kSubAccounts.refuse(kUnknownUser);
    const QJsonArray list = listing(*account);
    // An account without sub-accounts is still a success, with an empty list and a message asking
    // to add one.
    return kSubAccounts.accept(list.isEmpty() ? QStringLiteral("暂无小号，请先添加") : QStringLiteral("获取成功"),
                               QJsonObject{{QStringLiteral("data"), list}, {QStringLiteral("headimage"), QString()}});
}

QJsonObject ChannelAccountCalls::addSubAccount(const SandboxFields &fields)
{
    Account *account = m_accounts.byName(fields.text(QStringLiteral("z")));
    if (!account)
        return kSubAccounts.refuse(kUnknownUser);
    const QString nickname = fields.text(QStringLiteral("x")).trimmed();
    // Trimmed first, so a name of blanks counts as empty. Empty and overlong names get the same
    // message, which spells out the limit of 8 by itself: change it together with
    // kMaxNicknameLength. size() counts UTF-16 units, so an emoji outside the basic plane takes
    // two.
    if (nickname.isEmpty() || nickname.size() > AccountBook::kMaxNicknameLength)
        return kSubAccounts.refuse(QStringLiteral("名称不能超过8个字符"));
    if (AccountBook::subAccountNamed(*account, nickname))
        return kSubAccounts.refuse(QStringLiteral("小号名称已存在"));
    // Tested after the name, so a full account that repeats a name hears about the name. The test
    // uses >= because it runs before the new one is added.
    if (account->subAccounts.size() >= AccountBook::kMaxSubAccounts)
        return kSubAccounts.refuse(QStringLiteral("小号数量已达上限"));
    m_accounts.addSubAccount(*account, nickname);
    // The listing is built after the addition, so the reply includes the new sub-account and its
    // sign.
    return kSubAccounts.accept(QStringLiteral("添加成功"), QJsonObject{{QStringLiteral("data"), listing(*account)}});
}

QJsonObject ChannelAccountCalls::checkSubAccount(const SandboxFields &fields)
{
    Account *account = m_accounts.byName(fields.text(QStringLiteral("username")));
    if (!account)
        return kCheck.refuse(kUnknownUser);
    SubAccount *sub = AccountBook::subAccount(*account, fields.text(QStringLiteral("xh")));
    if (!sub)
        return kCheck.refuse(QStringLiteral("小号不存在"));
    // Comes before the sign test, so a frozen sub-account gets the code -1 with or without a sign.
    if (sub->frozen)
        return kCheck.refuse(QStringLiteral("该小号已被冻结，请联系客服"), -1);
    // No sign means there is no sign-in under way, so the client has to list the sub-accounts
    // again before this check can pass.
    if (sub->sign.isEmpty())
        return kCheck.refuse(QStringLiteral("登录已失效，请重新登录"));
    // The last step on purpose: the aggregation login turns away a sub-account that is not checked
    // in, so none of the refusals above may reach this call.
    AccountBook::checkIn(*account, *sub);
    return kCheck.accept(QStringLiteral("登录成功"));
}

QJsonObject ChannelAccountCalls::reportRole(const SandboxFields &fields)
{
    Account *account = m_accounts.byName(fields.text(QStringLiteral("z")));
    if (!account)
        return kRole.refuse(kUnknownUser);
    SubAccount *sub = AccountBook::subAccount(*account, fields.text(QStringLiteral("xh")));
    if (!sub)
        return kRole.refuse(QStringLiteral("小号不存在"));
    // These two must be filled in but are not stored. The three below are stored without a test,
    // so an empty value overwrites the earlier one.
    if (fields.text(QStringLiteral("c")).isEmpty() || fields.text(QStringLiteral("f")).isEmpty())
        return kRole.refuse(QStringLiteral("信息错误"));
    // The user centre lists the role last reported for each sub-account.
    sub->rolename = fields.text(QStringLiteral("d"));
    sub->rolelevel = fields.text(QStringLiteral("e"));
    sub->zonename = fields.text(QStringLiteral("x"));
    return kRole.accept(QStringLiteral("上报成功"));
}

QJsonObject ChannelAccountCalls::heartbeat(const SandboxFields &fields)
{
    Account *account = m_accounts.byName(fields.text(QStringLiteral("n")));
    if (!account)
        return kHeartbeat.refuse(kUnknownUser);
    // Play time is added before the rest is read, so the beat that uses up the day's minutes is
    // itself answered with -2, not the one after it. A refused beat has still been counted.
    AccountBook::addPlay(*account, m_data.games.heartbeat_minutes);
    if (AccountBook::minutesLeft(*account, m_data.games.minor_minutes_per_day) == 0)
        return kHeartbeat.refuse(QStringLiteral("根据防沉迷规定，您今日的游戏时间已用完，请注意休息"), -2);
    return kHeartbeat.accept(QStringLiteral("ok"));
}

QJsonObject ChannelAccountCalls::logout(const SandboxFields &fields)
{
    Account *account = m_accounts.byName(fields.text(QStringLiteral("z")));
    if (!account)
        return kLogout.refuse(kUnknownUser);
    // Acts on the whole account, not on one sub-account; the request's other fields are not read.
    AccountBook::signOut(*account);
    return kLogout.accept(QStringLiteral("退出成功"));
}
