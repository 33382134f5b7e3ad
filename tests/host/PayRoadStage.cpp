/*
 * Plays a player's way through sign-in, cashier, coupon picker and web payment page by pressing
 * the demo page's buttons and the shell's own controls, then reads the outcome from the page's log
 * and the sandbox's records. Steps move the manual clock or finish animations, then poll until the
 * effect shows. Sign-in has to succeed before a cashier can be opened, and that cashier is what
 * the coupon and web page steps work on. A step that does not come through returns false or
 * nullptr, leaving the verdict to the calling test.
 */
#include "PayRoadStage.h"

#include "AppDelegate.h"
#include "Animator.h"
#include "Application.h"
#include "Button.h"
#include "CountDownButton.h"
#include "NavigationController.h"
#include "NotificationCenter.h"
#include "ShareVale.h"
#include "TJCouponsCell.h"
#include "TJCouponsVC.h"
#include "TJLoginVC.h"
#include "TJNewPayVC.h"
#include "TJNoticeVC.h"
#include "TJPayOrderBook.h"
#include "TJPhoneLoginView.h"
#include "TJSubView.h"
#include "TJWebPayVC.h"
#include "TableView.h"
#include "TestSupport.h"
#include "TextField.h"
#include "WebView.h"

PayRoadStage::PayRoadStage()
    : m_sandbox(std::make_unique<SandboxFixture>())
{
    // The game runs on the fixture's clock, so the fixture is already made in the initializer
    // list.
    m_game = std::make_unique<HostTest::DemoGame>(m_sandbox->time);
    Application &app = Application::sharedApplication();
    app.setDelegate(m_game->app());
    // The URL is recorded instead of opened, and true reports it as handled. The handler holds
    // this, so it must not outlive the stage.
    app.setURLHandler("http", [this](const RawURL &url) {
        m_opened << url.text();
        return true;
    });
}

PayRoadStage::~PayRoadStage()
{
    // The shared application outlives the stage: its handler and delegate are taken back while the
    // game behind them still exists.
    Application &app = Application::sharedApplication();
    app.setURLHandler("http", nullptr);
    app.setDelegate(nullptr);
    // The game goes before the sandbox whose clock it was launched on.
    m_game.reset();
    m_sandbox.reset();
}

std::unique_ptr<PayRoadStage> PayRoadStage::signedIn()
{
    auto stage = std::make_unique<PayRoadStage>();
    // Readiness comes first because a sign-in waits for the start-up notice to be closed.
    if (!stage->ready() || !stage->signInAndReportRole())
        return nullptr;
    return stage;
}

bool PayRoadStage::ready() const
{
    return m_game->ready();
}

void PayRoadStage::settle()
{
    Animator::shared().finishAll();
    // Timers that fire in this second can start new animations, hence the second finishAll.
    m_sandbox->time.advance(1000);
    Animator::shared().finishAll();
    TestSupport::drainEvents();
}

bool PayRoadStage::signInAndReportRole()
{
    TestSupport::ManualClockScope &time = m_sandbox->time;
    ShareVale *store = ShareVale::sharedInstance();
    // Still signed in with a kept password (the page was loaded again without a logout), the
    // window signs in by itself: a second sign-in by phone would race it and lose its token.
    const bool signsInItself = store->loginStyle() == 1 && !store->isNotAutoLogin() && !store->passWord().isEmpty();
    // Read before the click: on the automatic path loginStyle is 1 already, so only a changed sid
    // shows that a new sign-in went through.
    const QString lastSid = store->sid();
    m_game->click("login");
    if (!TestSupport::waitFor([] { return TJLoginVC::current(); }))
        return false;
    TJLoginVC *vc = TJLoginVC::current();
    time.advance(600);
    if (!signsInItself) {
        TJPhoneLoginView *phone = vc->phoneView();
        phone->phoneF()->setText("13800000001");
        phone->getCode();
        if (!TestSupport::waitFor([&] { return phone->codeBtn()->isCounting(); }))
            return false;
        phone->codeF()->setText("123456");
        phone->protocolBtn()->click();
        phone->loginBtnClick();
        if (!TestSupport::waitFor([] { return ShareVale::sharedInstance()->loginStyle() == 1; }))
            return false;
    } else if (!TestSupport::waitFor([&] { return store->sid() != lastSid; })) {
        return false;
    }
    time.advance(1000);
    // The sign-in notice is new to this device.
    TJNoticeVC *notice = nullptr;
    // Ends on whichever comes first, a notice or a filled sub-account list. The result is ignored
    // because a timeout leaves notice null and the next wait decides.
    TestSupport::waitFor([&] {
        for (ViewController *child : vc->childViewControllers()) {
            if ((notice = dynamic_cast<TJNoticeVC *>(child)))
                return true;
        }
        return !vc->subNameView()->dataSource().isEmpty();
    });
    if (notice)
        notice->doCloseBtnClick();
    if (!TestSupport::waitFor([&] { return !vc->subNameView()->dataSource().isEmpty(); })) {
        qWarning() << "no sub-accounts";
        return false;
    }
    const QString sub = vc->subNameView()->dataSource().first().username;
    // Signed in before, the store still names the sub-account: wait for this check-in's own.
    ShareVale::sharedInstance()->setSubUserName(QString());
    vc->subNameView()->checkLoginDataWithModel(vc->subNameView()->dataSource().first());
    if (!TestSupport::waitFor([&] { return ShareVale::sharedInstance()->subUserName() == sub; }))
        return false;
    time.advance(400);
    if (!m_game->pageHeard("loginNotify")) {
        qWarning() << "no loginNotify" << m_game->pageLog();
        return false;
    }
    time.advance(400);
    m_game->click("uploadGameRoleInfo");
    return m_game->pageHeard("uploadGameRoleInfo");
}

TJNewPayVC *PayRoadStage::openCashier(const QString &money)
{
    // The amount goes into a quoted script string as it stands, so it must hold no quote or
    // backslash.
    m_game->eval(QStringLiteral("document.getElementById('money').value = '%1'").arg(money));
    // Past the core's one-second guard of the role report.
    m_sandbox->time.advance(1000);
    m_game->click("pay");
    if (!TestSupport::waitFor([] { return TJNewPayVC::current(); }, 10000))
        return nullptr;
    TJNewPayVC *cashier = TJNewPayVC::current();
    settle();
    // The cashier can be on screen before it has a pay way; callers get it only once payStyle has
    // left NoStyle.
    if (!TestSupport::waitFor([&] { return cashier->payStyle() != TJNewPayVC::NoStyle; }))
        return nullptr;
    return cashier;
}

bool PayRoadStage::chooseCoupon(TJNewPayVC *cashier, const QString &cid)
{
    cashier->goToCoupons();
    settle();
    auto *picker = qobject_cast<TJCouponsVC *>(cashier->presentedViewController());
    if (!picker || !TestSupport::waitFor([&] { return !picker->dataSource().isEmpty(); }))
        return false;
    // Stays -1 when no coupon has this cid, which leaves cell null below; with duplicates the last
    // one wins.
    int row = -1;
    for (int i = 0; i < picker->dataSource().size(); ++i) {
        if (picker->dataSource().at(i).cid == cid)
            row = i;
    }
    picker->tableView()->layoutIfNeeded();
    auto *cell = row < 0 ? nullptr : dynamic_cast<TJCouponsCell *>(picker->tableView()->cellForRowAt({0, row}));
    if (!cell)
        return false;
    cell->btn()->click();
    settle();
    // Both must hold: the cashier took over the coupon, and the picker is gone again.
    return cashier->cid() == cid && !cashier->presentedViewController();
}

TJWebPayVC *PayRoadStage::loadedWebPage(TJNewPayVC *cashier)
{
    TJWebPayVC *page = nullptr;
    // Each poll looks up the top of the navigation stack afresh, so page is null unless a web
    // payment page is on top at that moment.
    TestSupport::waitFor([&] {
        NavigationController *nav = cashier->navigationController();
        page = nav ? qobject_cast<TJWebPayVC *>(nav->topViewController()) : nullptr;
        return page;
    });
    if (!page)
        return nullptr;
    settle();
    // An h1 in the document is the sign of a loaded page, so a page without one counts as not
    // loaded after 20 seconds.
    const bool loaded = TestSupport::waitFor(
        [&] { return HostTest::evaluate(page->webView(), "document.querySelector('h1') !== null").toBool(); }, 20000);
    return loaded ? page : nullptr;
}

void PayRoadStage::pressOnPage(TJWebPayVC *page, const QString &linkId)
{
    // The script's result is dropped: an id the page lacks shows only by the missing effect.
    HostTest::evaluate(page->webView(), QStringLiteral("document.getElementById('%1').click()").arg(linkId));
}

void PayRoadStage::becomeActive()
{
    // Only the notification is posted; no resign or background step comes before it.
    NotificationCenter::defaultCenter().post(Application::DidBecomeActiveNotification);
    settle();
}

QList<ChannelReceived> PayRoadStage::calls(const QString &path) const
{
    QList<ChannelReceived> found;
    for (const ChannelReceived &call : m_sandbox->sandbox().channelReceived()) {
        // Paths are compared whole, and the sandbox's order is kept.
        if (call.path == path)
            found << call;
    }
    return found;
}

QList<QJsonObject> PayRoadStage::received(const QString &path) const
{
    QList<QJsonObject> fields;
    for (const ChannelReceived &call : calls(path))
        fields << call.fields;
    return fields;
}

QList<QByteArray> PayRoadStage::referers(const QString &path) const
{
    QList<QByteArray> found;
    for (const ChannelReceived &call : calls(path))
        found << call.referer;
    return found;
}

const CashierOrder *PayRoadStage::order(const QString &number)
{
    return m_sandbox->sandbox().cashier().order(number);
}

bool PayRoadStage::heardOnePayNotify(const QString &status)
{
    // A "not paid" is told once the payment can no longer land: time passes, questions answered.
    for (qint64 waited = 0; waited < TJPayOrderBook::WatchMs + 120000 && !m_game->pageLog().contains("payNotify");
         waited += 15000) {
        // Answers under way are handled before the clock moves; the 15 seconds may then set off
        // further requests for the next round. The 120000 ms on top of WatchMs allow eight more
        // rounds.
        TestSupport::waitForRequestsToEnd();
        m_sandbox->time.advance(15000);
        TestSupport::drainEvents();
    }
    if (!m_game->pageHeard("payNotify"))
        return false;
    // Two more seconds give a second notification time to show up.
    m_sandbox->time.advance(2000);
    TestSupport::drainEvents();
    const QString heard = m_game->pageLog();
    // Counts over the whole log, so a stage that already heard a payNotify for an earlier order
    // fails here; payNotifies tells orders apart.
    const bool once = heard.count("payNotify") == 1;
    // Accepts the JSON with or without a space after the colon. The closing quote keeps status 1
    // from matching 10.
    const bool withStatus = heard.contains("\"status\":\"" + status + "\"")
                            || heard.contains("\"status\": \"" + status + "\"");
    if (!once || !withStatus)
        qWarning().noquote() << "the page heard:" << heard;
    return once && withStatus;
}

// Counts what the log holds now, without waiting. For g-1, 99 and 1 it looks for
// "cp_order":"g-1","order_id":"99","status":"1" as one run of text, so a key sorted between these,
// or a space after a colon, would bring the count to 0. A channel_order key does no harm, as it
// sorts before cp_order.
int PayRoadStage::payNotifies(const QString &cpOrder, const QString &orderId, const QString &status) const
{
    // The shell's JSON names its keys in order.
    const QString entry = QStringLiteral("\"cp_order\":\"%1\",\"order_id\":\"%2\",\"status\":\"%3\"").arg(cpOrder, orderId, status);
    return int(m_game->pageLog().count(entry));
}
