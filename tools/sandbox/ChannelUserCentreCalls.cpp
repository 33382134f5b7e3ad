/*
 * Serves the user centre: the figures of an account, its bound phone and its sub-accounts. Each
 * call finds the account by the "username" field first and refuses an unknown one, then reads or
 * changes the shared account book directly. Binding and unbinding redeem codes that
 * ChannelSignInCalls issued into the same code book, so phone and purpose have to agree on both
 * sides. Balances and coupons come from the cashier book that ChannelServer passes in from the
 * cashier calls, so a change made there shows up in the next home reply.
 */
#include "ChannelUserCentreCalls.h"
#include "AccountBook.h"
#include "CashierBook.h"
#include "CodeBook.h"
#include "SandboxFields.h"

#include <QJsonArray>

namespace {

// The text sits in "b", so calls that return data put it under "c".
const ChannelShape kReply{"a", "b"};

const QString kUnknownUser = QStringLiteral("用户不存在");
// Purposes of a verification code, as the user centre sends them.
const QString kPurposeBind = QStringLiteral("4");
// These have to equal the purposes sendCode accepts for binding and unbinding, or no issued code
// would be found here.
const QString kPurposeUnbind = QStringLiteral("7");

// 138****0001, as the server shows a bound phone.
QString masked(const QString &phone)
{
    // Only an eleven-digit phone is masked, keeping the first three and last four digits. Other
    // lengths come back as they are, so an account without a phone shows an empty text.
    return phone.size() == 11 ? phone.left(3) + QStringLiteral("****") + phone.mid(7) : phone;
}

} // namespace

ChannelUserCentreCalls::ChannelUserCentreCalls(const SandboxData &data, AccountBook &accounts, CodeBook &codes,
                                               CashierBook &cashier)
    : m_data(data)
    , m_accounts(accounts)
    , m_codes(codes)
    , m_cashier(cashier)
{
}

QList<ChannelRoute> ChannelUserCentreCalls::routes()
{
    auto bind = [this](QJsonObject (ChannelUserCentreCalls::*call)(const SandboxFields &)) {
        return channelCall(this, call);
    };
    // Binding and unbinding name no game field and so work whichever game the client runs in; the
    // other three are refused unless "gid" is the channel game id.
    return {
        {QStringLiteral("sdkhome/index"), true, kReply, QStringLiteral("gid"), bind(&ChannelUserCentreCalls::home)},
        {QStringLiteral("Sdkhome/bdtel"), true, kReply, QString(), bind(&ChannelUserCentreCalls::bindPhone)},
        {QStringLiteral("Sdkhome/jiebang"), true, kReply, QString(), bind(&ChannelUserCentreCalls::unbindPhone)},
        {QStringLiteral("Sdkhome/myxiaohao"), true, kReply, QStringLiteral("gid"),
         bind(&ChannelUserCentreCalls::listSubAccounts)},
        {QStringLiteral("Sdkhome/editxiaohao"), true, kReply, QStringLiteral("gid"),
         bind(&ChannelUserCentreCalls::renameSubAccount)},
    };
}

QJsonObject ChannelUserCentreCalls::home(const SandboxFields &fields)
{
    Account *account = m_accounts.byName(fields.text(QStringLiteral("username")));
    if (!account)
        return kReply.refuse(kUnknownUser);
    const Wallet &wallet = m_cashier.wallet(account->name);
    double couponMoney = 0;
    int couponCount = 0;
    // Only coupons that are unused and still have an offer count, since the amount is stored with
    // the offer. With coupons of 10, 20 and 30 of which the 10 is used, the reply gives a count of
    // 2 and 50 in money.
    for (const OwnedCoupon &owned : std::as_const(m_cashier.owned(account->name))) {
        const SeedCoupon *offer = m_cashier.offer(owned.cid);
        if (owned.used || !offer)
            continue;
        couponMoney += offer->coupon_money.toDouble();
        ++couponCount;
    }
    const QJsonObject user{
        {QStringLiteral("avatar"), m_imagesUrl + QStringLiteral("avatar.png")},
        {QStringLiteral("vippic"),
         account->vipLevel > 0 ? m_imagesUrl + QStringLiteral("vip%1.png").arg(account->vipLevel) : QString()},
        {QStringLiteral("paypic"), m_imagesUrl + QStringLiteral("pay_title.png")},
        {QStringLiteral("nicename"), account->nickname},
        {QStringLiteral("user_login"), account->name},
        {QStringLiteral("money"), wallet.platformCoins},
        {QStringLiteral("djq"), CashierBook::yuan(wallet.vouchers)},
        {QStringLiteral("starcoin"), CashierBook::yuan(wallet.starCoins)},
        {QStringLiteral("ismobile"), account->phone.isEmpty() ? 0 : 1},
        {QStringLiteral("mobile"), masked(account->phone)},
        {QStringLiteral("id_card"), account->realNameVerified ? 1 : 0},
        {QStringLiteral("weidu"), account->unreadMessages},
    };
    // The sum goes through the same yuan formatting as the vouchers and star coins above, while
    // platform coins are sent as the plain value.
    const QJsonObject coupon{{QStringLiteral("money"), CashierBook::yuan(couponMoney)},
                             {QStringLiteral("count"), couponCount}};
    return kReply.accept(QStringLiteral("获取成功"),
                         {{QStringLiteral("c"), QJsonObject{{QStringLiteral("uinfo"), user},
                                                            {QStringLiteral("coupon"), coupon}}}});
}

QJsonObject ChannelUserCentreCalls::bindPhone(const SandboxFields &fields)
{
    Account *account = m_accounts.byName(fields.text(QStringLiteral("username")));
    if (!account)
        return kReply.refuse(kUnknownUser);
    const QString phone = fields.text(QStringLiteral("tel"));
    if (!SandboxFields::isPhone(phone))
        return kReply.refuse(QStringLiteral("请输入正确的手机号"));
    // A bound phone can't be replaced in one step; it has to be unbound first, which takes a code
    // sent to the old number.
    if (!account->phone.isEmpty())
        return kReply.refuse(QStringLiteral("请先解绑原手机号"));
    // sendCode made this check when it issued the code, but another account may have bound the
    // phone since then. Without it two accounts could share a phone, and byPhone could no longer
    // tell which one is meant.
    if (m_accounts.byPhone(phone))
        return kReply.refuse(QStringLiteral("该手机号已被绑定"));
    // The code comes last, so a request that fails an earlier check leaves it untouched.
    const CodeBook::Check check = m_codes.use(phone, kPurposeBind, fields.text(QStringLiteral("newcode")));
    if (check != CodeBook::Check::Accepted)
        return kReply.refuse(CodeBook::refusal(check));
    account->phone = phone;
    return kReply.accept(QStringLiteral("绑定成功"));
}

QJsonObject ChannelUserCentreCalls::unbindPhone(const SandboxFields &fields)
{
    Account *account = m_accounts.byName(fields.text(QStringLiteral("username")));
    if (!account)
        return kReply.refuse(kUnknownUser);
    if (account->phone.isEmpty())
        return kReply.refuse(QStringLiteral("该账号未绑定手机号"));
    // The code is looked up under the phone the account holds, so a code sent to some other number
    // does not count.
    const CodeBook::Check check = m_codes.use(account->phone, kPurposeUnbind, fields.text(QStringLiteral("code")));
    if (check != CodeBook::Check::Accepted)
        return kReply.refuse(CodeBook::refusal(check));
    // The account keeps its name, even if that is the phone number, and can still sign in with its
    // password. The phone is free for another account from here on.
    account->phone.clear();
    return kReply.accept(QStringLiteral("解绑成功"));
}

QJsonObject ChannelUserCentreCalls::listSubAccounts(const SandboxFields &fields)
{
    Account *account = m_accounts.byName(fields.text(QStringLiteral("username")));
    if (!account)
        return kReply.refuse(kUnknownUser);
    // An account without sub-accounts still gets a success, with an empty array under "c".
    QJsonArray rows;
    for (const SubAccount &sub : std::as_const(account->subAccounts)) {
        // Despite its name, "lasttime" is a flag: 1 marks a sub-account that was last used, 0 the
        // others.
        rows.append(QJsonObject{{QStringLiteral("nickname"), sub.nickname},
                                {QStringLiteral("username"), sub.username},
                                {QStringLiteral("rolename"), sub.rolename},
                                {QStringLiteral("zonename"), sub.zonename},
                                {QStringLiteral("rolelevel"), sub.rolelevel},
                                {QStringLiteral("lasttime"), sub.lastUsed ? 1 : 0}});
    }
    return kReply.accept(QStringLiteral("获取成功"), {{QStringLiteral("c"), rows}});
}

QJsonObject ChannelUserCentreCalls::renameSubAccount(const SandboxFields &fields)
{
    Account *account = m_accounts.byName(fields.text(QStringLiteral("username")));
    if (!account)
        return kReply.refuse(kUnknownUser);
    // The search covers only this account's sub-accounts, so another account's can't be renamed
    // through this call.
    SubAccount *sub = AccountBook::subAccount(*account, fields.text(QStringLiteral("xiaohao")));
    if (!sub)
        return kReply.refuse(QStringLiteral("小号不存在"));
    // Spaces at the ends are cut before the length is measured, so they don't use up the limit and
    // a name of spaces alone counts as empty.
    const QString nickname = fields.text(QStringLiteral("nickname")).trimmed();
    if (nickname.isEmpty() || nickname.size() > AccountBook::kMaxNicknameLength)
        return kReply.refuse(QStringLiteral("名称不能超过8个字符"));
    // Finding the sub-account itself is no conflict, so saving a name unchanged succeeds. Names
    // have to differ only within one account.
    if (SubAccount *named = AccountBook::subAccountNamed(*account, nickname); named && named != sub)
        return kReply.refuse(QStringLiteral("小号名称已存在"));
    sub->nickname = nickname;
    return kReply.accept(QStringLiteral("修改成功"));
}
