#include "WindowFixture.h"

#include "Button.h"
#include "Cover.h"
#include "NVMenuReplyModel.h"
#include "NVPropsContentController.h"
#include "NVPropsGiftWindow.h"
#include "NVPropsPaneCell.h"
#include "NVPropsSDK.h"
#include "NVPropsTabMenu.h"
#include "NVPropsWindows.h"
#include "NotificationCenter.h"
#include "Screen.h"
#include "ServiceRequestLayer.h"
#include "SimulationSeeds.h"
#include "TestRegistry.h"

#include <QJsonArray>
#include <QJsonDocument>
#include <QPointer>
#include <QTest>

#include <random>

// The props windows' orders under a seeded simulation: one seed drives the player, the props
// service and the world. The player buys in the gift and the super-discount windows, refreshes,
// switches tabs, resizes and turns the screen, closes and opens the windows again, logs out,
// and pays elsewhere (the pay-success notice); a pane of whichever window is open claims a
// reward (a pane drawn again, or in a window opened since, does not know of its predecessor's
// claim). The service answers menus, orders and claims at once, late and out of order, after the window gave up on
// them, with error pages, refusals, cut bodies and dropped connections. After each act the world
// waits until every request it does not hold is answered, so a seed runs alike every time.
//
// Checked as each order reaches the service: no order while another's answer is still on its
// way, and none from a pane that does not yet show the menu as it is after the last order the
// window heard go through. Checked as each claim reaches the service: no claim of a reward while
// the same claim's answer is still on its way. Checked at the end, once every reply has come: every order the
// window heard issued was handed to the core once, and nothing else was.
//
// A failing seed is printed; H5HOST_PROPS_SIM_SEED=<seed> replays that run alone.
namespace {

// The gift and the super-discount windows, open at once or one after the other.
const QString kGroups[] = {QStringLiteral("1"), QStringLiteral("3")};
const QStringList kMenus = {QStringLiteral("2"), QStringLiteral("9")};
const char *const kPaySuccessNotice = "NVPROPSPAYSUCCESSNotification";

class Simulation
{
public:
    explicit Simulation(quint64 seed)
        : m_seed(seed)
        , m_random(seed)
    {
    }

    QString run()
    {
        WindowFixture f;
        m_f = &f;
        f.service.route("/newmenu/index", [this](const FakeRequest &request) { return menuReply(request); });
        f.service.route("/neworder/index", [this](const FakeRequest &request) { return orderReply(request); });
        f.service.route("/getprop/privilege", [this](const FakeRequest &request) { return claimReply(request); });
        NVPropsWindows::shared().showWindow(kGroups[0], windowRole(), menuItems(kMenus), 0, nullptr);

        settle();
        const int acts = 20 + pick(40);
        for (int i = 0; i < acts && m_broken.isEmpty(); ++i) {
            act();
            settle();
        }
        // The world calms down: every reply comes, at once from now on.
        m_calm = true;
        for (int round = 0; round < 50 && m_broken.isEmpty(); ++round) {
            releaseAll();
            if (!TestSupport::waitForRequestsToEnd(15000))
                fail("requests still running after the world calmed down");
            TestSupport::drainEvents();
            if (f.service.heldCount() == 0)
                break;
        }
        if (m_broken.isEmpty())
            checkHandOvers();
        for (NVPropsGiftWindow *window : NVPropsGiftWindow::openWindows())
            delete window;
        TestSupport::waitForRequestsToEnd(15000);
        TestSupport::drainEvents();
        m_f = nullptr;
        if (m_broken.isEmpty())
            return {};
        return QString("seed %1: %2\n  %3").arg(m_seed).arg(m_broken, m_trace.join("\n  "));
    }

private:
    enum class Held { Menu, Order, Claim };
    struct HeldReply {
        Held kind;
        QString orderId;  // an order's, when its reply is a complete success; a claim's reward
        qint64 receivedAt; // on the clock
    };

    int pick(int n) { return int(std::uniform_int_distribution<int>(0, n - 1)(m_random)); }
    bool chance(int percent) { return pick(100) < percent; }
    void trace(const QString &what) { m_trace << what; }
    void fail(const QString &what)
    {
        if (m_broken.isEmpty())
            m_broken = what;
    }

    // The window gave up on the request: its time-out starts as the request leaves, which is
    // when the service has it (settle() lets no time pass in between).
    bool givenUp(const HeldReply &held) const
    {
        return m_f->time.clock().nowMs() - held.receivedAt >= ServiceRequestLayer::TimeoutMs;
    }
    int awaited() const
    {
        return int(std::count_if(m_held.begin(), m_held.end(), [this](const HeldReply &held) { return !givenUp(held); }));
    }
    // At most five held at once: the network sends six requests to a host at a time, and one
    // more held would keep the next one waiting where the service does not see it.
    bool mayHold() const { return awaited() < 5; }
    // Every request the service has not held is answered and its answer handled.
    void settle()
    {
        // Handling an answer may ask again (a reload, a selection made on the next turn).
        for (int round = 0; round < 20; ++round) {
            if (!TestSupport::waitFor([this] { return TestSupport::runningRequests() == awaited(); }, 15000)) {
                fail(QString("%1 requests running where %2 are held").arg(TestSupport::runningRequests()).arg(awaited()));
                return;
            }
            TestSupport::drainEvents();
            if (TestSupport::runningRequests() == awaited())
                return;
        }
    }

    static NVPropsGiftWindow *window(const QString &group)
    {
        const QList<NVPropsGiftWindow *> open = NVPropsGiftWindow::openWindows(group);
        return open.isEmpty() ? nullptr : open.last();
    }

    // The number of orders the window heard go through when the service made this reply.
    FakeReply menuReply(const FakeRequest &request)
    {
        QJsonObject data = menuData(request.queryValue("menu_id"), 0, 2);
        data["rule_3"] = QString::number(int(m_issued.size()));
        FakeReply reply = FakeReply::json(QJsonDocument(QJsonObject{{"code", "200"}, {"msg", "ok"}, {"data", data}}));
        if (m_calm)
            return reply;
        const int roll = pick(10);
        if (roll == 0) {
            trace("menu: error page");
            return FakeReply::text("<html>502 Bad Gateway</html>", 502, "text/html");
        }
        if (roll <= 4 && mayHold()) {
            trace("menu: held");
            m_held.push_back({Held::Menu, {}, m_f->time.clock().nowMs()});
            return FakeReply::held(reply);
        }
        return reply;
    }

    FakeReply orderReply(const FakeRequest &request)
    {
        const QString good = request.formValue("good_id");
        // One order at a time: a second while the window still waits for the first's answer
        // could go through too.
        if (std::any_of(m_held.begin(), m_held.end(),
                        [this](const HeldReply &held) { return held.kind == Held::Order && !givenUp(held); }))
            fail("order for " + good + " sent while another order's answer was on its way");
        // The pane the order comes from shows the menu as it is after the orders heard so far.
        // (settle() has the order reach the service within the act that sent it.)
        if (NVPropsGiftWindow *shown = window(m_buyingGroup); shown && shown->shownRecord()) {
            const int seen = shown->shownRecord()->rule_3.toInt();
            if (seen < int(m_issued.size()))
                fail(QString("order for %1 sent from a pane bound before the last order went through (%2 of %3 seen)")
                         .arg(good)
                         .arg(seen)
                         .arg(int(m_issued.size())));
        }
        const QString orderId = QString("PO-%1-%2").arg(m_seed).arg(++m_orders);
        const QByteArray body = QJsonDocument(QJsonObject{{"code", "200"},
                                                          {"msg", "ok"},
                                                          {"data", QJsonObject{{"order_id", orderId}, {"remark", "RM"}}}})
                                    .toJson(QJsonDocument::Compact);
        const FakeReply success = FakeReply::json(QJsonDocument::fromJson(body));
        if (m_calm) {
            heard(orderId);
            return success;
        }
        switch (pick(10)) {
        case 0:
            trace("order " + good + ": error page");
            return FakeReply::text("<html>500 Internal Server Error</html>", 500, "text/html");
        case 1:
            trace("order " + good + ": refused");
            return FakeReply::json(QJsonDocument(QJsonObject{{"code", "400"}, {"msg", "礼包已售罄"}}));
        case 2:
            // Issued, but the answer is cut: the window hears a failure and hands nothing over.
            trace("order " + good + ": cut, " + orderId);
            return FakeReply::cut(body, body.size() / 2);
        case 3:
            trace("order " + good + ": dropped");
            return FakeReply::dropped();
        case 4:
        case 5:
        case 6:
            if (mayHold()) {
                trace("order " + good + ": held, " + orderId);
                m_held.push_back({Held::Order, orderId, m_f->time.clock().nowMs()});
                return FakeReply::held(success);
            }
            [[fallthrough]];
        default:
            trace("order " + good + ": issued, " + orderId);
            heard(orderId);
            return success;
        }
    }

    FakeReply claimReply(const FakeRequest &request)
    {
        const QString good = request.formValue("good_id");
        // The same reward claimed again while the first claim may still go through.
        if (std::any_of(m_held.begin(), m_held.end(), [this, good](const HeldReply &held) {
                return held.kind == Held::Claim && held.orderId == good && !givenUp(held);
            }))
            fail("claim of " + good + " sent while the same claim's answer was on its way");
        const FakeReply granted = FakeReply::json(QJsonDocument(
            QJsonObject{{"code", "200"}, {"msg", "领取成功"}, {"data", QJsonObject{{"list", QJsonArray()}}}}));
        if (m_calm)
            return granted;
        switch (pick(6)) {
        case 0:
            trace("claim " + good + ": error page");
            return FakeReply::text("<html>502 Bad Gateway</html>", 502, "text/html");
        case 1:
            trace("claim " + good + ": dropped");
            return FakeReply::dropped();
        case 2:
        case 3:
            if (mayHold()) {
                trace("claim " + good + ": held");
                m_held.push_back({Held::Claim, good, m_f->time.clock().nowMs()});
                return FakeReply::held(granted);
            }
            [[fallthrough]];
        default:
            trace("claim " + good + ": granted");
            return granted;
        }
    }

    void heard(const QString &orderId) { m_issued << orderId; }

    void release(int index)
    {
        const HeldReply held = m_held.at(size_t(index));
        const bool late = givenUp(held);
        m_held.erase(m_held.begin() + index);
        m_f->service.releaseHeldAt(index);
        // An order answered after the window gave up on it is never handed over: the player
        // was told it failed.
        if (!late && held.kind == Held::Order)
            heard(held.orderId);
        trace(QString("release %1 of %2 (%3)%4")
                  .arg(index)
                  .arg(m_held.size() + 1)
                  .arg(held.kind == Held::Order   ? "order " + held.orderId
                       : held.kind == Held::Claim ? "claim " + held.orderId
                                                  : QString("menu"))
                  .arg(late ? ", after the window gave up" : ""));
    }

    void releaseAll()
    {
        while (!m_held.empty())
            release(0);
    }

    void act()
    {
        const QString group = kGroups[pick(2)];
        NVPropsGiftWindow *shown = window(group);
        switch (pick(13)) {
        case 0:
        case 1:
        case 2:
            if (shown && shown->content()->currentCell() && shown->content()->currentCell()->eventHandlerBlock()) {
                const QString good = QString("G%1").arg(pick(3));
                trace("buy " + good + " in " + group + (shown->isOrdering() ? " (ordering)" : ""));
                m_buyingGroup = group;
                shown->content()->currentCell()->eventHandlerBlock()(0, buy(good));
            }
            break;
        case 3:
            if (shown) {
                trace("refresh " + group);
                shown->refreshData();
            }
            break;
        case 4:
            trace("paid elsewhere");
            NotificationCenter::defaultCenter().post(QString::fromLatin1(kPaySuccessNotice));
            break;
        case 5:
            if (shown && shown->content()->currentCell() && shown->content()->currentCell()->eventHandlerBlock()) {
                trace("pane asks for a reload in " + group);
                shown->content()->currentCell()->eventHandlerBlock()(1, QVariant());
            }
            break;
        case 6:
            if (shown) {
                const int tab = pick(int(kMenus.size()));
                trace(QString("tab %1 in %2").arg(tab).arg(group));
                shown->menu()->bindMeniWithArray(shown->menuGiftsInfo(), tab);
            }
            break;
        case 7: {
            const qint64 ms = chance(20) ? ServiceRequestLayer::TimeoutMs : pick(1500);
            trace(QString("time +%1 ms").arg(ms));
            m_f->time.advance(ms);
            break;
        }
        case 8: {
            static const QSize sizes[] = {{1024, 576}, {1334, 750}, {1920, 1080}};
            QSize size = sizes[pick(3)];
            if (chance(30))
                size.transpose();
            trace(QString("screen %1x%2").arg(size.width()).arg(size.height()));
            Screen::main().setSize(size);
            m_f->time.advance(Cover::ResizeSettleMs);
            break;
        }
        case 9:
            if (shown && chance(40)) {
                trace("close " + group);
                shown->closeButton()->click();
            } else if (!shown) {
                trace("open " + group);
                NVPropsWindows::shared().showWindow(group, windowRole(), menuItems(kMenus), pick(2), nullptr);
            } else if (chance(10)) {
                trace("logout");
                NVPropsSDK::sharedInstance()->props_logout();
            }
            break;
        case 10:
            if (shown) {
                const QString good = QString("T%1").arg(pick(2));
                trace("claim " + good + " in " + group);
                shown->viewModel()->getpropWithMenuID(kMenus.first(), good, good, windowRole(), "/getprop/privilege",
                                                      nullptr, nullptr);
            }
            break;
        default:
            if (!m_held.empty())
                release(chance(50) ? int(m_held.size()) - 1 : pick(int(m_held.size())));
            break;
        }
    }

    void checkHandOvers()
    {
        QStringList handed;
        for (const QString &order : m_f->core.orders)
            handed << QJsonDocument::fromJson(order.toUtf8()).object().value("game_order_sn").toString();
        for (const QString &orderId : std::as_const(m_issued)) {
            const qsizetype times = handed.count(orderId);
            if (times != 1)
                fail(QString("order %1 heard issued was handed to the core %2 times").arg(orderId).arg(times));
        }
        for (const QString &orderId : std::as_const(handed)) {
            if (!m_issued.contains(orderId))
                fail("order " + orderId + " handed to the core without its answer heard");
        }
    }

    quint64 m_seed;
    std::mt19937_64 m_random;
    WindowFixture *m_f = nullptr;
    std::vector<HeldReply> m_held; // as the service holds them, oldest first
    QStringList m_issued;          // order ids whose complete answer was sent
    int m_orders = 0;
    bool m_calm = false;
    QString m_buyingGroup;
    QString m_broken;
    QStringList m_trace;
};

} // namespace

class PropsOrderSimulationTest : public QObject
{
    Q_OBJECT
private slots:
    void everySeedKeepsTheOrdersInvariants_data()
    {
        SimulationSeeds::addRows("H5HOST_PROPS_SIM", {}, 15, 15);
    }
    void everySeedKeepsTheOrdersInvariants()
    {
        QFETCH(quint64, first);
        QFETCH(quint64, count);
        SimulationSeeds::run(first, count, "H5HOST_PROPS_SIM", [](quint64 seed) { return Simulation(seed).run(); });
    }
};

H5HOST_TEST(PropsOrderSimulationTest)
#include "tst_propsordersim.moc"
