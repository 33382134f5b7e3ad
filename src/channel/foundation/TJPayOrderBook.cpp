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

qint64 nowMs()
{
    return Clock::current().currentDateTime().toMSecsSinceEpoch();
}

bool isPageOrApp(const TJPayOrder &order)
{
    return order.way == TJPayOrder::Way::Page || order.way == TJPayOrder::Way::App;
}

// ---- the file's words ----

const char *const kStates[] = {"open", "paying", "paid", "not_paid", "unknown"};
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
        {QStringLiteral("inFlight"), order.inFlight},
        {QStringLiteral("givenUpAtMs"), order.givenUpAtMs},
        {QStringLiteral("openedAtMs"), order.openedAtMs},
        {QStringLiteral("left"), order.left},
        {QStringLiteral("told"), word(order.told, kTold)},
        {QStringLiteral("paidMessage"), order.paidMessage},
        {QStringLiteral("failMessage"), order.failMessage},
        {QStringLiteral("failCode"), order.failCode},
        {QStringLiteral("context"), order.context},
    };
}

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
    order->inFlight = object.value(QLatin1String("inFlight")).toBool();
    order->givenUpAtMs = object.value(QLatin1String("givenUpAtMs")).toInteger();
    order->openedAtMs = object.value(QLatin1String("openedAtMs")).toInteger();
    order->left = object.value(QLatin1String("left")).toBool();
    order->told = fromWord<TJPayOrder::Told>(object.value(QLatin1String("told")), kTold);
    order->paidMessage = text("paidMessage");
    order->failMessage = text("failMessage");
    order->failCode = object.value(QLatin1String("failCode"));
    order->context = object.value(QLatin1String("context")).toObject();
    order->active = false;
    order->returned = true;
    if (order->userName.isEmpty() || (order->cpExtend.isEmpty() && order->orderNumber.isEmpty()))
        return nullptr;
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

void TJPayOrderBook::resetForTesting()
{
    m_askers.clear();
    m_orders.clear();
    m_heard = false;
    m_revival = nullptr;
    QFile::remove(filePath());
}

void TJPayOrderBook::reloadForTesting()
{
    m_askers.clear();
    m_orders.clear();
    m_heard = false;
    load();
}

QString TJPayOrderBook::filePath()
{
    return Bundle::dataDirectory() + QStringLiteral("/pay-orders.json");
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
    order->openedAtMs = nowMs();
    order->left = true;
    m_orders.append(order);
    watchActivation();
    update(order);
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

void TJPayOrderBook::paySent(const Record &order, TJPayOrder::Way way, unsigned style, const QString &orderNumber)
{
    order->way = way;
    order->style = style;
    order->orderNumber = orderNumber;
    order->state = TJPayOrder::State::Paying;
    order->inFlight = true;
    order->left = false;
    order->returned = false;
    update(order);
}

void TJPayOrderBook::walletPaid(const Record &order, const QString &message)
{
    order->inFlight = false;
    setPaid(order, message);
}

void TJPayOrderBook::walletRefused(const Record &order, const QString &message, const QJsonValue &code)
{
    order->inFlight = false;
    order->failMessage = message;
    order->failCode = code;
    setNotPaid(order);
}

void TJPayOrderBook::walletUnanswered(const Record &order, const QString &message, const QJsonValue &code)
{
    order->inFlight = false;
    if (order->isPaid())
        return;
    order->state = TJPayOrder::State::Unknown;
    order->givenUpAtMs = nowMs();
    order->failMessage = message;
    order->failCode = code;
    update(order);
    askNow(order);
}

void TJPayOrderBook::opened(const Record &order)
{
    order->inFlight = false;
    order->openedAtMs = nowMs();
    watchActivation();
    update(order);
    askNow(order);
}

void TJPayOrderBook::orderFailed(const Record &order, const QString &message, const QJsonValue &code)
{
    order->inFlight = false;
    order->openedAtMs = 0;
    if (order->state == TJPayOrder::State::Paying)
        order->state = TJPayOrder::State::Open;
    order->failMessage = message;
    order->failCode = code;
    update(order);
    tell(order, true);
}

void TJPayOrderBook::paidFree(const Record &order, const QString &message)
{
    order->inFlight = false;
    setPaid(order, message);
}

void TJPayOrderBook::returned(const Record &order, bool appSaysPaid)
{
    order->returned = true;
    if (order->isPaid())
        return;
    // A payment-app order said paid after a cancel: the server is asked whether it is.
    if (appSaysPaid && order->state != TJPayOrder::State::Paying && order->state != TJPayOrder::State::Unknown) {
        order->state = TJPayOrder::State::Paying;
        update(order);
    }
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
    if (order->state == TJPayOrder::State::Paying) {
        order->state = TJPayOrder::State::Open;
        update(order);
    }
    follow(order);
}

void TJPayOrderBook::left(const Record &order, const QString &failMessage, const QJsonValue &failCode)
{
    order->left = true;
    if (!failMessage.isEmpty()) {
        order->failMessage = failMessage;
        order->failCode = failCode;
    }
    update(order);
    // A page or the payment app may have taken the money: the server is asked before the
    // page hears anything.
    if (order->state == TJPayOrder::State::Paying && isPageOrApp(*order) && !order->inFlight) {
        askNow(order);
        return;
    }
    tell(order, false);
    follow(order);
}

// ---- who hears ----

bool TJPayOrderBook::isSignedInAs(const TJPayOrder &order) const
{
    // A top-up belongs to the account whichever sub-account plays.
    return m_heard && store().userName() == order.userName
        && (order.topUp || store().subUserName() == order.subUserName);
}

void TJPayOrderBook::loginNotified()
{
    m_heard = true;
    const QList<Record> orders = m_orders;
    for (const Record &order : orders) {
        if (!isSignedInAs(*order))
            continue;
        if (!order->active) {
            order->active = true;
            follow(order);
        }
        tell(order, true);
    }
}

void TJPayOrderBook::signedOut()
{
    m_heard = false;
}

// ---- telling ----

void TJPayOrderBook::tell(const Record &order, bool late)
{
    if (order->topUp) {
        // The player hears a top-up credited; the page hears nothing of it.
        if (!order->isPaid() || order->told == TJPayOrder::Told::Paid || !isSignedInAs(*order))
            return;
        order->told = TJPayOrder::Told::Paid;
        update(order);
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
    update(order);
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
    return isPageOrApp(order) && order.openedAtMs > 0 && !order.isPaid() && nowMs() < order.openedAtMs + WatchMs;
}

bool TJPayOrderBook::needsAsking(const TJPayOrder &order) const
{
    if (!order.active || order.isPaid() || order.inFlight)
        return false;
    if (order.state == TJPayOrder::State::Unknown)
        return true;
    if (!isPageOrApp(order) || order.openedAtMs == 0)
        return false;
    // While the player is on the page or in the payment app there is nothing to ask yet.
    if (order.state == TJPayOrder::State::Paying)
        return order.returned || (order.left && !order.topUp);
    return isWatched(order);
}

bool TJPayOrderBook::isAsking(const TJPayOrder &order) const
{
    return m_askers.contains(&order) && needsAsking(order);
}

bool TJPayOrderBook::isFinished(const TJPayOrder &order) const
{
    if (order.state == TJPayOrder::State::Paying || order.state == TJPayOrder::State::Unknown)
        return false;
    if (order.isPaid())
        return order.told == TJPayOrder::Told::Paid;
    if (isWatched(order))
        return false;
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
        return;
    }
    const qint64 askedAtMs = nowMs();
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
            return;
        }
        const qint64 pause = asker->pause;
        asker->pause = qMin(asker->pause * 2, MaxPauseMs);
        asker->pending = Dispatch::after(pause, [this, weak, generation] {
            if (const Record order = weak.lock())
                ask(order, generation);
        });
    };
    auto answered = [this, weak, askedAtMs, afterLeaving, next](bool paid) {
        if (const Record order = weak.lock()) {
            if (paid)
                heardPaid(order);
            else
                heardNotPaid(order, askedAtMs, afterLeaving);
        }
        next();
    };
    auto unanswered = [next] {
        qCInfo(lcChannel) << "the payment status got no answer";
        next();
    };
    // A wallet debit is known by its game order, a page or payment-app order by its number;
    // always for the account that made it.
    if (order->way == TJPayOrder::Way::Wallet && !order->cpExtend.isEmpty())
        TJPayAPI::getUserSuccessWithCpExtend(order->cpExtend, std::move(answered), std::move(unanswered),
                                             order->userName);
    else
        TJPayAPI::getUserSuccessWithOrderNumber(order->orderNumber, std::move(answered), std::move(unanswered),
                                                order->userName);
}

void TJPayOrderBook::heardPaid(const Record &order)
{
    setPaid(order, order->paidMessage.isEmpty()
                       ? (order->way == TJPayOrder::Way::App ? kAppPaid : kPaid)
                       : order->paidMessage);
}

// A "not paid" is clear only when nothing can still land: a debit given up a minute ago or
// more, a page or payment-app order asked after its player left (a top-up: a minute after it
// opened).
void TJPayOrderBook::heardNotPaid(const Record &order, qint64 askedAtMs, bool afterLeaving)
{
    if (order->isPaid() || order->inFlight)
        return;
    if (order->state == TJPayOrder::State::Unknown) {
        if (askedAtMs >= order->givenUpAtMs + LandingMs)
            setNotPaid(order);
        return;
    }
    if (order->state == TJPayOrder::State::Paying && isPageOrApp(*order)) {
        const bool clear = order->topUp ? askedAtMs >= order->openedAtMs + LandingMs : afterLeaving;
        if (clear)
            setNotPaid(order);
    }
}

// ---- keeping ----

void TJPayOrderBook::update(const Record &order)
{
    save();
    emit changed(order.get());
}

void TJPayOrderBook::save() const
{
    QJsonArray kept;
    for (const Record &order : m_orders) {
        if (!isFinished(*order))
            kept.append(toJson(*order));
    }
    const QString path = filePath();
    if (kept.isEmpty()) {
        if (QFile::exists(path))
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
    file.write(Json::compact(QJsonObject{{QStringLiteral("orders"), kept}}));
    if (!file.commit()) {
        qCWarning(lcChannel) << "the unfinished orders could not be written:" << file.errorString();
        return;
    }
    QFile::setPermissions(path, QFileDevice::ReadOwner | QFileDevice::WriteOwner);
}

void TJPayOrderBook::load()
{
    const QString path = filePath();
    QFile file(path);
    if (!file.exists())
        return;
    if (!file.open(QIODevice::ReadOnly)) {
        qCWarning(lcChannel) << "the unfinished orders could not be read:" << file.errorString();
        return;
    }
    const std::optional<QJsonValue> parsed = Json::parse(file.readAll());
    file.close();
    const QJsonValue orders = parsed ? parsed->toObject().value(QLatin1String("orders")) : QJsonValue();
    if (!orders.isArray()) {
        // Kept aside for a person to look at; the start goes on without it.
        const QString aside = path + QStringLiteral(".unreadable-")
            + QString::number(QDateTime::currentMSecsSinceEpoch());
        QFile::rename(path, aside);
        qCWarning(lcChannel) << "the unfinished orders' file does not parse; set aside as" << aside;
        return;
    }
    for (const QJsonValue &entry : orders.toArray()) {
        Record order = fromJson(entry.toObject());
        if (!order)
            continue;
        // A request that was on its way when the application ended may still land.
        if (order->inFlight) {
            order->inFlight = false;
            if (order->way == TJPayOrder::Way::Wallet) {
                order->state = TJPayOrder::State::Unknown;
                order->givenUpAtMs = nowMs();
            } else if (order->openedAtMs == 0) {
                order->state = TJPayOrder::State::Open;
            }
        }
        m_orders.append(order);
    }
    qCInfo(lcChannel) << m_orders.size() << "unfinished orders read";
}
