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
// Only a clear answer changes what is known: a decoded success or the status service's yes
// makes it Paid; a decoded refusal, or the status service's "not paid" when nothing can still
// land, makes it NotPaid; a debit without a decoded answer makes it Unknown. While it is Paying
// or Unknown no other way pays it, and a Paid order is never paid again.
struct TJPayOrder {
    enum class State { Open, Paying, Paid, NotPaid, Unknown };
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
    // A pay request is on its way: its answer decides.
    bool inFlight = false;
    // When (ms since the epoch) a debit was given up without a decoded answer: it may still
    // land, so a "not paid" asked before a minute has passed clears nothing.
    qint64 givenUpAtMs = 0;
    // When a payment page or the payment app was opened for it: it is watched for a while.
    qint64 openedAtMs = 0;
    // The player has left its cashier: its result is owed to the page.
    bool left = false;
    Told told = Told::Nothing;
    // What a success and a failure tell.
    QString paidMessage;
    QString failMessage;
    QJsonValue failCode;
    // What the caller gave to reach the page again after a restart.
    QJsonObject context;

    // Not kept on disk: the caller's blocks of this run.
    Success success;
    Failed faild;
    // Asked after in this run (records read at start wait for their maker to sign in).
    bool active = true;
    // The player came back from the page or the payment app (or the application started
    // again): the server may know the payment now.
    bool returned = false;

    // Whether a new payment may go out for it now.
    bool mayPay() const { return !inFlight && (state == State::Open || state == State::NotPaid); }
    // A wallet debit without an answer may be sent again, with the same way and number.
    bool maySendAgain() const { return !inFlight && state == State::Unknown && way == Way::Wallet; }
    bool isPaid() const { return state == State::Paid; }
};
