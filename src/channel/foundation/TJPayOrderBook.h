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
// holds; they never tell the page and never ask the server themselves. Every event names the
// record; whether the screen that sent it still exists changes nothing.
//
// Asking: an order that is paying, unknown, or watched after a give-up or a page or the
// payment app was opened for it, is asked after with growing pauses until the server answers
// clearly, for as long as the application runs, whatever is on screen and whoever is signed
// in, always with the account that made it.
//
// Telling: a result reaches the page only while it is signed in as the account and
// sub-account that made the order, after the page heard that very sign-in's loginNotify; else
// it is held until that maker signs in again, in this run or a later one. A game order's
// result is told only while the page plays the order's role, as its role report since that
// loginNotify says (a page reports its role before it can pay, and again as it enters the game
// after each sign-in); until then it waits. Each result is told once; a "not paid" of a
// watched order may be followed by a late "paid".
//
// A result counts as heard when the page ran it: the host says so (pageRan) once the page's
// script call came back. A page that dies, reloads or is killed before that hears it again
// after its next loginNotify. The window left errs towards a second "1" (the page ran the call
// and died before saying so), never towards a lost one: a game can see an order id twice, a
// player cannot get back a payment nobody heard of.
//
// No money moves unless its record is on disk: a pay request leaves only once the file holds
// it (written whole, synced, renamed, the folder synced); a failed write refuses the payment.
// Orders whose final result is not yet heard are kept there and read at the next start as if
// their player had left; a record goes once its maker heard its final result. Nothing whose
// money may still move or whose result is owed ever expires: the file's bound is kept when a
// payment is made instead (one that would not fit is refused).
class TJPayOrderBook : public QObject
{
    Q_OBJECT
public:
    using Record = std::shared_ptr<TJPayOrder>;
    // Rebuilds the caller's blocks of an order read from the file, from the context it gave.
    using Revival = std::function<void(const QJsonObject &context, TJPayOrder::Success &success,
                                       TJPayOrder::Failed &faild)>;
    // Asks the status service whether the order is paid, with the account that made it, by
    // the client's order number or by the game order (the other one empty).
    using StatusQuestion = std::function<void(const TJPayOrder &order, const QString &orderNumber,
                                              const QString &gameOrder, std::function<void(bool paid)> answered,
                                              std::function<void()> unanswered)>;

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
    // A pay request is about to leave for the order with this way, style and client's order
    // number. Sent: it is on disk and may leave. NotPayable: an earlier payment may still land
    // (or the order is paid, or not this book's). NotKept: the file could not take it; nothing
    // may leave, and the order is as it was.
    enum class Sent { Sent, NotPayable, NotKept };
    Sent paySent(const Record &order, TJPayOrder::Way way, unsigned style, const QString &orderNumber);
    // The wallet debit's decoded answers, and its failure without one.
    void walletPaid(const Record &order, const QString &message);
    void walletRefused(const Record &order, const QString &message, const QJsonValue &code);
    void walletUnanswered(const Record &order, const QString &message, const QJsonValue &code);
    // The order was placed and a page or the payment app opened for it.
    void opened(const Record &order);
    // The order request was refused, got no answer, or was answered when nothing could show
    // its page, or the payment app could not be started: nothing could be paid. An empty
    // message keeps the one the order has.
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
    // The page plays roleId now (it reported it after its loginNotify).
    void roleChosen(const QString &roleId);
    // The page ran the result of the game order (paid: "1", else "2").
    void pageRan(const QString &cpExtend, bool paid);
    // The page is signed out, or signed in without having heard loginNotify yet.
    void signedOut();
    bool isSignedInAs(const TJPayOrder &order) const;
    // Sets how records read from the file reach their callers again.
    void setRevival(Revival revival) { m_revival = std::move(revival); }

    // ---- asking ----
    bool isAsking(const TJPayOrder &order) const;
    // Asks again now and then from the shortest pause.
    void askNow(const Record &order);
    // Replaces the status service's questions (nullptr: the channel server's).
    void setStatusQuestion(StatusQuestion question) { m_question = std::move(question); }

    // ---- the end of the run ----
    // The application quits: nothing is asked or told from now on (a page call could no longer
    // be made), what the screens still send is only kept, and the file is written now.
    void applicationWillTerminate();

    // The file the records are kept in.
    static QString filePath();
    // Writes what waits to be written now.
    void flush();
    // Drops what is in memory, unwritten changes included, and reads the file again, as a new
    // start after a kill does.
    void reloadForTesting();
    void resetForTesting();

    static constexpr qint64 FirstPauseMs = 2000;
    static constexpr qint64 MaxPauseMs = 60000;
    // A request held on its way longer than this is not served any more: a debit given up
    // may land until then, and so may a payment app that never came back.
    static constexpr qint64 HoldMs = 25 * 60 * 1000;
    // The status service may still say "not paid" this long after a payment landed.
    static constexpr qint64 StatusLagMs = 5 * 60 * 1000;
    // A top-up's "not paid" is taken this long after it opened (it only keeps a toast back).
    static constexpr qint64 TopUpLandingMs = 60000;
    // Every payment is watched this long from its start at least: a late "paid" is told.
    static constexpr qint64 WatchMs = HoldMs + StatusLagMs;
    // A failed write is tried again after this pause.
    static constexpr qint64 RetryWriteMs = 5000;
    // Changes are written at most this often (a pay request and a telling at once).
    static constexpr qint64 SavePauseMs = 1000;
    // The longest file read at start; anything longer is set aside.
    static constexpr qint64 MaxFileBytes = 1024 * 1024;
    // Texts kept in a record are cut to this length, so records stay small.
    static constexpr int MaxTextLength = 200;

signals:
    // Something of the order changed: screens showing it read it again.
    void changed(const TJPayOrder *order);

private:
    TJPayOrderBook() = default;

    struct Asker;
    bool owns(const Record &order) const;
    void watchActivation();
    void becameActive();
    bool needsAsking(const TJPayOrder &order) const;
    bool isWatched(const TJPayOrder &order) const;
    bool isFinished(const TJPayOrder &order) const;
    qint64 finalAfter(const TJPayOrder &order) const;
    bool mayStillMove(const TJPayOrder &order) const;
    void ignored(const char *event, const TJPayOrder &order) const;
    void watch(TJPayOrder &order, qint64 until);
    void follow(const Record &order);
    void ask(const Record &order, quint64 generation);
    void heardPaid(const Record &order);
    void heardNotPaid(const Record &order, qint64 askedAt, quint64 payment);
    void setPaid(const Record &order, const QString &message);
    void setNotPaid(const Record &order);
    void tell(const Record &order, bool late);
    // Tells what is owed to the page's sign-in and role now.
    void tellOwed();
    void update(Record order, bool now = false);
    void forget();
    bool save();
    void saveSoon(qint64 pause);
    void load();

    QList<Record> m_orders;
    QHash<const TJPayOrder *, std::shared_ptr<Asker>> m_askers;
    // The sign-in whose loginNotify the page heard, while it holds.
    bool m_heard = false;
    QString m_heardUser;
    QString m_heardSub;
    // The role the page said it plays since that loginNotify; empty before it says.
    QString m_role;
    bool m_quitting = false;
    // Counts the page's sign-outs: a result sent to an earlier page is sent again.
    quint64 m_page = 0;
    quint64 m_pendingSave = 0;
    Revival m_revival;
    StatusQuestion m_question;
};
