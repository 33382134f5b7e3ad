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
// A game order takes no new payment, by any way, while an earlier payment of it may still
// land. How long that is, by way:
//   a wallet debit given up without an answer: HoldMs from the give-up (a request held on its
//     way longer than that is not served: proxies and servers close such connections long
//     before), and the status service's lag after it, which is the whole watch;
//   a payment page: the status service's lag (StatusLagMs) after the player left the page
//     (money is taken on the page, while the player is there);
//   the payment app: the status service's lag after the app came back, or HoldMs and the lag
//     from its opening when it never came back (it may still be open).
// Meanwhile only the same wallet debit may be sent again, with its number: the server debits
// a number once. A "not paid" is final only when it was asked after that time, about the
// payment the order has now.
//
// The state is one value, changed only by what the services answered, what the player did and
// time. The table of transitions (an event in a state it does not list changes nothing, and
// is logged):
//
//   from                event                                                   to
//   Open, NotPaid       a pay request leaves, with a new number                 Placing
//   Unknown (wallet)    the same debit is sent again, with the same number      Placing
//   Placing             decoded wallet success, or the server covered the order Paid
//   Unknown             decoded wallet success (of the debit sent again)        Paid
//   Placing             decoded wallet refusal, nothing else may land           NotPaid
//   Placing             decoded refusal of a debit sent again (the first send   Unknown
//                       may still land)
//   Placing             a debit without a decoded answer (given up)             Unknown
//   Placing             the order was placed and a page or the payment app      Paying
//                       opened for it
//   Placing             the order request was refused, unanswered, or answered  Open
//                       when no cashier could show its page (nothing opened)
//   Paying              the payment app could not be started                    Open
//   Paying (top-up)     the payment app says it was not paid                    Open
//   any but Paid        the status service says the game order is paid          Paid
//   Paying              the status service says not paid, asked after the       NotPaid
//                       payment could last land (see above)
//   Unknown             the status service says not paid, asked after the       NotPaid
//                       given-up debit could last land
//   made (top-up)       a top-up placed and opened in the payment app or a page Paying
//   read at start       Placing by wallet                                       Unknown (given up now)
//   read at start       Placing by a page or the payment app                    Paying (opened now)
//
// Beside it: what the page has heard (nothing, "2", "1": only once the page ran the call) and
// whether the player has left the order's cashier (results are owed to the page only then; a
// record read at start has). Every payment is watched at least WatchMs from its start: a
// "paid" found then is told once, also after a "2".
struct TJPayOrder {
    enum class State { Open, Placing, Paying, Paid, NotPaid, Unknown };
    // How the last payment went out: a wallet debit, a payment page or the payment app.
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
    // The page is owed a result: a payment left for it, or a cashier of it closed. Stays when the
    // page opens a cashier for it again.
    bool owed = false;
    // The player came back from the page or the payment app: the server may know the payment.
    bool returned = false;
    // What the page has heard (it ran the call), and what was sent to it and not yet run.
    Told told = Told::Nothing;
    Told sending = Told::Nothing;
    // The page (counted by the book's sign-outs) that was sent it.
    quint64 sentTo = 0;
    // What a success and a failure tell.
    QString paidMessage;
    QString failMessage;
    QJsonValue failCode;
    // What the caller gave to reach the page again after a restart.
    QJsonObject context;

    // This run's monotonic times (Clock::nowMs), -1 for never. A record read at start has them
    // from the load. madeAt: when it was made (its age); givenUpAt: when the last debit was
    // given up without a decoded answer; openedAt: when a page or the payment app was opened
    // for the last payment; cameBackAt: when the player left that page or the app came back;
    // watchedUntil: until when a late "paid" of any of its payments is looked for.
    qint64 madeAt = 0;
    qint64 givenUpAt = -1;
    qint64 openedAt = -1;
    qint64 cameBackAt = -1;
    qint64 watchedUntil = -1;
    // The watch as it was before the last payment: what stays when that payment never opened.
    qint64 earlierWatch = -1;
    // Counts the payments sent in this run: an answer asked before the last one says nothing of it.
    quint64 payment = 0;

    // Not kept on disk: the caller's blocks of this run.
    Success success;
    Failed faild;

    // Whether a new payment may go out for it now: nothing earlier can land any more.
    bool mayPay() const { return state == State::Open || state == State::NotPaid; }
    // A wallet debit without an answer may be sent again, with the same way and number.
    bool maySendAgain() const { return state == State::Unknown && way == Way::Wallet; }
    bool isPaid() const { return state == State::Paid; }
    // A pay or order request is on its way: its answer decides.
    bool isPlacing() const { return state == State::Placing; }
};
