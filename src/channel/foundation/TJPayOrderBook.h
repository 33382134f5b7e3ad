#pragma once

#include "TJPayOrder.h"

#include <QHash>
#include <QList>
#include <QObject>
#include <functional>
#include <memory>

// The one place that knows what the player's orders are: their records (TJPayOrder), what
// the server says of them, and what the page has been told.
//
// The payment screens send it what happened (a pay request sent, its decoded answer or its
// failure, a page or the payment app opened or returned, the player leaving) and show what it
// holds; they never tell the page and never ask the server themselves.
//
// Asking: an order that is paying, unknown, or watched after a page or the payment app was
// opened for it, is asked after with growing pauses until the server answers clearly, for as
// long as the application runs, whatever is on screen and whoever is signed in, always with
// the account that made it.
//
// Telling: a result reaches the page only while it is signed in as the account and
// sub-account that made the order, after the page heard that sign-in's loginNotify; else it is
// held until that maker signs in again, in this run or a later one. Each result is told once;
// a "not paid" of a page or payment-app order may be followed by a late "paid".
//
// Orders whose final result is not yet told are kept in a file of the user's data folder and
// read at the next start; they are asked after again once their maker signs in.
class TJPayOrderBook : public QObject
{
    Q_OBJECT
public:
    using Record = std::shared_ptr<TJPayOrder>;
    // Rebuilds the caller's blocks of an order read from the file, from the context it gave.
    using Revival = std::function<void(const QJsonObject &context, TJPayOrder::Success &success,
                                       TJPayOrder::Failed &faild)>;

    static TJPayOrderBook &shared();

    // The record of the game order for the account signed in now: the one kept since an
    // earlier cashier (its blocks replaced by these), or a new open one.
    Record recordFor(const QString &cpExtend, const QString &roleId, const QString &amount,
                     TJPayOrder::Success success = {}, TJPayOrder::Failed faild = {},
                     const QJsonObject &context = {});
    // A new record of a platform-coin top-up order for the account signed in now, open in
    // the way given (the payment app or a page) since now.
    Record newTopUp(const QString &orderNumber, TJPayOrder::Way way);
    // The account's top-up that is still paying (open in the payment app), or nullptr.
    Record payingTopUp() const;
    // The record that holds a client's order number, or nullptr.
    Record recordWithNumber(const QString &orderNumber) const;
    QList<Record> records() const { return m_orders; }

    // ---- what the screens saw ----
    // A pay request leaves for the order with this way, style and client's order number.
    void paySent(const Record &order, TJPayOrder::Way way, unsigned style, const QString &orderNumber);
    // The wallet debit's decoded answers, and its failure without one.
    void walletPaid(const Record &order, const QString &message);
    void walletRefused(const Record &order, const QString &message, const QJsonValue &code);
    void walletUnanswered(const Record &order, const QString &message, const QJsonValue &code);
    // The order was placed and a page or the payment app opened for it.
    void opened(const Record &order);
    // The order request was refused or got no answer: nothing could be paid.
    void orderFailed(const Record &order, const QString &message, const QJsonValue &code);
    // The server covered the whole order.
    void paidFree(const Record &order, const QString &message);
    // The player came back from the page or the payment app (paid: the payment app says so);
    // the order is asked after again from the shortest pause.
    void returned(const Record &order, bool appSaysPaid = false);
    // The payment app says a top-up was cancelled or failed: pay comes back, and the order is
    // still watched (it may be paid in the app later).
    void topUpNotPaidInApp(const Record &order);
    // The player left the order's cashier: its result is owed to the page. failMessage and
    // failCode are what a failure tells.
    void left(const Record &order, const QString &failMessage, const QJsonValue &failCode);

    // ---- who hears ----
    // The page heard loginNotify for the account and sub-account signed in now.
    void loginNotified();
    // The page is signed out, or signed in without having heard loginNotify yet.
    void signedOut();
    bool isSignedInAs(const TJPayOrder &order) const;
    // Sets how records read from the file reach their callers again.
    void setRevival(Revival revival) { m_revival = std::move(revival); }

    // ---- asking ----
    bool isAsking(const TJPayOrder &order) const;
    // Asks again now and then from the shortest pause.
    void askNow(const Record &order);

    // The file the records are kept in.
    static QString filePath();
    // Drops what is in memory and reads the file again, as a new start does.
    void reloadForTesting();
    void resetForTesting();

    static constexpr qint64 FirstPauseMs = 2000;
    static constexpr qint64 MaxPauseMs = 60000;
    // A debit given up without an answer may still land this long after.
    static constexpr qint64 LandingMs = 60000;
    // How long a page or payment-app order is watched after it was opened.
    static constexpr qint64 WatchMs = 30 * 60 * 1000;

signals:
    // Something of the order changed: screens showing it read it again.
    void changed(const TJPayOrder *order);

private:
    TJPayOrderBook() = default;

    struct Asker;
    void watchActivation();
    void becameActive();
    bool needsAsking(const TJPayOrder &order) const;
    bool isWatched(const TJPayOrder &order) const;
    bool isFinished(const TJPayOrder &order) const;
    void follow(const Record &order);
    void ask(const Record &order, quint64 generation);
    void heardPaid(const Record &order);
    void heardNotPaid(const Record &order, qint64 askedAtMs, bool afterLeaving);
    void setPaid(const Record &order, const QString &message);
    void setNotPaid(const Record &order);
    void tell(const Record &order, bool late);
    void update(const Record &order);
    void save() const;
    void load();

    QList<Record> m_orders;
    QHash<const TJPayOrder *, std::shared_ptr<Asker>> m_askers;
    bool m_heard = false;
    Revival m_revival;
};
