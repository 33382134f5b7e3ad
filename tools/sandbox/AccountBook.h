#pragma once

#include "SandboxData.h"

#include <QDate>
#include <QList>
#include <QString>
#include <map>

// A sub-account: the name a player plays a game under. Each listing issues it a fresh sign
// and login time; the sign-in check of the picker marks that sign as checked in, and the
// aggregation service accepts only a checked-in sign.
struct SubAccount {
    QString username;
    QString nickname;
    bool frozen = false;
    bool lastUsed = false;
    QString rolename;
    QString zonename;
    QString rolelevel;
    QString sign;
    QString loginTime;
    bool checkedIn = false;
};

// A channel account.
struct Account {
    QString name;
    QString password;
    QString phone;
    qint64 sinceTime = 0; // registration, seconds since 1970
    bool realNameVerified = false;
    bool realNameRequired = false;
    bool minor = false;
    QString nickname;
    qint64 vipLevel = 0;
    qint64 unreadMessages = 0;
    QDate playDay;
    qint64 playedMinutes = 0;
    QList<SubAccount> subAccounts;
};

// The channel server's accounts, in memory. Account pointers stay valid while the book
// lives; sub-account pointers until the next sub-account is added.
class AccountBook
{
public:
    static constexpr int kMaxSubAccounts = 10;
    static constexpr int kMaxNicknameLength = 8;

    explicit AccountBook(const QList<SeedAccount> &seed);

    Account *byName(const QString &name);
    Account *byPhone(const QString &phone);
    // The account that owns the sub-account, or nothing.
    Account *ownerOf(const QString &subUsername);
    static SubAccount *subAccount(Account &account, const QString &username);

    // A new account; the name and the phone must be free.
    Account &create(const QString &name, const QString &password, const QString &phone = QString());
    // A free name of the one-tap registration ("tj" and six digits).
    QString suggestName() const;
    // A sub-account with the next free user name.
    SubAccount &addSubAccount(Account &account, const QString &nickname);

    // Issues every sub-account of the account a new sign and login time (now).
    void issueSigns(Account &account);
    // Marks the sub-account as the one used last and its sign as checked in.
    static void checkIn(Account &account, SubAccount &sub);
    // The sub-account of the account with this nickname, or nothing.
    static SubAccount *subAccountNamed(Account &account, const QString &nickname);

    // Ends every checked-in sign of the account.
    static void signOut(Account &account);

    // Minutes of play left today for a minor (perDay), or -1 for an adult.
    static qint64 minutesLeft(Account &account, qint64 perDay);
    static void addPlay(Account &account, qint64 minutes);

private:
    QString nextSubUsername();

    std::map<QString, Account> m_accounts; // by name
    qint64 m_nextSub = 100001;
};
