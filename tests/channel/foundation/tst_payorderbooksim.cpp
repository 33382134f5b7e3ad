#include "Dispatch.h"
#include "Json.h"
#include "ManualClock.h"
#include "ShareVale.h"
#include "TJPayOrderBook.h"
#include "TestRegistry.h"
#include "TestSupport.h"

#include <QFile>
#include <QFileInfo>
#include <QTemporaryDir>
#include <QJsonArray>
#include <QLoggingCategory>
#include <QTest>

#include <random>

// The order book under a deterministic simulation: one seed drives the channel server's money,
// its status service, the player and the world (kills, quits, clock steps, sign-ins as others,
// pages that reload by themselves) on the manual clock. After each run, with the services
// answering and every maker signed in long enough, what the pages heard is checked against
// what the server did. A failing seed is printed; H5HOST_SIM_SEED=<seed> replays that run
// alone and H5HOST_SIM_SEEDS=<count> runs more of them.
//
// The simulated cashier sends the book what the real cashier sends, in the same order, and
// the status service answers through the book's question seam on the same clock, so a run is
// the same run every time.
namespace {

using Record = TJPayOrderBook::Record;
using State = TJPayOrder::State;

struct Identity {
    QString user;
    QString sub;
    bool operator==(const Identity &other) const { return user == other.user && sub == other.sub; }
    QString text() const { return user + "/" + sub; }
};

const Identity kMakers[] = {{"demo001", "勇者一号"}, {"demo001", "勇者二号"}, {"demo002", "法师一号"}};

// How long the client waits for a wallet debit's answer before it gives up.
constexpr qint64 kReplyTimeOutMs = 10000;

class Simulation
{
public:
    explicit Simulation(quint64 seed)
        : m_seed(seed)
        , m_random(seed)
    {
    }

    // Runs the seed; an empty answer when every invariant held, else what broke, with a trace.
    QString run()
    {
        TJPayOrderBook &book = TJPayOrderBook::shared();
        book.resetForTesting();
        book.setStatusQuestion([this](const TJPayOrder &order, const QString &orderNumber, const QString &gameOrder,
                                      std::function<void(bool)> answered, std::function<void()> unanswered) {
            askStatus(order.cpExtend, orderNumber, gameOrder, std::move(answered), std::move(unanswered));
        });
        book.setRevival([this](const QJsonObject &context, TJPayOrder::Success &success, TJPayOrder::Failed &faild) {
            blocksFor(context.value("cp").toString(), success, faild);
        });
        signIn(kMakers[0]);
        loginNotify();

        const int acts = 30 + int(pick(40));
        for (int i = 0; i < acts && m_failure.isEmpty(); ++i) {
            act();
            pass(chance(0.15) ? pick(120000) : pick(20000));
        }
        if (m_failure.isEmpty())
            settle();
        if (m_failure.isEmpty())
            check();
        book.setStatusQuestion(nullptr);
        book.setRevival(nullptr);
        book.resetForTesting();
        if (m_failure.isEmpty())
            return QString();
        return QString("seed %1: %2\n  %3").arg(m_seed).arg(m_failure, m_trace.join("\n  "));
    }

private:
    // ---- the world's money ----
    struct GameOrder {
        Identity maker;
        // When a debit for it landed (-1: none) and whether that debit came so late that the
        // book may already have let another payment go.
        qint64 debitedAt = -1;
        QString debitedNumber;
        bool debitLate = false;
        QStringList heard;
    };

    struct Cashier {
        Record record;
        QString cp;
        bool busy = false;
        bool onPage = false;
        quint64 id = 0;
    };

    // ---- randomness ----
    qint64 pick(qint64 below) { return below <= 0 ? 0 : qint64(m_random() % quint64(below)); }
    bool chance(double p) { return std::uniform_real_distribution<double>(0, 1)(m_random) < p; }

    qint64 now() const { return Clock::current().nowMs(); }
    void trace(const QString &line) { m_trace << QString("%1 s: %2").arg(now() / 1000.0, 0, 'f', 1).arg(line); }
    void fail(const QString &why)
    {
        if (m_failure.isEmpty())
            m_failure = why;
    }

    // Lets time pass; every due question, answer and pause runs at its time, in order.
    void pass(qint64 ms) { m_time.advance(ms); }

    // A reply of this process: dropped when the process that sent it has ended.
    void later(qint64 delay, std::function<void()> block)
    {
        const quint64 process = m_process;
        Dispatch::after(delay, [this, process, block = std::move(block)] {
            if (process == m_process)
                block();
        });
    }

    // ---- the page ----
    void blocksFor(const QString &cp, TJPayOrder::Success &success, TJPayOrder::Failed &faild)
    {
        success = [this, cp](const QString &, const QString &) { heard(cp, true); };
        faild = [this, cp](const QString &, const QJsonValue &, const QString &) { heard(cp, false); };
    }

    void heard(const QString &cp, bool paid)
    {
        GameOrder &order = m_orders[cp];
        // While the application quits a call into the page never runs: the page hears nothing.
        if (m_quitting) {
            trace(QString("%1 for %2 is lost in the quit").arg(paid ? "1" : "2", cp));
            return;
        }
        trace(QString("%1 hears %2 for %3").arg(m_pageHeard ? m_page.text() : "a page not signed in", paid ? "1" : "2", cp));
        if (!m_pageHeard || !(m_page == order.maker))
            fail(QString("%1's result for %2 reached a page that is not its maker's signed-in page")
                     .arg(order.maker.text(), cp));
        if (paid && order.debitedAt < 0)
            fail(QString("%1 told paid with no debit").arg(cp));
        if (!order.heard.isEmpty() && order.heard.last() == "1")
            fail(QString("%1 told again after paid").arg(cp));
        order.heard << (paid ? "1" : "2");
    }

    Identity stored() const
    {
        return {ShareVale::sharedInstance()->userName(), ShareVale::sharedInstance()->subUserName()};
    }

    void signIn(const Identity &who)
    {
        // The session's beginning signs the book out, then the store takes the new sign-in.
        TJPayOrderBook::shared().signedOut();
        m_pageHeard = false;
        ShareVale::sharedInstance()->setUserName(who.user);
        ShareVale::sharedInstance()->setSubUserName(who.sub);
    }

    void loginNotify()
    {
        if (stored().user.isEmpty())
            return;
        m_page = stored();
        m_pageHeard = true;
        trace("loginNotify " + m_page.text());
        TJPayOrderBook::shared().loginNotified();
    }

    // ---- the player's acts ----
    void act()
    {
        const qint64 roll = pick(100);
        if (roll < 14)
            return openCashier();
        if (roll < 28)
            return payWallet();
        if (roll < 40)
            return payPage();
        if (roll < 48)
            return payOnPage();
        if (roll < 54)
            return returnFromPage();
        if (roll < 64)
            return leave();
        if (roll < 68)
            return logout();
        if (roll < 74) {
            closeCashierFor("sign-in as another");
            signIn(kMakers[pick(3)]);
            trace("signed in as " + stored().text());
            return;
        }
        if (roll < 80)
            return loginNotify();
        if (roll < 83) {
            trace("the page reloads by itself");
            TJPayOrderBook::shared().signedOut();
            m_pageHeard = false;
            return;
        }
        if (roll < 86) {
            // The picker writes the chosen sub-account before the session begins.
            const auto sibling = std::find_if(std::begin(kMakers), std::end(kMakers), [this](const Identity &maker) {
                return maker.user == stored().user && maker.sub != stored().sub;
            });
            if (sibling == std::end(kMakers))
                return;
            const Identity other = *sibling;
            trace("the store takes " + other.text() + " before its session begins");
            ShareVale::sharedInstance()->setSubUserName(other.sub);
            pass(300);
            closeCashierFor("sub-account changed");
            signIn(other);
            return;
        }
        if (roll < 90)
            return kill();
        if (roll < 93)
            return quit();
        if (roll < 96) {
            ManualClock &clock = m_time.clock();
            const qint64 step = (chance(0.5) ? 1 : -1) * (60000 + pick(600000));
            trace(QString("the wall clock steps %1 s").arg(step / 1000));
            clock.setDateTime(clock.currentDateTime().addMSecs(step));
            return;
        }
        m_statusDown = chance(0.4);
        m_statusLagMs = chance(0.5) ? pick(30000) : 0;
        m_statusSlow = chance(0.3);
        trace(QString("status service: down %1, lag %2 ms, slow %3").arg(m_statusDown).arg(m_statusLagMs).arg(m_statusSlow));
    }

    void openCashier()
    {
        if (m_cashier || stored().user.isEmpty())
            return;
        QString cp;
        // Sometimes the page asks again for an order of its own it asked for before.
        QStringList mine;
        for (auto it = m_orders.cbegin(); it != m_orders.cend(); ++it) {
            // A page asks again for an order it has not heard paid (it never pays one twice).
            if (it->maker == stored() && !it->heard.contains("1"))
                mine << it.key();
        }
        if (!mine.isEmpty() && chance(0.2)) {
            cp = mine.at(int(pick(mine.size())));
        } else {
            cp = QString("g%1").arg(++m_nextOrder);
            m_orders[cp].maker = stored();
        }
        TJPayOrder::Success success;
        TJPayOrder::Failed faild;
        blocksFor(cp, success, faild);
        Cashier cashier;
        cashier.cp = cp;
        cashier.id = ++m_nextCashier;
        cashier.record = TJPayOrderBook::shared().recordFor(cp, "role-1", "6", success, faild, QJsonObject{{"cp", cp}});
        m_cashier = cashier;
        trace("cashier opens for " + cp + " as " + stored().text());
    }

    void payWallet()
    {
        if (!m_cashier || m_cashier->busy)
            return;
        const Record record = m_cashier->record;
        const bool again = record->maySendAgain();
        const QString number = again ? record->orderNumber : QString("n%1").arg(++m_nextNumber);
        if (!TJPayOrderBook::shared().paySent(record, TJPayOrder::Way::Wallet, 2, number))
            return;
        m_cashier->busy = true;
        const QString cp = m_cashier->cp;
        const quint64 cashier = m_cashier->id;
        trace(QString("wallet debit %1 for %2%3").arg(number, cp, again ? " (again)" : ""));
        // When the request reaches the server: most at once, some through a slow proxy after the
        // client gave up, a few never.
        const qint64 roll = pick(100);
        const qint64 reaches = roll < 75 ? pick(4000) : roll < 92 ? kReplyTimeOutMs + pick(80000) : -1;
        const bool replyLost = chance(0.15);
        const bool poor = chance(0.1);
        // What the server answers, decided when the request reaches it: a number it has
        // debited is paid (a request sent again is one payment), a game order paid by another
        // number is paid already, a poor wallet is refused.
        auto outcome = std::make_shared<QString>();
        if (reaches >= 0) {
            // The server's side goes on whatever becomes of this process.
            Dispatch::after(reaches, [this, cp, number, poor, reaches, outcome] {
                GameOrder &order = m_orders[cp];
                if (order.debitedAt >= 0)
                    *outcome = order.debitedNumber == number ? "paid" : "paid already";
                else if (poor)
                    *outcome = "refused";
                else
                    *outcome = debit(cp, number, reaches - kReplyTimeOutMs) ? "paid" : "";
            });
        }
        const bool answered = reaches >= 0 && reaches < kReplyTimeOutMs && !replyLost;
        const qint64 replyAt = answered ? reaches + pick(kReplyTimeOutMs - reaches) : kReplyTimeOutMs;
        later(replyAt, [this, record, cp, cashier, answered, outcome] {
            TJPayOrderBook &book = TJPayOrderBook::shared();
            if (!answered) {
                trace("wallet debit for " + cp + " given up");
                book.walletUnanswered(record, "服务器错误", QJsonValue("501"));
            } else if (*outcome == "refused") {
                trace("wallet debit for " + cp + " refused");
                book.walletRefused(record, "余额不足", QJsonValue(2));
            } else if (*outcome == "paid") {
                trace("wallet debit for " + cp + " answered paid");
                book.walletPaid(record, "支付成功");
            } else {
                // Paid already by another payment: the cashier leaves it to the status service.
                trace("wallet debit for " + cp + " answered: paid already");
                book.walletUnanswered(record, "订单已支付", QJsonValue(3));
            }
            if (m_cashier && m_cashier->id == cashier) {
                m_cashier->busy = false;
                if (record->isPaid())
                    leave();
            }
        });
    }

    void payPage()
    {
        if (!m_cashier || m_cashier->busy || m_cashier->onPage)
            return;
        const Record record = m_cashier->record;
        const QString number = QString("n%1").arg(++m_nextNumber);
        if (!TJPayOrderBook::shared().paySent(record, TJPayOrder::Way::Page, 1, number))
            return;
        m_cashier->busy = true;
        const QString cp = m_cashier->cp;
        const quint64 cashier = m_cashier->id;
        const bool placed = chance(0.85);
        trace(QString("page order %1 for %2").arg(number, cp));
        later(pick(15000), [this, record, cp, cashier, placed] {
            TJPayOrderBook &book = TJPayOrderBook::shared();
            const bool shown = m_cashier && m_cashier->id == cashier;
            if (!placed) {
                trace("page order for " + cp + " refused");
                book.orderFailed(record, "无法通知服务器", QJsonValue("3"));
            } else if (!shown || record->isPaid()) {
                trace("page order for " + cp + " placed with no cashier to show it");
                book.orderFailed(record, QString(), QJsonValue());
            } else {
                trace("page for " + cp + " opens");
                book.opened(record);
                m_cashier->onPage = true;
            }
            if (shown)
                m_cashier->busy = false;
        });
    }

    void payOnPage()
    {
        if (!m_cashier || !m_cashier->onPage)
            return;
        trace("the player pays on the page for " + m_cashier->cp);
        debit(m_cashier->cp, m_cashier->record->orderNumber, -kReplyTimeOutMs);
    }

    void returnFromPage()
    {
        if (!m_cashier || !m_cashier->onPage)
            return;
        trace("back from the page of " + m_cashier->cp);
        m_cashier->onPage = false;
        TJPayOrderBook::shared().returned(m_cashier->record);
    }

    void leave()
    {
        if (!m_cashier || m_cashier->busy)
            return;
        closeCashierFor("the player leaves");
    }

    // The cashier goes, busy or not (a logout or another sign-in closes it at once).
    void closeCashierFor(const QString &why)
    {
        if (!m_cashier)
            return;
        const Cashier cashier = *std::exchange(m_cashier, std::nullopt);
        trace("cashier of " + cashier.cp + " closes: " + why);
        TJPayOrderBook::shared().left(cashier.record, "取消支付", QJsonValue("1"));
    }

    void logout()
    {
        trace("logout");
        TJPayOrderBook::shared().signedOut();
        m_pageHeard = false;
        closeCashierFor("logout");
    }

    // The process ends with nothing written but what the book wrote; the server goes on.
    void kill()
    {
        trace("kill");
        m_cashier.reset();
        newProcess();
    }

    void quit()
    {
        trace("quit");
        TJPayOrderBook &book = TJPayOrderBook::shared();
        m_quitting = true;
        book.applicationWillTerminate();
        closeCashierFor("quit");
        book.flush();
        newProcess();
        m_quitting = false;
    }

    void newProcess()
    {
        ++m_process;
        m_pageHeard = false;
        TJPayOrderBook::shared().reloadForTesting();
    }

    // ---- the server ----
    // A payment reaches the server: true when it is the one that pays the game order.
    // afterGiveUp: how long after the client gave the request up it landed. A debit the status
    // service shows only after the book's landing time (slow proxy, lagging status) is late: the
    // book may have let another payment go, which the server refuses.
    bool debit(const QString &cp, const QString &number, qint64 afterGiveUp)
    {
        const bool late = afterGiveUp + m_statusLagMs >= TJPayOrderBook::LandingMs;
        GameOrder &order = m_orders[cp];
        if (order.debitedAt >= 0) {
            if (order.debitedNumber == number)
                return true;
            trace("second debit of " + cp + " refused");
            // Only a debit that landed after the book's landing time may meet another payment.
            if (!order.debitLate && !late)
                fail(QString("a second payment for %1 went out while its first could still land").arg(cp));
            return false;
        }
        trace("debit of " + cp + " lands (" + number + ")");
        order.debitedAt = now();
        order.debitedNumber = number;
        order.debitLate = late;
        return true;
    }

    // Asked by the game order, the status says whether any payment of it has landed; by a
    // client's number, whether that payment has.
    void askStatus(const QString &cp, const QString &orderNumber, const QString &gameOrder,
                   std::function<void(bool)> answered, std::function<void()> unanswered)
    {
        const qint64 delay = m_statusSlow ? 5000 + pick(30000) : pick(2000);
        const bool down = m_statusDown || chance(0.05);
        // The question is asked now; the answer says what the server knew now.
        const GameOrder order = m_orders.value(cp);
        const bool paid = (gameOrder == cp || order.debitedNumber == orderNumber) && order.debitedAt >= 0
            && order.debitedAt + m_statusLagMs <= now();
        later(delay, [down, paid, answered = std::move(answered), unanswered = std::move(unanswered)] {
            if (down)
                unanswered();
            else
                answered(paid);
        });
    }

    // ---- the end of a run ----
    // The services answer, the player is done, and every maker signs in long enough to hear
    // what it is owed.
    void settle()
    {
        trace("settling");
        m_statusDown = false;
        m_statusSlow = false;
        m_statusLagMs = 0;
        pass(kReplyTimeOutMs + 20000);
        if (m_cashier) {
            m_cashier->busy = false;
            closeCashierFor("the player leaves at last");
        }
        pass(120000);
        for (const Identity &maker : kMakers) {
            signIn(maker);
            loginNotify();
            pass(TJPayOrderBook::WatchMs + 5 * 60000);
        }
        TJPayOrderBook::shared().flush();
    }

    void check()
    {
        for (auto it = m_orders.cbegin(); it != m_orders.cend(); ++it) {
            const GameOrder &order = *it;
            const int ones = int(order.heard.count("1"));
            if (order.debitedAt >= 0 && ones != 1)
                fail(QString("%1 was debited and told paid %2 times (heard %3)").arg(it.key()).arg(ones).arg(order.heard.join(",")));
        }
        QFile file(TJPayOrderBook::filePath());
        if (!file.exists())
            return;
        if (!file.open(QIODevice::ReadOnly))
            return fail("the file cannot be read");
        const std::optional<QJsonValue> kept = Json::parse(file.readAll());
        for (const QJsonValue &entry : kept ? kept->toObject().value("orders").toArray() : QJsonArray()) {
            const QJsonObject record = entry.toObject();
            fail(QString("%1 is still kept once told (state %2, told %3)")
                     .arg(record.value("cpExtend").toString(), record.value("state").toString(),
                          record.value("told").toString()));
        }
    }

    // First: every timer of the run goes with it.
    TestSupport::ManualClockScope m_time;
    quint64 m_seed;
    std::mt19937_64 m_random;
    QMap<QString, GameOrder> m_orders;
    std::optional<Cashier> m_cashier;
    Identity m_page;
    bool m_pageHeard = false;
    bool m_quitting = false;
    quint64 m_process = 0;
    int m_nextOrder = 0;
    int m_nextNumber = 0;
    quint64 m_nextCashier = 0;
    bool m_statusDown = false;
    bool m_statusSlow = false;
    qint64 m_statusLagMs = 0;
    QString m_failure;
    QStringList m_trace;
};

} // namespace

class PayOrderBookSimulationTest : public QObject
{
    Q_OBJECT
private slots:
    // Thousands of runs write the book's file and the user defaults tens of thousands of times:
    // in memory where the machine has a memory file system, since every write is synced.
    void initTestCase()
    {
        // A run's own trace says what happened; the book's lines of thousands of runs would not.
        QLoggingCategory::setFilterRules(QStringLiteral("h5host.*.info=false\nh5host.*.warning=false"));
        if (!QFileInfo(QStringLiteral("/dev/shm")).isWritable())
            return;
        m_folder = std::make_unique<QTemporaryDir>(QStringLiteral("/dev/shm/h5host-sim-XXXXXX"));
        for (const char *name : {"XDG_DATA_HOME", "XDG_CONFIG_HOME"}) {
            m_saved.append({name, qgetenv(name)});
            qputenv(name, (m_folder->path() + "/" + name).toLocal8Bit());
        }
    }
    void cleanupTestCase()
    {
        QLoggingCategory::setFilterRules(QString());
        for (const auto &[name, value] : m_saved)
            qputenv(name, value);
        m_folder.reset();
    }

    void cleanup() { TestSupport::resetProcessState(); }

    // Every debited game order is told "1" once, to its maker's signed-in page; nothing reaches
    // another page or one before its loginNotify; no payment leaves while an earlier one could
    // still land; the file keeps nothing once told.
    // The seeds go in rows of a few hundred, each row well within a test function's time.
    void everySeedKeepsTheBooksInvariants_data()
    {
        QTest::addColumn<quint64>("first");
        QTest::addColumn<quint64>("count");
        const QByteArray one = qgetenv("H5HOST_SIM_SEED");
        if (!one.isEmpty()) {
            QTest::addRow("seed %s", one.constData()) << one.toULongLong() << quint64(1);
            return;
        }
        const int asked = qEnvironmentVariableIntValue("H5HOST_SIM_SEEDS");
        const quint64 seeds = asked > 0 ? quint64(asked) : 3000;
        constexpr quint64 row = 500;
        for (quint64 first = 1; first <= seeds; first += row) {
            const quint64 count = qMin(row, seeds - first + 1);
            QTest::addRow("seeds %llu to %llu", first, first + count - 1) << first << count;
        }
    }
    void everySeedKeepsTheBooksInvariants()
    {
        QFETCH(quint64, first);
        QFETCH(quint64, count);
        int failed = 0;
        QString firstFailure;
        for (quint64 seed = first; seed < first + count; ++seed) {
            const QString failure = Simulation(seed).run();
            if (failure.isEmpty())
                continue;
            if (++failed == 1)
                firstFailure = failure;
            qWarning().noquote() << failure.section('\n', 0, 0);
        }
        if (failed > 0)
            qInfo().noquote() << firstFailure;
        QVERIFY2(failed == 0, qPrintable(QString("%1 of %2 seeds failed; replay one with H5HOST_SIM_SEED. The first (its run above): %3")
                                             .arg(failed)
                                             .arg(count)
                                             .arg(firstFailure.section('\n', 0, 0))));
    }

private:
    std::unique_ptr<QTemporaryDir> m_folder;
    QList<std::pair<const char *, QByteArray>> m_saved;
};

H5HOST_TEST(PayOrderBookSimulationTest)
#include "tst_payorderbooksim.moc"
