#include "Dispatch.h"
#include "DurableFile.h"
#include "Json.h"
#include "ManualClock.h"
#include "ShareVale.h"
#include "SimulationSeeds.h"
#include "TJPayOrderBook.h"
#include "TestRegistry.h"
#include "TestSupport.h"

#include <QFile>
#include <QFileInfo>
#include <QJsonArray>
#include <QLoggingCategory>
#include <QRandomGenerator>
#include <QTemporaryDir>
#include <QTest>

#include <cerrno>
#include <random>

// The order book under a deterministic simulation: one seed drives the channel server's money,
// its status service, the player, the page and the world on the manual clock. The world is as
// hard as the real one within the bounds the book names: a server that charges any new number
// (also for a game order paid already), debits held on their way until just before HoldMs,
// status answers that lag up to just before StatusLagMs, come late, twice, out of order or
// about an earlier payment, a payment app the player leaves open, a disk that fills, turns
// read-only, fails or loses a rename, kills between any two writes, renderers that die between
// a result sent and the page running it, a page busy for seconds, wall-clock steps of hours and
// of a year, and two accounts with two sub-accounts.
//
// After each run, with the services answering and every maker signed in long enough, the
// server's ledger and what the pages ran are checked: no game order debited twice; every
// debited game order heard "1" by its maker's page, once unless the page ran it and went before
// saying so; no "1" without a debit; nothing heard by another sign-in or before loginNotify;
// every cashier that closed heard a result; no pay request left unless its record was on disk;
// the file keeps nothing at the end.
//
// A failing seed is printed; H5HOST_SIM_SEED=<seed> replays that run alone. H5HOST_SIM_SEEDS=<n>
// runs n seeds from H5HOST_SIM_FIRST (default: a fixed set, then a fresh range from a random
// first seed that the run prints); scripts/simulate runs many on all cores.
namespace {

using Record = TJPayOrderBook::Record;
using State = TJPayOrder::State;
using Way = TJPayOrder::Way;

struct Identity {
    QString user;
    QString sub;
    bool operator==(const Identity &other) const { return user == other.user && sub == other.sub; }
    QString text() const { return user + "/" + sub; }
};

const Identity kMakers[] = {{"demo001", "勇者一号"}, {"demo001", "勇者二号"}, {"demo002", "法师一号"}, {"demo002", "法师二号"}};
constexpr int kMakerCount = int(std::size(kMakers));
// The roles a sub-account plays in the game.
const char *const kRoles[] = {"role-1", "role-2"};
constexpr int kRoleCount = int(std::size(kRoles));

// How long the client waits for a wallet debit's answer before it gives up.
constexpr qint64 kReplyTimeOutMs = 10000;
// The world's own bounds, just inside the ones the book names.
constexpr qint64 kLongestHoldMs = TJPayOrderBook::HoldMs - 30000;
constexpr qint64 kLongestLagMs = TJPayOrderBook::StatusLagMs - 10000;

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
            askStatus(order.topUp, orderNumber, gameOrder, std::move(answered), std::move(unanswered));
        });
        book.setRevival([this](const QJsonObject &context, TJPayOrder::Success &success, TJPayOrder::Failed &faild) {
            blocksFor(context.value("cp").toString(), success, faild);
        });
        DurableFile::setFaultForTesting([this](DurableFile::Step step, const QString &path) { return disk(step, path); });
        signIn(kMakers[0]);
        loginNotify();

        const int acts = 30 + int(pick(50));
        for (int i = 0; i < acts && m_failure.isEmpty(); ++i) {
            act();
            const qint64 roll = pick(100);
            pass(roll < 10 ? pick(TJPayOrderBook::HoldMs) : roll < 30 ? pick(120000) : pick(20000));
        }
        if (m_failure.isEmpty())
            settle();
        if (m_failure.isEmpty())
            check();
        DurableFile::setFaultForTesting(nullptr);
        book.setStatusQuestion(nullptr);
        book.setRevival(nullptr);
        book.resetForTesting();
        if (m_failure.isEmpty())
            return QString();
        return QString("seed %1: %2\n  %3").arg(m_seed).arg(m_failure, m_trace.join("\n  "));
    }

private:
    // ---- the world's money ----
    struct Debit {
        QString number;
        qint64 landedAt = 0;
        // How long the status service still says "not paid" after it landed.
        qint64 lag = 0;
    };

    struct GameOrder {
        Identity maker;
        // The role it was ordered for: its result runs only while the page plays it, or before
        // the page has said which role it plays.
        QString role;
        QList<Debit> debits;
        QStringList heard;
        // The page ran a result and went before the book could keep that it did.
        bool mayHearTwice = false;
        // A cashier of it closed after a payment left for it: its maker is owed a result.
        bool owed = false;
        bool paymentLeft = false;
    };

    struct Cashier {
        Record record;
        QString cp;
        bool busy = false;
        bool onPage = false;
        quint64 id = 0;
    };

    // The payment app, open for one order number until it comes back.
    struct App {
        QString cp;
        QString number;
        Record record;
        bool topUp = false;
        qint64 openedAt = 0;
        quint64 cashier = 0;
    };

    // ---- randomness ----
    qint64 pick(qint64 below) { return below <= 0 ? 0 : qint64(m_random() % quint64(below)); }
    bool chance(double p) { return std::uniform_real_distribution<double>(0, 1)(m_random) < p; }

    qint64 now() const { return Clock::current().nowMs(); }
    void trace(const QString &line) { m_trace << QString("%1 s: %2").arg(now() / 1000.0, 0, 'f', 1).arg(line); }
    void fail(const QString &why)
    {
        if (m_failure.isEmpty()) {
            trace("FAILED: " + why);
            m_failure = why;
        }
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

    // ---- the disk ----
    // Asked before each step of a write: full, read-only and failing disks fail a step; a
    // folder not synced after a rename may lose the rename at the next kill; and now and then
    // the process is killed right after a write.
    int disk(DurableFile::Step step, const QString &path)
    {
        if (path != TJPayOrderBook::filePath())
            return 0;
        if (m_diskState == Disk::Full && (step == DurableFile::Step::Write || step == DurableFile::Step::Open))
            return ENOSPC;
        if (m_diskState == Disk::ReadOnly && step == DurableFile::Step::Open)
            return EROFS;
        if (m_diskState == Disk::Failing && chance(0.3))
            return EIO;
        if (step == DurableFile::Step::Rename) {
            QFile file(path);
            m_beforeRename = file.open(QIODevice::ReadOnly) ? std::optional<QByteArray>(file.readAll()) : std::nullopt;
        }
        if (step == DurableFile::Step::SyncFolder) {
            // The rename is done; until the folder is synced a power cut may undo it.
            if (m_diskState == Disk::Failing || chance(0.02)) {
                m_renameAtRisk = true;
                return EIO;
            }
            m_renameAtRisk = false;
            if (!m_calm && chance(0.01))
                later(0, [this] { kill("right after a write"); });
        }
        return 0;
    }

    // ---- the page ----
    void blocksFor(const QString &cp, TJPayOrder::Success &success, TJPayOrder::Failed &faild)
    {
        success = [this, cp](const QString &, const QString &) { sent(cp, true); };
        faild = [this, cp](const QString &, const QJsonValue &, const QString &) { sent(cp, false); };
    }

    // The book sent a result towards the page: it runs there once the page's main thread is
    // free, unless the page went first.
    void sent(const QString &cp, bool paid)
    {
        if (m_quitting) {
            trace(QString("%1 for %2 is not sent in the quit").arg(paid ? "1" : "2", cp));
            return;
        }
        const quint64 page = m_pageGeneration;
        const qint64 busy = chance(0.2) ? 1000 + pick(8000) : pick(300);
        // The page runs the calls it is sent in order, and reports no role while one waits: when
        // this one runs, the page plays the role it plays now (a loginNotify sent meanwhile runs
        // after it).
        const QString role = m_pageRole;
        ++m_queued[page];
        later(busy, [this, cp, paid, page, role] {
            --m_queued[page];
            if (page != m_pageGeneration) {
                trace(QString("%1 for %2 never ran: the page went").arg(paid ? "1" : "2", cp));
                return;
            }
            ran(cp, paid, role);
        });
    }

    void ran(const QString &cp, bool paid, const QString &role)
    {
        GameOrder &order = m_orders[cp];
        trace(QString("%1 runs %2 for %3").arg(m_pageHeard ? m_page.text() : "a page not signed in", paid ? "1" : "2", cp));
        if (!m_pageHeard || !(m_page == order.maker))
            fail(QString("%1's result for %2 ran in a page that is not its maker's signed-in page")
                     .arg(order.maker.text(), cp));
        if (role != order.role)
            fail(QString("%1's result for %2 ran while the page plays %3")
                     .arg(order.role, cp, role.isEmpty() ? "no role" : role));
        if (paid && order.debits.isEmpty())
            fail(QString("%1 told paid with no debit").arg(cp));
        order.heard << (paid ? "1" : "2");
        // The renderer may die right after running it, before the host hears that it ran.
        if (!m_calm && chance(0.04)) {
            trace("the renderer dies before the run is reported");
            order.mayHearTwice = true;
            rendererDies();
            return;
        }
        TJPayOrderBook::shared().pageRan(cp, paid);
    }

    Identity stored() const
    {
        return {ShareVale::sharedInstance()->userName(), ShareVale::sharedInstance()->subUserName()};
    }

    void signIn(const Identity &who)
    {
        // The session's beginning signs the book out, then the store takes the new sign-in;
        // the page reloads.
        TJPayOrderBook::shared().signedOut();
        m_pageHeard = false;
        ++m_pageGeneration;
        m_pageRole.clear();
        ShareVale::sharedInstance()->setUserName(who.user);
        ShareVale::sharedInstance()->setSubUserName(who.sub);
    }

    void loginNotify()
    {
        if (stored().user.isEmpty())
            return;
        m_page = stored();
        m_pageHeard = true;
        m_pageRole.clear();
        trace("loginNotify " + m_page.text());
        TJPayOrderBook::shared().loginNotified();
    }

    // The page reports the role the player plays (after its loginNotify).
    void chooseRole(const QString &role = QString())
    {
        // A page whose thread still has a result to run reports nothing before it.
        if (!m_pageHeard || m_queued.value(m_pageGeneration) > 0)
            return;
        m_pageRole = role.isEmpty() ? QString(kRoles[pick(kRoleCount)]) : role;
        trace("the page plays " + m_pageRole);
        TJPayOrderBook::shared().roleChosen(m_pageRole);
    }

    void rendererDies()
    {
        trace("the renderer dies; the page loads again");
        TJPayOrderBook::shared().signedOut();
        m_pageHeard = false;
        m_pageRole.clear();
        ++m_pageGeneration;
    }

    // ---- the player's acts ----
    void act()
    {
        const qint64 roll = pick(131);
        if (roll < 14)
            return openCashier();
        if (roll < 26)
            return payWallet();
        if (roll < 34)
            return payPage();
        if (roll < 40)
            return payApp();
        if (roll < 46)
            return payOnPage();
        if (roll < 51)
            return payInApp();
        if (roll < 56)
            return returnFromPage();
        if (roll < 61)
            return appComesBack();
        if (roll < 70)
            return leave();
        if (roll < 73)
            return logout();
        if (roll < 78) {
            closeCashierFor("sign-in as another");
            signIn(kMakers[pick(kMakerCount)]);
            trace("signed in as " + stored().text());
            return;
        }
        if (roll < 84)
            return loginNotify();
        if (roll < 86) {
            trace("the page reloads by itself");
            rendererDies();
            return;
        }
        if (roll < 88)
            return rendererDies();
        if (roll < 90) {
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
        if (roll < 94)
            return kill("by the world");
        if (roll < 97)
            return quit();
        if (roll < 100)
            return stepWallClock();
        if (roll < 105)
            return topUp();
        if (roll < 110) {
            const qint64 state = pick(10);
            m_diskState = state < 6 ? Disk::Fine : state < 8 ? Disk::Full : state < 9 ? Disk::ReadOnly : Disk::Failing;
            trace(QString("the disk is %1").arg(int(m_diskState)));
            return;
        }
        if (roll >= 125)
            return chooseRole();
        m_statusDown = chance(0.3);
        m_statusSlow = chance(0.3);
        m_statusTwice = chance(0.2);
        trace(QString("status service: down %1, slow %2, twice %3").arg(m_statusDown).arg(m_statusSlow).arg(m_statusTwice));
    }

    void stepWallClock()
    {
        ManualClock &clock = m_time.clock();
        const qint64 roll = pick(3);
        const qint64 size = roll == 0 ? 60000 + pick(600000) : roll == 1 ? 3600000 * (1 + pick(48)) : 86400000LL * (300 + pick(100));
        const qint64 step = (chance(0.5) ? 1 : -1) * size;
        trace(QString("the wall clock steps %1 s").arg(step / 1000));
        clock.setDateTime(clock.currentDateTime().addMSecs(step));
    }

    void openCashier()
    {
        if (m_cashier || stored().user.isEmpty())
            return;
        // A page pays for the role it plays: it reports one first.
        if (m_pageRole.isEmpty())
            chooseRole();
        if (m_pageRole.isEmpty())
            return;
        const QString role = m_pageRole;
        QString cp;
        // Sometimes the page asks again for an order of its own it has not heard paid.
        QStringList mine;
        for (auto it = m_orders.cbegin(); it != m_orders.cend(); ++it) {
            if (it->maker == stored() && it->role == role && !it->heard.contains("1"))
                mine << it.key();
        }
        if (!mine.isEmpty() && chance(0.3)) {
            cp = mine.at(int(pick(mine.size())));
        } else {
            cp = QString("g%1").arg(++m_nextOrder);
            m_orders[cp].maker = stored();
            m_orders[cp].role = role;
        }
        TJPayOrder::Success success;
        TJPayOrder::Failed faild;
        blocksFor(cp, success, faild);
        Cashier cashier;
        cashier.cp = cp;
        cashier.id = ++m_nextCashier;
        cashier.record = TJPayOrderBook::shared().recordFor(cp, role, "6", success, faild, QJsonObject{{"cp", cp}});
        m_cashier = cashier;
        trace("cashier opens for " + cp + " as " + stored().text() + " playing " + role);
    }

    // The book is asked to let a payment go; when it does, its record must be on disk.
    bool send(const Record &record, Way way, const QString &number)
    {
        const TJPayOrderBook::Sent sent = TJPayOrderBook::shared().paySent(record, way, 1, number);
        if (sent == TJPayOrderBook::Sent::NotKept)
            trace("payment " + number + " not kept: nothing leaves");
        if (sent != TJPayOrderBook::Sent::Sent)
            return false;
        if (!onDisk(number))
            fail("payment " + number + " left without its record on disk");
        m_orders[m_cashier->cp].paymentLeft = true;
        return true;
    }

    bool onDisk(const QString &number) const
    {
        QFile file(TJPayOrderBook::filePath());
        if (!file.open(QIODevice::ReadOnly))
            return false;
        const std::optional<QJsonValue> kept = Json::parse(file.readAll());
        for (const QJsonValue &entry : kept ? kept->toObject().value("orders").toArray() : QJsonArray()) {
            if (entry.toObject().value("orderNumber").toString() == number
                && entry.toObject().value("state").toString() == "placing")
                return true;
        }
        return false;
    }

    void payWallet()
    {
        if (!m_cashier || m_cashier->busy)
            return;
        const Record record = m_cashier->record;
        const bool again = record->maySendAgain();
        const QString number = again ? record->orderNumber : QString("n%1").arg(++m_nextNumber);
        if (!send(record, Way::Wallet, number))
            return;
        m_cashier->busy = true;
        const QString cp = m_cashier->cp;
        const quint64 cashier = m_cashier->id;
        trace(QString("wallet debit %1 for %2%3").arg(number, cp, again ? " (again)" : ""));
        // When the request reaches the server: most at once, some held on their way after the
        // client gave up, a few never.
        const qint64 roll = pick(100);
        const qint64 reaches = roll < 70 ? pick(4000)
            : roll < 92              ? kReplyTimeOutMs + pick(kLongestHoldMs - kReplyTimeOutMs)
                                     : -1;
        const bool replyLost = chance(0.15);
        const bool poor = chance(0.1);
        auto outcome = std::make_shared<QString>();
        if (reaches >= 0) {
            // The server's side goes on whatever becomes of this process.
            Dispatch::after(reaches, [this, cp, number, poor, outcome] {
                const bool known = std::any_of(m_orders[cp].debits.cbegin(), m_orders[cp].debits.cend(),
                                               [&number](const Debit &debit) { return debit.number == number; });
                if (known)
                    *outcome = "paid";
                else if (poor)
                    *outcome = "refused";
                else
                    *outcome = debit(cp, number) ? "paid" : "";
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
            } else {
                trace("wallet debit for " + cp + " answered paid");
                book.walletPaid(record, "支付成功");
            }
            if (m_cashier && m_cashier->id == cashier) {
                m_cashier->busy = false;
                if (record->isPaid())
                    leave();
            }
        });
    }

    // A page or payment-app order: placed, then shown if its cashier still is.
    void placeOrder(Way way)
    {
        if (!m_cashier || m_cashier->busy || m_cashier->onPage || (m_app && m_app->cashier == m_cashier->id))
            return;
        const Record record = m_cashier->record;
        const QString number = QString("n%1").arg(++m_nextNumber);
        if (!send(record, way, number))
            return;
        m_cashier->busy = true;
        const QString cp = m_cashier->cp;
        const quint64 cashier = m_cashier->id;
        const bool placed = chance(0.85);
        const bool appStarts = chance(0.9);
        trace(QString("%1 order %2 for %3").arg(way == Way::App ? "app" : "page", number, cp));
        later(pick(15000), [this, record, cp, number, cashier, placed, appStarts, way] {
            TJPayOrderBook &book = TJPayOrderBook::shared();
            const bool shown = m_cashier && m_cashier->id == cashier;
            if (!placed) {
                trace("order for " + cp + " refused");
                book.orderFailed(record, "无法通知服务器", QJsonValue("3"));
            } else if (!shown || record->isPaid()) {
                trace("order for " + cp + " placed with no cashier to show it");
                book.orderFailed(record, QString(), QJsonValue());
            } else if (way == Way::Page) {
                trace("page for " + cp + " opens");
                book.opened(record);
                m_cashier->onPage = true;
            } else if (m_app || !appStarts) {
                trace("the payment app cannot start for " + cp);
                book.opened(record);
                book.orderFailed(record, "取消支付", QJsonValue("1"));
            } else {
                trace("the payment app opens for " + cp);
                book.opened(record);
                m_app = App{cp, number, record, false, now(), cashier};
            }
            if (shown)
                m_cashier->busy = false;
        });
    }

    void payPage() { placeOrder(Way::Page); }
    void payApp() { placeOrder(Way::App); }

    void payOnPage()
    {
        if (!m_cashier || !m_cashier->onPage)
            return;
        trace("the player pays on the page for " + m_cashier->cp);
        debit(m_cashier->cp, m_cashier->record->orderNumber);
    }

    // The app closes by itself before HoldMs: nothing is paid in it after that.
    bool appOpen() const { return m_app && now() < m_app->openedAt + kLongestHoldMs; }

    void payInApp()
    {
        if (!appOpen())
            return;
        trace("the player pays in the app for " + (m_app->topUp ? m_app->number : m_app->cp));
        if (m_app->topUp)
            m_topUps.insert(m_app->number, Debit{m_app->number, now(), lag()});
        else
            debit(m_app->cp, m_app->number);
    }

    void appComesBack()
    {
        if (!m_app)
            return;
        const App app = *std::exchange(m_app, std::nullopt);
        const bool saysPaid = chance(0.5);
        trace(QString("the app comes back for %1: %2").arg(app.topUp ? app.number : app.cp, saysPaid ? "paid" : "cancel"));
        TJPayOrderBook &book = TJPayOrderBook::shared();
        if (app.topUp) {
            if (saysPaid)
                book.returned(app.record, true);
            else
                book.topUpNotPaidInApp(app.record);
            return;
        }
        book.returned(app.record, saysPaid);
    }

    void returnFromPage()
    {
        if (!m_cashier || !m_cashier->onPage)
            return;
        trace("back from the page of " + m_cashier->cp);
        m_cashier->onPage = false;
        TJPayOrderBook::shared().returned(m_cashier->record);
    }

    void topUp()
    {
        if (stored().user.isEmpty() || m_app)
            return;
        const QString number = QString("t%1").arg(++m_nextNumber);
        const Record record = TJPayOrderBook::shared().newTopUp(number, Way::App);
        m_app = App{QString(), number, record, true, now(), 0};
        trace("a top-up " + number + " opens in the app");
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
        m_orders[cashier.cp].owed = m_orders[cashier.cp].paymentLeft;
        TJPayOrderBook::shared().left(cashier.record, "取消支付", QJsonValue("1"));
    }

    void logout()
    {
        trace("logout");
        TJPayOrderBook::shared().signedOut();
        m_pageHeard = false;
        ++m_pageGeneration;
        closeCashierFor("logout");
    }

    // The process ends with nothing written but what the book wrote; the server goes on, and so
    // does the payment app. A folder not synced after a rename may bring the older file back.
    void kill(const QString &why)
    {
        trace("kill: " + why);
        if (m_renameAtRisk && chance(0.5)) {
            trace("the rename is lost: the older file comes back");
            const QString path = TJPayOrderBook::filePath();
            QFile::remove(path);
            if (m_beforeRename) {
                QFile file(path);
                if (file.open(QIODevice::WriteOnly))
                    file.write(*m_beforeRename);
            }
        }
        m_renameAtRisk = false;
        noteRunsNotKept();
        m_cashier.reset();
        newProcess();
    }

    // A result the page ran that the file still owes will be told again after the restart.
    void noteRunsNotKept()
    {
        QFile file(TJPayOrderBook::filePath());
        if (!file.open(QIODevice::ReadOnly))
            return;
        const std::optional<QJsonValue> kept = Json::parse(file.readAll());
        for (const QJsonValue &entry : kept ? kept->toObject().value("orders").toArray() : QJsonArray()) {
            const QJsonObject record = entry.toObject();
            const QString cp = record.value("cpExtend").toString();
            if (!m_orders.contains(cp) || m_orders[cp].heard.isEmpty())
                continue;
            const QString told = record.value("told").toString();
            const QString last = m_orders[cp].heard.last();
            if ((last == "1" && told != "paid") || (last == "2" && told == "nothing"))
                m_orders[cp].mayHearTwice = true;
        }
    }

    void quit()
    {
        trace("quit");
        TJPayOrderBook &book = TJPayOrderBook::shared();
        m_quitting = true;
        book.applicationWillTerminate();
        closeCashierFor("quit");
        book.flush();
        noteRunsNotKept();
        newProcess();
        m_quitting = false;
    }

    void newProcess()
    {
        ++m_process;
        m_pageHeard = false;
        ++m_pageGeneration;
        if (m_app && !m_app->topUp)
            m_app->record = nullptr;
        if (m_app && m_app->topUp)
            m_app.reset();
        TJPayOrderBook::shared().reloadForTesting();
    }

    // ---- the server ----
    qint64 lag() { return chance(0.4) ? 0 : pick(kLongestLagMs); }

    // A payment reaches the server. The server charges every number it has not seen, also for a
    // game order paid already: it is the book that must keep a second one from going out.
    bool debit(const QString &cp, const QString &number)
    {
        GameOrder &order = m_orders[cp];
        for (const Debit &debit : std::as_const(order.debits)) {
            if (debit.number == number)
                return true;
        }
        order.debits.append(Debit{number, now(), lag()});
        trace(QString("debit of %1 lands (%2, shown after %3 s)").arg(cp, number).arg(order.debits.last().lag / 1000));
        if (order.debits.size() > 1)
            fail(QString("%1 was debited twice (%2 and %3)").arg(cp, order.debits.first().number, number));
        return true;
    }

    // Asked by the game order, the status says whether any payment of it shows; by a top-up's
    // number, whether that one does. The answer is what the server knew when it was asked.
    void askStatus(bool topUp, const QString &orderNumber, const QString &gameOrder,
                   std::function<void(bool)> answered, std::function<void()> unanswered)
    {
        const qint64 delay = m_statusSlow ? 5000 + pick(60000) : pick(2000);
        const bool down = m_statusDown || chance(0.05);
        bool paid = false;
        if (topUp) {
            const auto it = m_topUps.constFind(orderNumber);
            paid = it != m_topUps.cend() && it->landedAt + it->lag <= now();
        } else {
            for (const Debit &debit : m_orders.value(gameOrder).debits)
                paid = paid || debit.landedAt + debit.lag <= now();
        }
        const bool twice = m_statusTwice && chance(0.5);
        later(delay, [down, paid, answered, unanswered] {
            if (down)
                unanswered();
            else
                answered(paid);
        });
        if (twice) {
            later(delay + pick(20000), [down, paid, answered, unanswered] {
                if (down)
                    unanswered();
                else
                    answered(paid);
            });
        }
    }

    // ---- the end of a run ----
    // The services answer, the disk is fine, the player is done, and every maker signs in long
    // enough to hear what it is owed.
    void settle()
    {
        trace("settling");
        m_statusDown = false;
        m_statusSlow = false;
        m_statusTwice = false;
        m_diskState = Disk::Fine;
        pass(kReplyTimeOutMs + 20000);
        if (m_cashier) {
            m_cashier->busy = false;
            closeCashierFor("the player leaves at last");
        }
        if (m_app && m_app->record)
            appComesBack();
        m_app.reset();
        pass(TJPayOrderBook::HoldMs + TJPayOrderBook::StatusLagMs + 120000);
        for (const Identity &maker : kMakers) {
            signIn(maker);
            loginNotify();
            for (const char *role : kRoles) {
                chooseRole(role);
                pass(TJPayOrderBook::MaxPauseMs + 20000);
            }
        }
        // From here the world is calm: renderers live long enough to say what they ran, and
        // nothing is killed, so no start reads a record again and watches it anew. A record
        // still watched stays in the file (its money may still move), whether or not its page
        // heard it; the last watch runs out before the last round.
        m_calm = true;
        pass(TJPayOrderBook::WatchMs);
        for (const Identity &maker : kMakers) {
            signIn(maker);
            loginNotify();
            for (const char *role : kRoles) {
                chooseRole(role);
                pass(TJPayOrderBook::MaxPauseMs + 20000);
            }
        }
        TJPayOrderBook::shared().flush();
    }

    void check()
    {
        for (auto it = m_orders.cbegin(); it != m_orders.cend(); ++it) {
            const GameOrder &order = *it;
            const int ones = int(order.heard.count("1"));
            if (!order.debits.isEmpty() && (ones < 1 || (ones > 1 && !order.mayHearTwice)))
                fail(QString("%1 was debited and its page ran paid %2 times (heard %3)").arg(it.key()).arg(ones).arg(order.heard.join(",")));
            if (order.owed && order.heard.isEmpty())
                fail(QString("%1's cashier closed and its maker heard nothing").arg(it.key()));
        }
        QFile file(TJPayOrderBook::filePath());
        if (!file.exists())
            return;
        if (!file.open(QIODevice::ReadOnly))
            return fail("the file cannot be read");
        const std::optional<QJsonValue> kept = Json::parse(file.readAll());
        for (const QJsonValue &entry : kept ? kept->toObject().value("orders").toArray() : QJsonArray()) {
            const QJsonObject record = entry.toObject();
            fail(QString("%1 is still kept once heard (state %2, told %3)")
                     .arg(record.value("cpExtend").toString() + record.value("orderNumber").toString(),
                          record.value("state").toString(), record.value("told").toString()));
        }
    }

    enum class Disk { Fine, Full, ReadOnly, Failing };

    // First: every timer of the run goes with it.
    TestSupport::ManualClockScope m_time;
    quint64 m_seed;
    std::mt19937_64 m_random;
    QMap<QString, GameOrder> m_orders;
    QHash<QString, Debit> m_topUps;
    std::optional<Cashier> m_cashier;
    std::optional<App> m_app;
    Identity m_page;
    bool m_pageHeard = false;
    // The role the page reported since its loginNotify; empty before.
    QString m_pageRole;
    // Results sent to each page that it has not run yet (its thread is busy).
    QHash<quint64, int> m_queued;
    quint64 m_pageGeneration = 0;
    bool m_quitting = false;
    bool m_calm = false;
    quint64 m_process = 0;
    int m_nextOrder = 0;
    int m_nextNumber = 0;
    quint64 m_nextCashier = 0;
    bool m_statusDown = false;
    bool m_statusSlow = false;
    bool m_statusTwice = false;
    Disk m_diskState = Disk::Fine;
    bool m_renameAtRisk = false;
    std::optional<QByteArray> m_beforeRename;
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

    // Every debited game order is heard "1" by its maker's page, once unless the page ran it
    // and went before saying so; nothing reaches another page or one before its loginNotify; no
    // game order is debited twice on a server that would charge it; no payment leaves unless
    // its record is on disk; the file keeps nothing once heard.
    // The seeds go in rows of a few hundred, each row well within a test function's time: a
    // fixed set (with seeds that found faults once), then a fresh range every run.
    void everySeedKeepsTheBooksInvariants_data()
    {
        SimulationSeeds::addRows("H5HOST_SIM", {117271ULL, 245307ULL, 359714ULL, 17347765261573ULL}, 1000, 250);
    }
    void everySeedKeepsTheBooksInvariants()
    {
        QFETCH(quint64, first);
        QFETCH(quint64, count);
        SimulationSeeds::run(first, count, "H5HOST_SIM", [](quint64 seed) { return Simulation(seed).run(); });
    }

private:
    std::unique_ptr<QTemporaryDir> m_folder;
    QList<std::pair<const char *, QByteArray>> m_saved;
};

H5HOST_TEST(PayOrderBookSimulationTest)
#include "tst_payorderbooksim.moc"
