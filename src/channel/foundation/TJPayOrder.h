#pragma once

#include <QJsonObject>
#include <QJsonValue>
#include <QString>
#include <functional>

// What is known about one order the player may pay, from its creation until its maker has
// heard its final result: its numbers, who made it, how it was last paid, its state and what
// the page has been told. TJPayOrderBook keeps the records, changes them on the events the
// payment screens send and on the server's answers, and tells the results; the screens only
// read them.
//
// The state is one value, changed only by what the services answered, what the player did and
// time (the book's table of transitions):
//
//   from               event                                                   to
//   Open, NotPaid      a pay request leaves                                    Placing
//   Unknown (wallet)   the same debit is sent again, with the same number      Placing
//   Placing            decoded success, or the server covered the order        Paid
//   Placing            decoded refusal                                         NotPaid
//   Placing            decoded refusal of a debit sent again within a minute   Unknown
//                      of its give-up (the first send may still land)
//   Placing            a debit without a decoded answer (given up)             Unknown
//   Placing            the order was placed and a page or the payment app      Paying
//                      opened for it
//   Placing            the order request was refused, unanswered, or answered  Open
//                      when no cashier could show its page
//   Paying             the payment app could not be started, or says a top-up  Open
//                      was not paid
//   Paying, Unknown,   the status service says paid                            Paid
//   Open, NotPaid
//   Paying             the status service says not paid, asked after the       NotPaid
//                      player left (a top-up: a minute after it opened)
//   Unknown            the status service says not paid, asked a minute or     NotPaid
//                      more after the give-up
//   read at start      Placing by wallet                                       Unknown
//   read at start      Placing by a page or the payment app                    Paying
//
// Beside it: what the page has been told (nothing, "2", "1"), and whether the player has left
// the order's cashier (results are owed to the page only then; a record read at start has).
// A given-up debit and every page or payment-app order are watched for half an hour from the
// give-up or the opening: a "paid" found then is told once, also after a "2".
struct TJPayOrder {
    enum class State { Open, Placing, Paying, Paid, NotPaid, Unknown };
    // How the last payment went out: a wallet debit (asked after by the game order), or a
    // payment page or the payment app (asked after by the client's order number).
    enum class Way { None, Wallet, Page, App };
    // What the page has heard of the order.
    enum class Told { Nothing, NotPaid, Paid };

    using Success = std::function<void(const QString &message, const QString &amount)>;
    using Failed = std::function<void(const QString &message, const QJsonValue &code, const QString &amount)>;

    // The game's order (the aggregation order id) and the client's order number of the
    // payment made for it last.
    QString cpExtend;
    QString orderNumber;
    // The account and sub-account signed in when the order was made, and the game's role.
    QString userName;
    QString subUserName;
    QString roleId;
    // The full amount the cashier was opened with: what its results carry.
    QString amount;
    State state = State::Open;
    Way way = Way::None;
    // The cashier's pay style of the last payment, so a payment sent again goes the same way.
    unsigned style = 0;
    // A platform-coin top-up rather than a game order.
    bool topUp = false;
    // The player is done with the order's cashier: its result is owed to the page.
    bool left = false;
    // The player came back from the page or the payment app: the server may know the payment.
    bool returned = false;
    Told told = Told::Nothing;
    // What a success and a failure tell.
    QString paidMessage;
    QString failMessage;
    QJsonValue failCode;
    // What the caller gave to reach the page again after a restart.
    QJsonObject context;
    // When it was made (wall time, ms since the epoch): a record older than the book keeps
    // any is dropped.
    qint64 madeAtMs = 0;

    // This run's monotonic times (Clock::nowMs), -1 for never: when a debit was given up
    // without a decoded answer (it may still land), and when a page or the payment app was
    // opened for it. A record read at start has them from the load.
    qint64 givenUpAt = -1;
    qint64 openedAt = -1;

    // Not kept on disk: the caller's blocks of this run.
    Success success;
    Failed faild;

    // Whether a new payment may go out for it now.
    bool mayPay() const { return state == State::Open || state == State::NotPaid; }
    // A wallet debit without an answer may be sent again, with the same way and number.
    bool maySendAgain() const { return state == State::Unknown && way == Way::Wallet; }
    bool isPaid() const { return state == State::Paid; }
    // A pay or order request is on its way: its answer decides.
    bool isPlacing() const { return state == State::Placing; }
};
