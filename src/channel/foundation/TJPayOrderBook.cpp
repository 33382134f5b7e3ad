#include "TJPayOrderBook.h"

#include "Application.h"
#include "Clock.h"
#include "Dispatch.h"
#include "Json.h"
#include "Log.h"
#include "NotificationCenter.h"
#include "PropertyList.h"
#include "ShareVale.h"
#include "TJPayAPI.h"
#include "TamMessage.h"
#include "TestHooks.h"

#include <QDateTime>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QJsonArray>
#include <QSaveFile>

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

bool isPageOrApp(const TJPayOrder &order)
{
    return order.way == TJPayOrder::Way::Page || order.way == TJPayOrder::Way::App;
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

// A monotonic time of this run as the wall time it was, for the file (0 for never).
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
        {QStringLiteral("madeAtMs"), order.madeAtMs},
        {QStringLiteral("givenUpAtMs"), wallTimeOf(order.givenUpAt)},
        {QStringLiteral("openedAtMs"), wallTimeOf(order.openedAt)},
        {QStringLiteral("left"), order.left},
        {QStringLiteral("told"), word(order.told, kTold)},
        {QStringLiteral("paidMessage"), order.paidMessage},
        {QStringLiteral("failMessage"), order.failMessage},
        {QStringLiteral("failCode"), order.failCode},
        {QStringLiteral("context"), order.context},
    };
}

// A record as a new start finds it: its player has left, whatever screen was open; a request
// that was on its way may still land, and every wait starts again from now.
TJPayOrderBook::Record fromJson(const QJsonObject &object)
{
    auto order = std::make_shared<TJPayOrder>();
    const auto text = [&object](const char *key) { return object.value(QLatin1String(key)).toString(); };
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
    order->madeAtMs = object.value(QLatin1String("madeAtMs")).toInteger();
    order->told = fromWord<TJPayOrder::Told>(object.value(QLatin1String("told")), kTold);
    order->paidMessage = text("paidMessage");
    order->failMessage = text("failMessage");
    order->failCode = object.value(QLatin1String("failCode"));
    order->context = object.value(QLatin1String("context")).toObject();
    if (order->userName.isEmpty() || (order->cpExtend.isEmpty() && order->orderNumber.isEmpty()))
        return nullptr;
    // Files of earlier versions kept a request on its way as "paying" beside a flag.
    if (order->state == TJPayOrder::State::Paying && object.value(QLatin1String("inFlight")).toBool())
        order->state = TJPayOrder::State::Placing;
    if (order->madeAtMs <= 0)
        order->madeAtMs = wallNowMs();
    order->left = true;
    order->returned = true;
    if (object.value(QLatin1String("givenUpAtMs")).toInteger() > 0)
        order->givenUpAt = now();
    if (object.value(QLatin1String("openedAtMs")).toInteger() > 0)
        order->openedAt = now();
    if (order->state == TJPayOrder::State::Placing) {
        if (order->way == TJPayOrder::Way::Wallet) {
            // The debit may have landed: asked after, cleared by a "not paid" a minute from now.
            order->state = TJPayOrder::State::Unknown;
            order->givenUpAt = now();
        } else {
            // The order may have been placed and its page shown before the end: watched.
            order->state = TJPayOrder::State::Paying;
            order->openedAt = now();
        }
    }
    return order;
}

// Renames what stands in the file's place out of the way, for a person to look at.
void setAside(const QString &path, const char *why)
{
    const QString aside = path + QStringLiteral(".set-aside-") + QString::number(QDateTime::currentMSecsSinceEpoch());
    if (QFile::rename(path, aside))
        qCWarning(lcChannel).nospace() << "the unfinished orders' file " << why << "; set aside as " << aside;
    else
        qCWarning(lcChannel).nospace() << "the unfinished orders' file " << why << " and could not be set aside";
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
    order->madeAtMs = wallNowMs();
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
    order->madeAtMs = wallNowMs();
    order->openedAt = now();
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

// ---- what the screens saw ----

bool TJPayOrderBook::paySent(const Record &order, TJPayOrder::Way way, unsigned style, const QString &orderNumber)
{
    if (!owns(order) || !(order->mayPay() || (order->maySendAgain() && orderNumber == order->orderNumber)))
        return false;
    order->way = way;
    order->style = style;
    order->orderNumber = orderNumber;
    order->state = TJPayOrder::State::Placing;
    order->left = false;
    order->returned = false;
    // Kept before the money moves: a kill from here on finds the request in the file.
    update(order, true);
    return true;
}

void TJPayOrderBook::walletPaid(const Record &order, const QString &message)
{
    if (!owns(order))
        return;
    setPaid(order, message);
}

void TJPayOrderBook::walletRefused(const Record &order, const QString &message, const QJsonValue &code)
{
    if (!owns(order) || order->state != TJPayOrder::State::Placing)
        return;
    order->failMessage = message;
    order->failCode = code;
    // The same debit sent again after a give-up is refused, but the first send may still land:
    // nothing is clear until the minute after the give-up has passed.
    if (order->way == TJPayOrder::Way::Wallet && order->givenUpAt >= 0 && now() < order->givenUpAt + LandingMs) {
        order->state = TJPayOrder::State::Unknown;
        update(order);
        askNow(order);
        return;
    }
    setNotPaid(order);
}

void TJPayOrderBook::walletUnanswered(const Record &order, const QString &message, const QJsonValue &code)
{
    if (!owns(order) || order->state != TJPayOrder::State::Placing)
        return;
    order->state = TJPayOrder::State::Unknown;
    order->givenUpAt = now();
    order->failMessage = message;
    order->failCode = code;
    update(order);
    askNow(order);
}

void TJPayOrderBook::opened(const Record &order)
{
    if (!owns(order) || order->state != TJPayOrder::State::Placing)
        return;
    order->state = TJPayOrder::State::Paying;
    order->openedAt = now();
    watchActivation();
    update(order);
    askNow(order);
}

void TJPayOrderBook::orderFailed(const Record &order, const QString &message, const QJsonValue &code)
{
    if (!owns(order) || (order->state != TJPayOrder::State::Placing && order->state != TJPayOrder::State::Paying))
        return;
    order->state = TJPayOrder::State::Open;
    // No page or app was there to pay in: nothing to watch.
    order->openedAt = -1;
    if (!message.isEmpty()) {
        order->failMessage = message;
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
    setPaid(order, message);
}

void TJPayOrderBook::returned(const Record &order, bool appSaysPaid)
{
    if (!owns(order))
        return;
    order->returned = true;
    if (order->isPaid())
        return;
    // A payment-app order said paid after a cancel: the server is asked whether it is.
    if (appSaysPaid && (order->state == TJPayOrder::State::Open || order->state == TJPayOrder::State::NotPaid)
        && order->openedAt < 0)
        order->openedAt = now();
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
    if (order->state == TJPayOrder::State::Paying) {
        order->state = TJPayOrder::State::Open;
        update(order);
    }
    follow(order);
}

void TJPayOrderBook::left(const Record &order, const QString &failMessage, const QJsonValue &failCode)
{
    if (!owns(order))
        return;
    order->left = true;
    if (!failMessage.isEmpty()) {
        order->failMessage = failMessage;
        order->failCode = failCode;
    }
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
    if (!isSignedInAs(*order)) {
        qCInfo(lcChannel) << "the result of an order is kept until the account that made it signs in again";
        return;
    }
    if (!order->success && !order->faild && m_revival)
        m_revival(order->context, order->success, order->faild);
    order->told = paid ? TJPayOrder::Told::Paid : TJPayOrder::Told::NotPaid;
    // Kept as told before the page hears it: a kill after this never tells it twice.
    update(order, true);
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
            order->paidMessage = message;
        update(order);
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

bool TJPayOrderBook::isWatched(const TJPayOrder &order) const
{
    const qint64 since = qMax(order.givenUpAt, isPageOrApp(order) ? order.openedAt : -1);
    return since >= 0 && !order.isPaid() && now() < since + WatchMs;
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
    switch (order.state) {
    case TJPayOrder::State::Placing:
    case TJPayOrder::State::Paying:
    case TJPayOrder::State::Unknown:
        return false;
    case TJPayOrder::State::Paid:
        return order.told == TJPayOrder::Told::Paid;
    case TJPayOrder::State::Open:
    case TJPayOrder::State::NotPaid:
        break;
    }
    if (isWatched(order))
        return false;
    // Not paid, and nothing can land any more: done once the page heard it (or never had to).
    return order.topUp || !order.left || order.told != TJPayOrder::Told::Nothing;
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
    // A "not paid" asked while the player was still on the page says nothing of what they did.
    const bool afterLeaving = order->left;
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
    auto answered = [this, weak, askedAt, afterLeaving, next](bool paid) {
        const Record order = weak.lock();
        if (!order || !owns(order))
            return;
        if (paid)
            heardPaid(order);
        else
            heardNotPaid(order, askedAt, afterLeaving);
        next();
    };
    auto unanswered = [next] {
        qCInfo(lcChannel) << "the payment status got no answer";
        next();
    };
    // A wallet debit is known by its game order, a page or payment-app order by its number;
    // while a debit given up for the game order is still watched, by the game order, which
    // covers every payment made for it. Always for the account that made it.
    const bool byGameOrder = !order->topUp && !order->cpExtend.isEmpty()
        && (order->way == TJPayOrder::Way::Wallet || (order->givenUpAt >= 0 && now() < order->givenUpAt + WatchMs));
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
    setPaid(order, order->paidMessage.isEmpty()
                       ? (order->way == TJPayOrder::Way::App ? kAppPaid : kPaid)
                       : order->paidMessage);
}

// A "not paid" is clear only when nothing can still land: a debit given up a minute ago or
// more, a page or payment-app order asked after its player left (a top-up: a minute after it
// opened).
void TJPayOrderBook::heardNotPaid(const Record &order, qint64 askedAt, bool afterLeaving)
{
    if (order->state == TJPayOrder::State::Unknown) {
        if (askedAt >= order->givenUpAt + LandingMs)
            setNotPaid(order);
        return;
    }
    if (order->state == TJPayOrder::State::Paying) {
        const bool clear = order->topUp ? askedAt >= order->openedAt + LandingMs : afterLeaving;
        if (clear)
            setNotPaid(order);
    }
}

// ---- keeping ----

// A change is written within SavePauseMs, together with whatever else changed meanwhile;
// now writes it at once (a pay request about to leave, a result about to be told, the quit).
void TJPayOrderBook::update(const Record &order, bool now)
{
    if (now || m_quitting) {
        save();
    } else if (!m_pendingSave) {
        m_pendingSave = Dispatch::after(SavePauseMs, [this] {
            m_pendingSave = 0;
            save();
        });
    }
    emit changed(order.get());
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

void TJPayOrderBook::save()
{
    Dispatch::cancel(std::exchange(m_pendingSave, 0));
    const qint64 oldest = wallNowMs() - qint64(KeepDays) * 24 * 3600 * 1000;
    QJsonArray kept;
    for (const Record &order : std::as_const(m_orders)) {
        if (isFinished(*order))
            continue;
        if (order->madeAtMs < oldest) {
            qCWarning(lcChannel) << "an order made over" << KeepDays << "days ago is no longer kept";
            continue;
        }
        kept.append(toJson(*order));
    }
    const QString path = filePath();
    if (kept.isEmpty()) {
        if (QFileInfo(path).isFile())
            QFile::remove(path);
        return;
    }
    const QString folder = QFileInfo(path).absolutePath();
    if (!QDir().mkpath(folder))
        return;
    QFile::setPermissions(folder, QFileDevice::ReadOwner | QFileDevice::WriteOwner | QFileDevice::ExeOwner);
    QSaveFile file(path);
    if (!file.open(QIODevice::WriteOnly)) {
        qCWarning(lcChannel) << "the unfinished orders could not be written:" << file.errorString();
        return;
    }
    file.setPermissions(QFileDevice::ReadOwner | QFileDevice::WriteOwner);
    file.write(Json::compact(QJsonObject{{QStringLiteral("orders"), kept}}));
    if (!file.commit())
        qCWarning(lcChannel) << "the unfinished orders could not be written:" << file.errorString();
}

void TJPayOrderBook::load()
{
    const QString path = filePath();
    const QFileInfo info(path);
    if (!info.exists() && !info.isSymLink())
        return;
    // Only a plain file of a sane size is read; anything else in its place (a folder, a link,
    // a device) is moved away so the book can be kept again.
    if (info.isSymLink() || !info.isFile()) {
        setAside(path, "is not a plain file");
        return;
    }
    if (info.size() > MaxFileBytes) {
        setAside(path, "is too large");
        return;
    }
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly)) {
        qCWarning(lcChannel) << "the unfinished orders could not be read:" << file.errorString();
        return;
    }
    const QByteArray bytes = file.read(MaxFileBytes + 1);
    file.close();
    if (bytes.size() > MaxFileBytes) {
        setAside(path, "is too large");
        return;
    }
    const std::optional<QJsonValue> parsed = Json::parse(bytes);
    const QJsonValue orders = parsed ? parsed->toObject().value(QLatin1String("orders")) : QJsonValue();
    if (!orders.isArray()) {
        setAside(path, "does not parse");
        return;
    }
    const qint64 oldest = wallNowMs() - qint64(KeepDays) * 24 * 3600 * 1000;
    int dropped = 0;
    for (const QJsonValue &entry : orders.toArray()) {
        Record order = fromJson(entry.toObject());
        if (!order)
            continue;
        if (order->madeAtMs < oldest) {
            ++dropped;
            continue;
        }
        m_orders.append(order);
    }
    if (dropped)
        qCWarning(lcChannel) << dropped << "orders made over" << KeepDays << "days ago are no longer kept";
    qCInfo(lcChannel) << m_orders.size() << "unfinished orders read";
    // Asked after from now on; told once their maker signs in.
    const QList<Record> loaded = m_orders;
    for (const Record &order : loaded)
        follow(order);
    if (dropped)
        save();
}
