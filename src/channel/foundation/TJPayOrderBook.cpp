#include "TJPayOrderBook.h"

#include "Application.h"
#include "Clock.h"
#include "Dispatch.h"
#include "DurableFile.h"
#include "Json.h"
#include "Log.h"
#include "NotificationCenter.h"
#include "PropertyList.h"
#include "ShareVale.h"
#include "TJPayAPI.h"
#include "TamMessage.h"
#include "TestHooks.h"
#include "UserFiles.h"

#include <QDateTime>
#include <QFile>
#include <QFileInfo>
#include <QJsonArray>

#include <limits>

namespace {

const QString kPaid = QStringLiteral("支付成功");
const QString kAppPaid = QStringLiteral("充值成功");
const QString kNotPaid = QStringLiteral("支付失败");

ShareVale &store()
{
    return *ShareVale::sharedInstance();
}

// Inside a run every wait is measured on the monotonic clock: a step of the wall clock moves
// none of them. Only the file carries wall time.
qint64 now()
{
    return Clock::current().nowMs();
}

qint64 wallNowMs()
{
    return Clock::current().currentDateTime().toMSecsSinceEpoch();
}

QString bounded(const QString &text)
{
    return text.left(TJPayOrderBook::MaxTextLength);
}

const char *stateName(TJPayOrder::State state)
{
    static const char *const names[] = {"open", "placing", "paying", "paid", "not paid", "unknown"};
    return names[size_t(state)];
}

// ---- the file's words ----

const char *const kStates[] = {"open", "placing", "paying", "paid", "not_paid", "unknown"};
const char *const kWays[] = {"none", "wallet", "page", "app"};
const char *const kTold[] = {"nothing", "not_paid", "paid"};

template <typename Enum, size_t N>
QString word(Enum value, const char *const (&words)[N])
{
    const auto index = size_t(value);
    return QString::fromLatin1(index < N ? words[index] : words[0]);
}

template <typename Enum, size_t N>
Enum fromWord(const QJsonValue &value, const char *const (&words)[N])
{
    const QString text = value.toString();
    for (size_t i = 0; i < N; ++i) {
        if (text == QLatin1String(words[i]))
            return Enum(i);
    }
    return Enum(0);
}

// A monotonic time of this run as the wall time it was, for the file (0 for never, -1).
qint64 wallTimeOf(qint64 at)
{
    return at < 0 ? 0 : wallNowMs() - (now() - at);
}

QJsonObject toJson(const TJPayOrder &order)
{
    return QJsonObject{
        {QStringLiteral("cpExtend"), order.cpExtend},
        {QStringLiteral("orderNumber"), order.orderNumber},
        {QStringLiteral("userName"), order.userName},
        {QStringLiteral("subUserName"), order.subUserName},
        {QStringLiteral("roleId"), order.roleId},
        {QStringLiteral("amount"), order.amount},
        {QStringLiteral("state"), word(order.state, kStates)},
        {QStringLiteral("way"), word(order.way, kWays)},
        {QStringLiteral("style"), qint64(order.style)},
        {QStringLiteral("topUp"), order.topUp},
        {QStringLiteral("madeAtMs"), wallNowMs() - (now() - order.madeAt)},
        {QStringLiteral("givenUpAtMs"), wallTimeOf(order.givenUpAt)},
        {QStringLiteral("openedAtMs"), wallTimeOf(order.openedAt)},
        {QStringLiteral("cameBackAtMs"), wallTimeOf(order.cameBackAt)},
        {QStringLiteral("watched"), order.watchedUntil > now()},
        {QStringLiteral("left"), order.left},
        {QStringLiteral("told"), word(order.told, kTold)},
        {QStringLiteral("paidMessage"), order.paidMessage},
        {QStringLiteral("failMessage"), order.failMessage},
        {QStringLiteral("failCode"), order.failCode},
        {QStringLiteral("context"), order.context},
    };
}

// A record as a new start finds it: its player has left, whatever screen was open; a request
// that was on its way may still land, and every wait starts again from now (the wall clock
// may have been set since: it only gives the record's age).
TJPayOrderBook::Record fromJson(const QJsonObject &object)
{
    auto order = std::make_shared<TJPayOrder>();
    const auto text = [&object](const char *key) { return object.value(QLatin1String(key)).toString(); };
    const auto wall = [&object](const char *key) { return object.value(QLatin1String(key)).toInteger(); };
    order->cpExtend = text("cpExtend");
    order->orderNumber = text("orderNumber");
    order->userName = text("userName");
    order->subUserName = text("subUserName");
    order->roleId = text("roleId");
    order->amount = text("amount");
    order->state = fromWord<TJPayOrder::State>(object.value(QLatin1String("state")), kStates);
    order->way = fromWord<TJPayOrder::Way>(object.value(QLatin1String("way")), kWays);
    order->style = unsigned(object.value(QLatin1String("style")).toInteger());
    order->topUp = object.value(QLatin1String("topUp")).toBool();
    order->told = fromWord<TJPayOrder::Told>(object.value(QLatin1String("told")), kTold);
    order->paidMessage = bounded(text("paidMessage"));
    order->failMessage = bounded(text("failMessage"));
    order->failCode = object.value(QLatin1String("failCode"));
    order->context = object.value(QLatin1String("context")).toObject();
    if (order->userName.isEmpty() || (order->cpExtend.isEmpty() && order->orderNumber.isEmpty()))
        return nullptr;
    // Files of earlier versions kept a request on its way as "paying" beside a flag.
    if (order->state == TJPayOrder::State::Paying && object.value(QLatin1String("inFlight")).toBool())
        order->state = TJPayOrder::State::Placing;
    const qint64 madeAtMs = wall("madeAtMs");
    order->madeAt = now() - (madeAtMs > 0 ? qMax<qint64>(0, wallNowMs() - madeAtMs) : 0);
    order->left = true;
    order->owed = true;
    order->returned = true;
    const bool pageOrApp = order->way == TJPayOrder::Way::Page || order->way == TJPayOrder::Way::App;
    if (wall("givenUpAtMs") > 0)
        order->givenUpAt = now();
    if (wall("openedAtMs") > 0 && pageOrApp) {
        order->openedAt = now();
        // A page went with the process; the payment app may still be open.
        if (order->way == TJPayOrder::Way::Page || wall("cameBackAtMs") > 0)
            order->cameBackAt = now();
    }
    if (order->state == TJPayOrder::State::Placing) {
        if (order->way == TJPayOrder::Way::Wallet) {
            // The debit may have left and may still land: given up now.
            order->state = TJPayOrder::State::Unknown;
            order->givenUpAt = now();
        } else {
            // The order may have been placed and its page shown before the end.
            order->state = TJPayOrder::State::Paying;
            order->openedAt = now();
            order->cameBackAt = order->way == TJPayOrder::Way::Page ? now() : -1;
        }
    }
    if (order->state == TJPayOrder::State::Unknown && order->givenUpAt < 0)
        order->givenUpAt = now();
    if (order->state == TJPayOrder::State::Paying && order->openedAt < 0)
        order->openedAt = now();
    if (object.value(QLatin1String("watched")).toBool() || order->givenUpAt >= 0 || order->openedAt >= 0)
        order->watchedUntil = now() + TJPayOrderBook::WatchMs;
    return order;
}

} // namespace

// The questions about one order: one on its way at a time, the next after a pause that grows.
struct TJPayOrderBook::Asker {
    quint64 generation = 0;
    Clock::TimerId pending = 0;
    qint64 pause = FirstPauseMs;

    ~Asker() { Dispatch::cancel(pending); }
};

TJPayOrderBook &TJPayOrderBook::shared()
{
    static TJPayOrderBook *book = [] {
        auto *made = new TJPayOrderBook;
        made->load();
        TestHooks::onReset([] { TJPayOrderBook::shared().resetForTesting(); });
        return made;
    }();
    return *book;
}

void TJPayOrderBook::forget()
{
    Dispatch::cancel(std::exchange(m_pendingSave, 0));
    m_askers.clear();
    m_orders.clear();
    m_heard = false;
    m_heardUser.clear();
    m_heardSub.clear();
    m_quitting = false;
}

void TJPayOrderBook::resetForTesting()
{
    forget();
    m_revival = nullptr;
    m_question = nullptr;
    QFile::remove(filePath());
}

void TJPayOrderBook::reloadForTesting()
{
    forget();
    load();
}

QString TJPayOrderBook::filePath()
{
    return Bundle::dataDirectory() + QStringLiteral("/pay-orders.json");
}

bool TJPayOrderBook::owns(const Record &order) const
{
    // A record of an earlier start (a screen may hold one across a reload) is no longer kept.
    return order && m_orders.contains(order);
}

// ---- records ----

TJPayOrderBook::Record TJPayOrderBook::recordFor(const QString &cpExtend, const QString &roleId, const QString &amount,
                                                 TJPayOrder::Success success, TJPayOrder::Failed faild,
                                                 const QJsonObject &context)
{
    for (const Record &order : std::as_const(m_orders)) {
        if (!cpExtend.isEmpty() && !order->topUp && order->cpExtend == cpExtend && order->userName == store().userName()
            && order->subUserName == store().subUserName()) {
            // The page opens a cashier for it again: unless it is paid, this cashier's outcome
            // is the one it hears next.
            if (success || faild) {
                order->success = std::move(success);
                order->faild = std::move(faild);
                order->context = context;
                if (!order->isPaid()) {
                    order->told = TJPayOrder::Told::Nothing;
                    order->sending = TJPayOrder::Told::Nothing;
                    order->left = false;
                }
            }
            return order;
        }
    }
    auto order = std::make_shared<TJPayOrder>();
    order->userName = store().userName();
    order->subUserName = store().subUserName();
    order->cpExtend = cpExtend;
    order->roleId = roleId;
    order->amount = amount;
    order->madeAt = now();
    order->success = std::move(success);
    order->faild = std::move(faild);
    order->context = context;
    m_orders.append(order);
    return order;
}

TJPayOrderBook::Record TJPayOrderBook::newTopUp(const QString &orderNumber, TJPayOrder::Way way)
{
    auto order = std::make_shared<TJPayOrder>();
    order->userName = store().userName();
    order->subUserName = store().subUserName();
    order->topUp = true;
    order->orderNumber = orderNumber;
    order->way = way;
    order->state = TJPayOrder::State::Paying;
    order->madeAt = now();
    order->openedAt = now();
    watch(*order, now() + WatchMs);
    order->left = true;
    m_orders.append(order);
    watchActivation();
    update(order, true);
    follow(order);
    return order;
}

TJPayOrderBook::Record TJPayOrderBook::payingTopUp() const
{
    for (auto it = m_orders.crbegin(); it != m_orders.crend(); ++it) {
        const Record &order = *it;
        if (order->topUp && order->state == TJPayOrder::State::Paying && order->userName == store().userName())
            return order;
    }
    return nullptr;
}

TJPayOrderBook::Record TJPayOrderBook::recordWithNumber(const QString &orderNumber) const
{
    if (orderNumber.isEmpty())
        return nullptr;
    for (const Record &order : m_orders) {
        if (order->orderNumber == orderNumber)
            return order;
    }
    return nullptr;
}

void TJPayOrderBook::ignored(const char *event, const TJPayOrder &order) const
{
    qCInfo(lcChannel).nospace() << "an order's " << event << " changes nothing while it is " << stateName(order.state);
}

void TJPayOrderBook::watch(TJPayOrder &order, qint64 until)
{
    order.watchedUntil = qMax(order.watchedUntil, until);
}

// ---- what the screens saw ----

TJPayOrderBook::Sent TJPayOrderBook::paySent(const Record &order, TJPayOrder::Way way, unsigned style,
                                             const QString &orderNumber)
{
    if (!owns(order))
        return Sent::NotPayable;
    const bool again = order->maySendAgain() && way == TJPayOrder::Way::Wallet && orderNumber == order->orderNumber;
    if (!order->mayPay() && !again) {
        ignored("pay request", *order);
        return Sent::NotPayable;
    }
    const TJPayOrder before = *order;
    order->way = way;
    order->style = style;
    order->orderNumber = orderNumber;
    order->state = TJPayOrder::State::Placing;
    order->left = false;
    order->owed = true;
    order->returned = false;
    ++order->payment;
    order->earlierWatch = order->watchedUntil;
    if (!again) {
        // A new payment: whatever came before it can no longer land.
        order->givenUpAt = -1;
        order->openedAt = -1;
        order->cameBackAt = -1;
    }
    // Kept before the money moves: a kill from here on finds the request in the file.
    if (!save()) {
        const TJPayOrder::Success success = order->success;
        const TJPayOrder::Failed faild = order->faild;
        *order = before;
        order->success = success;
        order->faild = faild;
        qCWarning(lcChannel) << "a payment was refused: its order could not be kept";
        saveSoon(RetryWriteMs);
        emit changed(order.get());
        return Sent::NotKept;
    }
    emit changed(order.get());
    return Sent::Sent;
}

void TJPayOrderBook::walletPaid(const Record &order, const QString &message)
{
    if (!owns(order))
        return;
    if (order->state != TJPayOrder::State::Placing && order->state != TJPayOrder::State::Unknown)
        return ignored("wallet success", *order);
    setPaid(order, message);
}

void TJPayOrderBook::walletRefused(const Record &order, const QString &message, const QJsonValue &code)
{
    if (!owns(order))
        return;
    if (order->state != TJPayOrder::State::Placing)
        return ignored("wallet refusal", *order);
    order->failMessage = bounded(message);
    order->failCode = code;
    // The same debit sent again after a give-up is refused, but the first send may still land:
    // nothing is clear until it no longer can.
    if (order->way == TJPayOrder::Way::Wallet && order->givenUpAt >= 0) {
        order->state = TJPayOrder::State::Unknown;
        update(order);
        askNow(order);
        return;
    }
    setNotPaid(order);
}

void TJPayOrderBook::walletUnanswered(const Record &order, const QString &message, const QJsonValue &code)
{
    if (!owns(order))
        return;
    if (order->state != TJPayOrder::State::Placing)
        return ignored("wallet give-up", *order);
    order->state = TJPayOrder::State::Unknown;
    order->givenUpAt = now();
    watch(*order, now() + WatchMs);
    order->failMessage = bounded(message);
    order->failCode = code;
    update(order);
    askNow(order);
}

void TJPayOrderBook::opened(const Record &order)
{
    if (!owns(order))
        return;
    if (order->state != TJPayOrder::State::Placing)
        return ignored("page or app opening", *order);
    order->state = TJPayOrder::State::Paying;
    order->openedAt = now();
    order->cameBackAt = -1;
    watch(*order, now() + WatchMs);
    watchActivation();
    update(order);
    askNow(order);
}

void TJPayOrderBook::orderFailed(const Record &order, const QString &message, const QJsonValue &code)
{
    if (!owns(order))
        return;
    // Placing: no page or app was shown for the order. Paying: the payment app could not be
    // started. Either way nothing could be paid; earlier payments stay watched.
    if (order->state != TJPayOrder::State::Placing && order->state != TJPayOrder::State::Paying)
        return ignored("order failure", *order);
    order->state = TJPayOrder::State::Open;
    order->openedAt = -1;
    order->cameBackAt = -1;
    order->watchedUntil = order->earlierWatch;
    if (!message.isEmpty()) {
        order->failMessage = bounded(message);
        order->failCode = code;
    }
    update(order);
    tell(order, true);
    follow(order);
}

void TJPayOrderBook::paidFree(const Record &order, const QString &message)
{
    if (!owns(order))
        return;
    if (order->state != TJPayOrder::State::Placing)
        return ignored("cover by the server", *order);
    setPaid(order, message);
}

void TJPayOrderBook::returned(const Record &order, bool appSaysPaid)
{
    if (!owns(order))
        return;
    order->returned = true;
    if (order->isPaid())
        return;
    if (order->state == TJPayOrder::State::Paying && order->cameBackAt < 0)
        order->cameBackAt = now();
    // The payment app says paid: whatever the book thought, the server is asked a while.
    if (appSaysPaid)
        watch(*order, now() + WatchMs);
    update(order);
    askNow(order);
}

// Back from the payment app or a browser, with or without a return: the server may know.
void TJPayOrderBook::watchActivation()
{
    NotificationCenter &center = NotificationCenter::defaultCenter();
    center.removeObserver(this);
    center.addObserver(Application::DidBecomeActiveNotification, this, [this](const auto &) { becameActive(); });
}

void TJPayOrderBook::becameActive()
{
    const QList<Record> orders = m_orders;
    for (const Record &order : orders) {
        // A top-up in the payment app may never come back through its return; a cashier's
        // page or app order comes back through its cashier.
        if (order->topUp && order->state == TJPayOrder::State::Paying && !order->returned) {
            order->returned = true;
            askNow(order);
        }
    }
}

void TJPayOrderBook::topUpNotPaidInApp(const Record &order)
{
    if (!owns(order))
        return;
    if (order->topUp && order->state == TJPayOrder::State::Paying) {
        order->state = TJPayOrder::State::Open;
        order->cameBackAt = now();
        update(order);
    }
    follow(order);
}

void TJPayOrderBook::left(const Record &order, const QString &failMessage, const QJsonValue &failCode)
{
    if (!owns(order))
        return;
    order->left = true;
    order->owed = true;
    if (!failMessage.isEmpty()) {
        order->failMessage = bounded(failMessage);
        order->failCode = failCode;
    }
    // A page goes with its cashier; the payment app may still be open.
    if (order->state == TJPayOrder::State::Paying && order->way == TJPayOrder::Way::Page && order->cameBackAt < 0)
        order->cameBackAt = now();
    update(order);
    // A page or the payment app may have taken the money: the server is asked before the
    // page hears anything.
    if (order->state == TJPayOrder::State::Paying) {
        askNow(order);
        return;
    }
    tell(order, false);
    follow(order);
}

// ---- who hears ----

bool TJPayOrderBook::isSignedInAs(const TJPayOrder &order) const
{
    // The page heard the loginNotify of the sign-in that is stored now: a store that already
    // holds another account or sub-account (its session not yet begun) reaches no one.
    if (!m_heard || store().userName() != m_heardUser || store().subUserName() != m_heardSub)
        return false;
    // A top-up belongs to the account whichever sub-account plays.
    return order.userName == m_heardUser && (order.topUp || order.subUserName == m_heardSub);
}

void TJPayOrderBook::loginNotified()
{
    m_heard = true;
    m_heardUser = store().userName();
    m_heardSub = store().subUserName();
    m_role.clear();
    tellOwed();
}

void TJPayOrderBook::roleChosen(const QString &roleId)
{
    if (!m_heard || roleId == m_role)
        return;
    m_role = roleId;
    tellOwed();
}

void TJPayOrderBook::tellOwed()
{
    const QList<Record> orders = m_orders;
    for (const Record &order : orders) {
        if (isSignedInAs(*order))
            tell(order, true);
    }
}

void TJPayOrderBook::signedOut()
{
    m_heard = false;
    m_heardUser.clear();
    m_heardSub.clear();
    m_role.clear();
    // What the page was sent and has not run is lost with it: told again after the next
    // loginNotify (a run reported later still counts).
    ++m_page;
}

void TJPayOrderBook::pageRan(const QString &cpExtend, bool paid)
{
    const TJPayOrder::Told ran = paid ? TJPayOrder::Told::Paid : TJPayOrder::Told::NotPaid;
    for (const Record &order : std::as_const(m_orders)) {
        // Only what this book sent counts (a run reported after its page went included).
        if (order->topUp || order->cpExtend != cpExtend || order->sending != ran)
            continue;
        order->told = qMax(order->told, ran);
        order->sending = TJPayOrder::Told::Nothing;
        update(order, true);
        return;
    }
}

// ---- telling ----

void TJPayOrderBook::tell(const Record &order, bool late)
{
    // Quitting, a page call would never reach the page: the result waits for the next start.
    if (m_quitting)
        return;
    if (order->topUp) {
        // The player hears a top-up credited; the page hears nothing of it.
        if (!order->isPaid() || order->told == TJPayOrder::Told::Paid || !isSignedInAs(*order))
            return;
        order->told = TJPayOrder::Told::Paid;
        update(order, true);
        TamMessage::showMessage(kAppPaid);
        return;
    }
    if (!order->left)
        return;
    bool paid = false;
    if (order->isPaid() && order->told != TJPayOrder::Told::Paid)
        paid = true;
    else if ((order->state == TJPayOrder::State::Open || order->state == TJPayOrder::State::NotPaid)
             && order->told == TJPayOrder::Told::Nothing)
        paid = false;
    else
        return;
    const TJPayOrder::Told result = paid ? TJPayOrder::Told::Paid : TJPayOrder::Told::NotPaid;
    // Sent to this page already, not yet run: it is on its way.
    if (order->sending == result && order->sentTo == m_page)
        return;
    if (!isSignedInAs(*order)) {
        qCInfo(lcChannel) << "the result of an order is kept until the account that made it signs in again";
        return;
    }
    if (!order->roleId.isEmpty() && order->roleId != m_role) {
        qCInfo(lcChannel) << "the result of an order is kept until the role that made it plays again";
        return;
    }
    if (!order->success && !order->faild && m_revival)
        m_revival(order->context, order->success, order->faild);
    // Heard once the page ran it (pageRan); until then the file keeps it owed.
    order->sending = result;
    order->sentTo = m_page;
    emit changed(order.get());
    if (paid) {
        const QString message = order->paidMessage.isEmpty() ? kPaid : order->paidMessage;
        // Heard after its cashier closed: the player learns it too.
        if (late)
            TamMessage::showMessage(message);
        if (order->success)
            order->success(message, order->amount);
        return;
    }
    const QString message = order->failMessage.isEmpty() ? kNotPaid : order->failMessage;
    const QJsonValue code = order->failCode.isUndefined() || order->failCode.isNull()
        ? QJsonValue(QStringLiteral("1"))
        : order->failCode;
    if (order->faild)
        order->faild(message, code, order->amount);
}

void TJPayOrderBook::setPaid(const Record &order, const QString &message)
{
    if (!order->isPaid()) {
        order->state = TJPayOrder::State::Paid;
        if (order->paidMessage.isEmpty() || !message.isEmpty())
            order->paidMessage = bounded(message);
        update(order, true);
    }
    tell(order, order->left);
}

void TJPayOrderBook::setNotPaid(const Record &order)
{
    if (order->isPaid())
        return;
    order->state = TJPayOrder::State::NotPaid;
    update(order);
    tell(order, order->left);
    follow(order);
}

// ---- asking ----

// From when a "not paid" of the order's payment is final: asked after its last chance to land
// (and the status service's lag after it). Never while a request is on its way or the player
// is still on the page.
qint64 TJPayOrderBook::finalAfter(const TJPayOrder &order) const
{
    constexpr qint64 never = std::numeric_limits<qint64>::max();
    switch (order.state) {
    case TJPayOrder::State::Unknown:
        return order.givenUpAt < 0 ? now() : order.givenUpAt + HoldMs + StatusLagMs;
    case TJPayOrder::State::Paying:
        if (order.topUp)
            return order.openedAt + TopUpLandingMs;
        if (order.cameBackAt >= 0)
            return order.cameBackAt + StatusLagMs;
        return order.way == TJPayOrder::Way::App ? order.openedAt + HoldMs + StatusLagMs : never;
    case TJPayOrder::State::Placing:
        return never;
    default:
        return now();
    }
}

bool TJPayOrderBook::mayStillMove(const TJPayOrder &order) const
{
    switch (order.state) {
    case TJPayOrder::State::Placing:
    case TJPayOrder::State::Paying:
    case TJPayOrder::State::Unknown:
        return true;
    case TJPayOrder::State::Paid:
        return false;
    default:
        return isWatched(order);
    }
}

bool TJPayOrderBook::isWatched(const TJPayOrder &order) const
{
    return !order.isPaid() && now() < order.watchedUntil;
}

bool TJPayOrderBook::needsAsking(const TJPayOrder &order) const
{
    if (m_quitting || order.isPaid() || order.state == TJPayOrder::State::Placing)
        return false;
    if (order.state == TJPayOrder::State::Unknown)
        return true;
    if (order.state == TJPayOrder::State::Paying) {
        // While the player is on the page or in the payment app there is nothing to ask yet.
        return order.returned || (order.left && !order.topUp);
    }
    return isWatched(order);
}

bool TJPayOrderBook::isAsking(const TJPayOrder &order) const
{
    return m_askers.contains(&order) && needsAsking(order);
}

bool TJPayOrderBook::isFinished(const TJPayOrder &order) const
{
    if (order.isPaid())
        return order.told == TJPayOrder::Told::Paid;
    if (mayStillMove(order))
        return false;
    // Not paid, and nothing can land any more: done once the page heard it, or when it never
    // has to (a top-up, a cashier still open in which no payment was made).
    return order.topUp || !order.owed || order.told != TJPayOrder::Told::Nothing;
}

// Starts asking when the order needs it and nothing asks yet.
void TJPayOrderBook::follow(const Record &order)
{
    if (!needsAsking(*order) || m_askers.contains(order.get()))
        return;
    askNow(order);
}

void TJPayOrderBook::askNow(const Record &order)
{
    if (!owns(order))
        return;
    if (!needsAsking(*order)) {
        m_askers.remove(order.get());
        return;
    }
    std::shared_ptr<Asker> &asker = m_askers[order.get()];
    const quint64 generation = asker ? asker->generation + 1 : 1;
    asker = std::make_shared<Asker>();
    asker->generation = generation;
    ask(order, generation);
}

void TJPayOrderBook::ask(const Record &order, quint64 generation)
{
    const std::shared_ptr<Asker> asker = m_askers.value(order.get());
    if (!asker || asker->generation != generation)
        return;
    asker->pending = 0;
    if (!needsAsking(*order)) {
        m_askers.remove(order.get());
        // A watch that ran out may leave a record with nothing more to wait for.
        update(order);
        return;
    }
    const qint64 askedAt = now();
    // An answer says nothing of a payment sent after it was asked.
    const quint64 payment = order->payment;
    const std::weak_ptr<TJPayOrder> weak = order;
    // The next question waits for this one's answer, then a pause twice as long as the last.
    const auto next = [this, weak, generation] {
        const Record order = weak.lock();
        if (!order)
            return;
        const std::shared_ptr<Asker> asker = m_askers.value(order.get());
        if (!asker || asker->generation != generation)
            return;
        if (!needsAsking(*order)) {
            m_askers.remove(order.get());
            update(order);
            return;
        }
        const qint64 pause = asker->pause;
        asker->pause = qMin(asker->pause * 2, MaxPauseMs);
        asker->pending = Dispatch::after(pause, [this, weak, generation] {
            if (const Record order = weak.lock())
                ask(order, generation);
        });
    };
    // A question is answered once: an answer that comes twice, or after a time-out, is dropped.
    const auto done = std::make_shared<bool>(false);
    auto answered = [this, weak, askedAt, payment, next, done](bool paid) {
        if (std::exchange(*done, true))
            return;
        const Record order = weak.lock();
        if (!order || !owns(order))
            return;
        if (paid)
            heardPaid(order);
        else
            heardNotPaid(order, askedAt, payment);
        next();
    };
    auto unanswered = [next, done] {
        if (std::exchange(*done, true))
            return;
        qCInfo(lcChannel) << "the payment status got no answer";
        next();
    };
    // A game order is asked after as a whole: the answer covers every payment made for it, an
    // earlier one that lands late included. A top-up is one payment, known by its number.
    // Always for the account that made it.
    const bool byGameOrder = !order->topUp && !order->cpExtend.isEmpty();
    const QString orderNumber = byGameOrder ? QString() : order->orderNumber;
    const QString gameOrder = byGameOrder ? order->cpExtend : QString();
    if (m_question) {
        m_question(*order, orderNumber, gameOrder, std::move(answered), std::move(unanswered));
        return;
    }
    if (byGameOrder)
        TJPayAPI::getUserSuccessWithCpExtend(gameOrder, std::move(answered), std::move(unanswered), order->userName);
    else
        TJPayAPI::getUserSuccessWithOrderNumber(orderNumber, std::move(answered), std::move(unanswered),
                                                order->userName);
}

// The game order is paid, whichever of its payments it was: a request still on its way for it
// finds it paid.
void TJPayOrderBook::heardPaid(const Record &order)
{
    if (order->isPaid())
        return;
    setPaid(order, order->paidMessage.isEmpty()
                       ? (order->way == TJPayOrder::Way::App ? kAppPaid : kPaid)
                       : order->paidMessage);
}

// A "not paid" is final only when it was asked about the payment the order has now, after
// that payment's last chance to land.
void TJPayOrderBook::heardNotPaid(const Record &order, qint64 askedAt, quint64 payment)
{
    if (payment != order->payment)
        return;
    if (order->state != TJPayOrder::State::Unknown && order->state != TJPayOrder::State::Paying)
        return;
    if (askedAt >= finalAfter(*order))
        setNotPaid(order);
}

// ---- keeping ----

// A change is written within SavePauseMs, together with whatever else changed meanwhile;
// now writes it at once (a result the page ran, a paid answer, the quit).
void TJPayOrderBook::update(Record order, bool now)
{
    // By value: a write lets go of finished records, and the caller's may be one of them.
    if (now || m_quitting)
        save();
    else
        saveSoon(SavePauseMs);
    emit changed(order.get());
}

void TJPayOrderBook::saveSoon(qint64 pause)
{
    if (m_pendingSave)
        return;
    m_pendingSave = Dispatch::after(pause, [this] {
        m_pendingSave = 0;
        save();
    });
}

void TJPayOrderBook::flush()
{
    save();
}

void TJPayOrderBook::applicationWillTerminate()
{
    m_quitting = true;
    m_askers.clear();
    save();
}

// Writes every record not yet finished; drops finished ones from memory too, unless a screen
// still holds one. Nothing unfinished ever expires: its money may still move, or its result is
// owed to a maker who may sign in again (records are bounded when a payment is made). False when the file could not take them (the old file is then as it was,
// and the write is tried again in a while).
bool TJPayOrderBook::save()
{
    Dispatch::cancel(std::exchange(m_pendingSave, 0));
    QJsonArray kept;
    for (auto it = m_orders.begin(); it != m_orders.end();) {
        const Record &order = *it;
        if (!isFinished(*order)) {
            kept.append(toJson(*order));
        } else if (order.use_count() == 1) {
            // Done, and no screen shows it any more: the book lets go of it.
            m_askers.remove(order.get());
            it = m_orders.erase(it);
            continue;
        }
        ++it;
    }
    const QString path = filePath();
    if (kept.isEmpty()) {
        const QFileInfo info(path);
        if (info.isFile() && !info.isSymLink() && !QFile::remove(path)) {
            qCWarning(lcChannel) << "the unfinished orders' file could not be emptied";
            saveSoon(RetryWriteMs);
            return false;
        }
        return true;
    }
    const QByteArray bytes = Json::compact(QJsonObject{{QStringLiteral("orders"), kept}});
    if (bytes.size() > MaxFileBytes) {
        qCWarning(lcChannel) << "the unfinished orders would not fit their file:" << kept.size() << "records";
        return false;
    }
    QString error;
    if (!DurableFile::write(path, bytes, &error)) {
        qCWarning(lcChannel).noquote() << "the unfinished orders could not be written:" << error;
        saveSoon(RetryWriteMs);
        return false;
    }
    return true;
}

void TJPayOrderBook::load()
{
    const QString path = filePath();
    // Only a plain file of a sane size is read, opened so that nothing in its place (a link, a
    // FIFO, a device) is followed or blocks; anything else is moved away so the book can be
    // kept again.
    const UserFiles::Read read = UserFiles::readPlain(path, MaxFileBytes);
    switch (read.found) {
    case UserFiles::Found::Missing:
        return;
    case UserFiles::Found::NotPlain:
    case UserFiles::Found::TooLarge:
        UserFiles::setAside(path, QStringLiteral("the unfinished orders' file ") + read.why);
        return;
    case UserFiles::Found::Unreadable:
        qCWarning(lcChannel).noquote() << "the unfinished orders could not be read:" << read.why;
        return;
    case UserFiles::Found::Plain:
        break;
    }
    const QByteArray &bytes = read.bytes;
    const std::optional<QJsonValue> parsed = Json::parse(bytes);
    const QJsonValue orders = parsed ? parsed->toObject().value(QLatin1String("orders")) : QJsonValue();
    if (!orders.isArray()) {
        UserFiles::setAside(path, QStringLiteral("the unfinished orders' file does not parse"));
        return;
    }
    for (const QJsonValue &entry : orders.toArray()) {
        if (Record order = fromJson(entry.toObject()))
            m_orders.append(order);
    }
    qCInfo(lcChannel) << m_orders.size() << "unfinished orders read";
    // Asked after from now on; told once their maker signs in.
    const QList<Record> loaded = m_orders;
    for (const Record &order : loaded)
        follow(order);
}
