/*
 * Keeps the sandbox's channel accounts in memory, filled from the seed and changed in place
 * through the pointers and references its lookups return. An account is found by name, phone or
 * one of its sub-accounts. Signs follow a cycle: issueSigns renews them and clears their check-in,
 * checkIn marks one as accepted, and signOut clears the marks again. Play time is counted by day,
 * and the count is reset when it is first touched on a new day.
 */
#include "AccountBook.h"
#include "Clock.h"
#include "NVJHDataFormat.h"

#include <QRandomGenerator>

AccountBook::AccountBook(const QList<SeedAccount> &seed)
{
    // Seeded user names first, so generated ones never take them.
    for (const SeedAccount &s : seed) {
        for (const SeedSubAccount &sub : s.sub_accounts) {
            // The counter moves past the highest seeded number: xh100005 gives 100006. A name with
            // no number after xh parses as 0 and leaves the counter alone.
            if (sub.username.startsWith(QLatin1String("xh")))
                m_nextSub = std::max(m_nextSub, sub.username.mid(2).toLongLong() + 1);
        }
    }
    for (const SeedAccount &s : seed) {
        Account &account = create(s.name, s.password, s.phone);
        account.realNameVerified = s.real_name_verified;
        account.realNameRequired = s.real_name_required;
        account.minor = s.minor;
        account.nickname = s.nickname;
        account.vipLevel = s.vip_level;
        account.unreadMessages = s.unread_messages;
        for (const SeedSubAccount &seedSub : s.sub_accounts) {
            // A number is drawn even if the seeded user name then replaces it, so generated names
            // can have gaps.
            SubAccount &sub = addSubAccount(account, seedSub.nickname);
            if (!seedSub.username.isEmpty())
                sub.username = seedSub.username;
            sub.frozen = seedSub.frozen;
            sub.rolename = seedSub.rolename;
            sub.zonename = seedSub.zonename;
            sub.rolelevel = seedSub.rolelevel;
        }
    }
}

Account *AccountBook::byName(const QString &name)
{
    const auto it = m_accounts.find(name);
    return it == m_accounts.end() ? nullptr : &it->second;
}

Account *AccountBook::byPhone(const QString &phone)
{
    // Accounts without a phone store an empty one, so an empty search would otherwise match the
    // first of them.
    if (phone.isEmpty())
        return nullptr;
    for (auto &[name, account] : m_accounts) {
        if (account.phone == phone)
            return &account;
    }
    return nullptr;
}

Account *AccountBook::ownerOf(const QString &subUsername)
{
    for (auto &[name, account] : m_accounts) {
        if (subAccount(account, subUsername))
            return &account;
    }
    return nullptr;
}

SubAccount *AccountBook::subAccount(Account &account, const QString &username)
{
    for (SubAccount &sub : account.subAccounts) {
        if (sub.username == username)
            return &sub;
    }
    return nullptr;
}

SubAccount *AccountBook::subAccountNamed(Account &account, const QString &nickname)
{
    for (SubAccount &sub : account.subAccounts) {
        if (sub.nickname == nickname)
            return &sub;
    }
    return nullptr;
}

Account &AccountBook::create(const QString &name, const QString &password, const QString &phone)
{
    // The map creates the record if the name is new. A name in use would get a new password, phone
    // and registration time but keep its sub-accounts, hence the need for a free one.
    Account &account = m_accounts[name];
    account.name = name;
    account.password = password;
    account.phone = phone;
    account.sinceTime = Clock::current().currentDateTime().toSecsSinceEpoch();
    return account;
}

QString AccountBook::suggestName() const
{
    for (;;) {
        // The upper bound is exclusive, so the number runs from 100000 to 999999. The name is not
        // reserved until create() is called with it.
        const QString name = QStringLiteral("tj%1").arg(QRandomGenerator::global()->bounded(100000, 1000000));
        if (m_accounts.find(name) == m_accounts.end())
            return name;
    }
}

QString AccountBook::nextSubUsername()
{
    return QStringLiteral("xh%1").arg(m_nextSub++);
}

SubAccount &AccountBook::addSubAccount(Account &account, const QString &nickname)
{
    SubAccount sub;
    sub.username = nextSubUsername();
    sub.nickname = nickname;
    account.subAccounts.append(sub);
    // Returns the element in the list, not the local copy, so that the caller's changes are kept.
    return account.subAccounts.last();
}

void AccountBook::issueSigns(Account &account)
{
    const QString loginTime = QString::number(Clock::current().currentDateTime().toSecsSinceEpoch());
    for (SubAccount &sub : account.subAccounts) {
        sub.loginTime = loginTime;
        // The random part makes the sign differ even between two listings within the same second.
        sub.sign = NVJHDataFormat::NVJHMD5WithNSString(sub.username + loginTime
                                                       + QString::number(QRandomGenerator::system()->generate64()));
        // A check-in belongs to the old sign, so the new one starts without it.
        sub.checkedIn = false;
    }
}

void AccountBook::checkIn(Account &account, SubAccount &sub)
{
    // Clearing the mark on all of them first leaves one sub-account as last used. The check-ins of
    // the others are not touched.
    for (SubAccount &other : account.subAccounts)
        other.lastUsed = false;
    sub.lastUsed = true;
    sub.checkedIn = true;
}

void AccountBook::signOut(Account &account)
{
    for (SubAccount &sub : account.subAccounts)
        sub.checkedIn = false;
}

namespace {

void rollOverDay(Account &account)
{
    const QDate today = Clock::current().currentDateTime().date();
    // A new account has a null day, which differs from today, so its first use also sets the day.
    if (account.playDay != today) {
        account.playDay = today;
        account.playedMinutes = 0;
    }
}

} // namespace

qint64 AccountBook::minutesLeft(Account &account, qint64 perDay)
{
    if (!account.minor)
        return -1;
    rollOverDay(account);
    // Stops at 0: with 90 minutes a day and 100 played the result is 0, not -10, since a negative
    // value stands for no limit.
    return std::max<qint64>(0, perDay - account.playedMinutes);
}

void AccountBook::addPlay(Account &account, qint64 minutes)
{
    // The day is rolled over before adding, or today's minutes would join an earlier day's count
    // and be lost at the next reset.
    rollOverDay(account);
    account.playedMinutes += minutes;
}
