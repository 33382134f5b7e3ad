/*
 * Signs accounts in and creates them for the channel server, working on the account book and code
 * book it shares with other groups of calls. A screen first asks sendCode for a code, which is
 * filed under a phone and a purpose; phoneSignIn and resetPassword later present the same pair to
 * redeem it. Phone and password sign-in both end in signedIn, which applies the play-time limit
 * and builds the one reply they share. Each call checks its input step by step and returns a
 * refusal at the first failure, so accounts change only after the last check has passed.
 */
#include "ChannelSignInCalls.h"
#include "AccountBook.h"
#include "Clock.h"
#include "CodeBook.h"
#include "IdentityNumber.h"
#include "NVJHDataFormat.h"
#include "SandboxFields.h"
#include "SecretMatch.h"

#include <QRandomGenerator>
#include <QRegularExpression>

namespace {

// The text member has to stay clear of the data members beside it. A sign-in reply uses "b", "c"
// and "d" for data, so its text goes under "x"; a registration uses only "b" and "c", which leaves
// "d" for the text.
const ChannelShape kSignIn{"z", "x"};
const ChannelShape kRegister{"z", "d"};
const ChannelShape kCode{"a", "b"};
const ChannelShape kRealName{"z", "b"};
const ChannelShape kReset{"a", "b"};
const ChannelShape kSuggest{"z", "b"};

// Purposes of a verification code, as the screens send them.
const QString kPurposeSignIn = QStringLiteral("8");
// The purpose is part of what a code is filed under, so a code asked for with "8" is not looked up
// when a password is reset with "5".
const QString kPurposeReset = QStringLiteral("5");
const QString kPurposeBind = QStringLiteral("4");
const QString kPurposeUnbind = QStringLiteral("7");

constexpr int kMinPassword = 6;
constexpr int kMaxPassword = 20;

bool isAccountName(const QString &text)
{
    // Eleven digits also fit this pattern, so a phone number can be registered as an account name;
    // phoneSignIn allows for that.
    static const QRegularExpression name(QStringLiteral("^[A-Za-z0-9_]{6,16}$"));
    return name.match(text).hasMatch();
}

// Two to twenty Chinese characters, a middle dot between parts of a transcribed name.
bool isPersonName(const QString &text)
{
    // The pattern puts no limit on length and would take a single character, so the size is tested
    // apart from it. Dots count towards the twenty, and a dot at either end or two in a row do not
    // match.
    static const QRegularExpression name(QStringLiteral("^[\\x{4e00}-\\x{9fff}]+(·[\\x{4e00}-\\x{9fff}]+)*$"));
    return text.size() >= 2 && text.size() <= 20 && name.match(text).hasMatch();
}

// Returns the refusal text, or an empty string when the password will do. Lengths 6 and 20 are
// both accepted, and nothing but the length is looked at.
QString passwordFault(const QString &password)
{
    if (password.size() < kMinPassword)
        return QStringLiteral("密码不能少于6位");
    if (password.size() > kMaxPassword)
        return QStringLiteral("密码不能超过20位");
    return QString();
}

QString randomText(int length)
{
    // Letters l and o and digits 0 and 1 are left out, as they are easily misread. That leaves 32
    // characters; sizeof also counts the closing zero, hence the minus one, and bounded gives 0 to
    // 31.
    static const char characters[] = "abcdefghijkmnpqrstuvwxyz23456789";
    QString text;
    for (int i = 0; i < length; ++i)
        text += QLatin1Char(characters[QRandomGenerator::system()->bounded(int(sizeof characters - 1))]);
    return text;
}

QString randomHex()
{
    // Each call draws a new random number, so the values in one reply are independent of each
    // other. They are not stored in this class.
    return NVJHDataFormat::NVJHMD5WithNSString(QString::number(QRandomGenerator::system()->generate64()));
}

} // namespace

ChannelSignInCalls::ChannelSignInCalls(const SeedGames &games, AccountBook &accounts, CodeBook &codes)
    : m_games(games)
    , m_accounts(accounts)
    , m_codes(codes)
{
}

QList<ChannelRoute> ChannelSignInCalls::routes()
{
    // The bound calls keep a pointer to this object, so it must stay in place and outlive the
    // routes handed out.
    auto bind = [this](QJsonObject (ChannelSignInCalls::*call)(const SandboxFields &)) { return channelCall(this, call); };
    // The second value says whether the body travels scrambled; only the code request is a plain
    // form post. The fourth names the field ChannelServer compares with the channel game id before
    // the call runs, so calls with an empty one have to do without that check.
    return {
        {QStringLiteral("Sdkhome/yzm"), false, kCode, QString(), bind(&ChannelSignInCalls::sendCode)},
        {QStringLiteral("Login/telregister"), true, kSignIn, QStringLiteral("d"), bind(&ChannelSignInCalls::phoneSignIn)},
        {QStringLiteral("login/dologin"), true, kSignIn, QStringLiteral("d"), bind(&ChannelSignInCalls::passwordSignIn)},
        {QStringLiteral("login/oneRegister"), true, kSuggest, QString(), bind(&ChannelSignInCalls::suggestName)},
        {QStringLiteral("login/register"), true, kRegister, QStringLiteral("d"),
         bind(&ChannelSignInCalls::registerAccount)},
        {QStringLiteral("login/idcheck"), true, kRealName, QStringLiteral("g"), bind(&ChannelSignInCalls::checkRealName)},
        {QStringLiteral("Sdkhome/forgetpassword"), true, kReset, QString(), bind(&ChannelSignInCalls::resetPassword)},
    };
}

QJsonObject ChannelSignInCalls::sendCode(const SandboxFields &fields)
{
    const QString purpose = fields.text(QStringLiteral("type"));
    // An unbinding code goes to the phone bound to the named account.
    if (purpose == kPurposeUnbind) {
        // The phone is read from the account and not from the request, so the code can go only to
        // the number that is bound now.
        Account *account = m_accounts.byName(fields.text(QStringLiteral("username")));
        if (!account)
            return kCode.refuse(QStringLiteral("用户不存在"));
        if (account->phone.isEmpty())
            return kCode.refuse(QStringLiteral("该账号未绑定手机号"));
        m_codes.issue(account->phone, purpose);
        return kCode.accept(QStringLiteral("发送成功"));
    }
    const QString phone = fields.text(QStringLiteral("sj"));
    if (!SandboxFields::isPhone(phone))
        return kCode.refuse(QStringLiteral("请输入正确的手机号"));
    // A reset needs a phone that has an account, a binding needs one that has none. Signing in
    // takes either, because phoneSignIn opens an account for a new phone.
    const bool known = m_accounts.byPhone(phone);
    if (purpose == kPurposeReset) {
        if (!known)
            return kCode.refuse(QStringLiteral("该手机号未注册"));
    } else if (purpose == kPurposeBind) {
        if (known)
            return kCode.refuse(QStringLiteral("该手机号已被绑定"));
    } else if (purpose != kPurposeSignIn) {
        return kCode.refuse(QStringLiteral("参数错误"));
    }
    m_codes.issue(phone, purpose);
    return kCode.accept(QStringLiteral("发送成功"));
}

QJsonObject ChannelSignInCalls::phoneSignIn(const SandboxFields &fields)
{
    const QString phone = fields.text(QStringLiteral("z"));
    if (!SandboxFields::isPhone(phone))
        return kSignIn.refuse(QStringLiteral("请输入正确的手机号"));
    // The code is redeemed before the account is looked up, so a wrong code can't create an
    // account.
    const CodeBook::Check check = m_codes.use(phone, kPurposeSignIn, fields.text(QStringLiteral("i")));
    if (check != CodeBook::Check::Accepted)
        return kSignIn.refuse(CodeBook::refusal(check));

    // A phone seen for the first time gets an account of its own.
    Account *account = m_accounts.byPhone(phone);
    if (!account) {
        // The phone itself becomes the name unless that name is taken, for example by an account
        // that was opened with this phone and has since unbound it. The random password reaches
        // the client in member "c" of the sign-in reply.
        const QString name = m_accounts.byName(phone) ? m_accounts.suggestName() : phone;
        account = &m_accounts.create(name, randomText(8), phone);
        account->realNameRequired = m_games.new_accounts_must_verify;
    }
    return signedIn(*account);
}

QJsonObject ChannelSignInCalls::passwordSignIn(const SandboxFields &fields)
{
    const QString name = fields.text(QStringLiteral("z"));
    // Names come before phones: if one account is named like the phone bound to another, the text
    // means the account with that name.
    Account *account = m_accounts.byName(name);
    if (!account && SandboxFields::isPhone(name))
        account = m_accounts.byPhone(name);
    if (!account)
        return kSignIn.refuse(QStringLiteral("用户不存在"), -1);
    // Status -1 stands for an unknown user, -2 for a wrong password and -3, in signedIn, for
    // used-up play time; the other refusals keep 0.
    if (!SecretMatch::equals(fields.text(QStringLiteral("b")), account->password))
        return kSignIn.refuse(QStringLiteral("密码错误"), -2);
    return signedIn(*account);
}

QJsonObject ChannelSignInCalls::signedIn(Account &account)
{
    // Exactly 0 refuses the sign-in. A negative figure passes and is sent as 0 in "lmit", so a 0
    // there never means the time has run out.
    const qint64 left = AccountBook::minutesLeft(account, m_games.minor_minutes_per_day);
    if (left == 0)
        return kSignIn.refuse(QStringLiteral("根据防沉迷规定，您今日的游戏时间已用完"), -3);
    // Four members come from this flag. A verified account gets rz 0, isck 1, nrz 1 and frz 0; an
    // unverified one gets rz 1, isck 0 and nrz 0, with frz 1 only if the account is required to
    // verify.
    const int verified = account.realNameVerified ? 1 : 0;
    return kSignIn.accept(QStringLiteral("登录成功"),
                          QJsonObject{{QStringLiteral("b"), account.name},
                                      {QStringLiteral("c"), account.password},
                                      {QStringLiteral("d"), randomHex()},
                                      {QStringLiteral("e"), account.sinceTime},
                                      {QStringLiteral("sid"), randomHex()},
                                      {QStringLiteral("rz"), 1 - verified},
                                      {QStringLiteral("ic"), 0},
                                      {QStringLiteral("isck"), verified},
                                      {QStringLiteral("frz"), account.realNameRequired && !verified ? 1 : 0},
                                      {QStringLiteral("nrz"), verified},
                                      {QStringLiteral("lmit"), std::max<qint64>(left, 0)},
                                      {QStringLiteral("tk"), randomHex()},
                                      {QStringLiteral("url"), m_gameBoxUrl}});
}

QJsonObject ChannelSignInCalls::suggestName(const SandboxFields &fields)
{
    // The route names no game field, so the call checks the application id itself.
    if (fields.text(QStringLiteral("z")) != m_games.channel_app_id)
        return kSuggest.refuse(QStringLiteral("应用不存在"));
    // The suggested name travels as the reply's text, in member "b", and no account is created for
    // it yet.
    return kSuggest.accept(m_accounts.suggestName());
}

QJsonObject ChannelSignInCalls::registerAccount(const SandboxFields &fields)
{
    const QString name = fields.text(QStringLiteral("z"));
    const QString password = fields.text(QStringLiteral("b"));
    if (!isAccountName(name))
        return kRegister.refuse(QStringLiteral("用户名须为6-16位字母、数字或下划线"));
    if (const QString fault = passwordFault(password); !fault.isEmpty())
        return kRegister.refuse(fault);
    // Someone may have taken a suggested name in the meantime, so it is checked again right before
    // the account is created.
    if (m_accounts.byName(name))
        return kRegister.refuse(QStringLiteral("用户名已存在"));
    Account &account = m_accounts.create(name, password);
    account.realNameRequired = m_games.new_accounts_must_verify;
    return kRegister.accept(QStringLiteral("注册成功"),
                            QJsonObject{{QStringLiteral("b"), account.name}, {QStringLiteral("c"), account.password}});
}

QJsonObject ChannelSignInCalls::checkRealName(const SandboxFields &fields)
{
    Account *account = m_accounts.byName(fields.text(QStringLiteral("i")));
    if (!account)
        return kRealName.refuse(QStringLiteral("用户不存在"));
    if (!isPersonName(fields.text(QStringLiteral("r"))))
        return kRealName.refuse(QStringLiteral("请输入正确的姓名"));
    const QString number = fields.text(QStringLiteral("id"));
    // One date serves both the validity check and the age, so they can't disagree around midnight.
    const QDate today = Clock::current().currentDateTime().date();
    if (!IdentityNumber::isValid(number, today))
        return kRealName.refuse(QStringLiteral("身份证号码不正确"));

    // Only the outcome is kept: never the name or the number.
    account->realNameVerified = true;
    // Someone who turns 18 today is no longer a minor. The flag is set before minutesLeft is
    // asked, so the figure in the reply belongs to the updated account.
    account->minor = IdentityNumber::age(number, today) < 18;
    const qint64 left = AccountBook::minutesLeft(*account, m_games.minor_minutes_per_day);
    return kRealName.accept(QStringLiteral("实名认证成功"), QJsonObject{{QStringLiteral("frz"), 0},
                                                                  {QStringLiteral("nrz"), 1},
                                                                  {QStringLiteral("lmit"), std::max<qint64>(left, 0)}});
}

QJsonObject ChannelSignInCalls::resetPassword(const SandboxFields &fields)
{
    const QString phone = fields.text(QStringLiteral("phone"));
    Account *account = m_accounts.byPhone(phone);
    if (!account)
        return kReset.refuse(QStringLiteral("该手机号未注册"));
    const QString password = fields.text(QStringLiteral("password"));
    // The password is checked before the code is presented, so one of the wrong length is refused
    // without the code being touched.
    if (const QString fault = passwordFault(password); !fault.isEmpty())
        return kReset.refuse(fault);
    const CodeBook::Check check = m_codes.use(phone, kPurposeReset, fields.text(QStringLiteral("yzm")));
    if (check != CodeBook::Check::Accepted)
        return kReset.refuse(CodeBook::refusal(check));
    account->password = password;
    AccountBook::signOut(*account);
    return kReset.accept(QStringLiteral("密码修改成功"));
}
