#pragma once

#include "HostTestSupport.h"
#include "SandboxFixture.h"

#include <QJsonObject>
#include <QList>
#include <QString>
#include <QStringList>

struct CashierOrder;
class TJNewPayVC;
class TJWebPayVC;

// The demo page's pay road against the sandbox: the real shell, core, adapter, facade and
// cashier on the manual clock, demo001 signed in through the sign-in window, the outgoing
// http URLs caught where the payment app and the game-box page would open, and the
// application's own scheme answered by the shell.
class PayRoadStage
{
public:
    PayRoadStage();
    ~PayRoadStage();
    // A stage with demo001 signed in and its role reported; nullptr when that failed.
    static std::unique_ptr<PayRoadStage> signedIn();

    SandboxFixture &sandbox() { return *m_sandbox; }
    HostTest::DemoGame &game() { return *m_game; }
    bool ready() const;

    // Lets presentations, pushes and queued work finish: one second on the manual clock.
    void settle();

    // demo001 signs in by phone code with its first sub-account and reports its role.
    bool signInAndReportRole();
    // The page pays money through its "pay" button; the cashier once its pay ways are in.
    TJNewPayVC *openCashier(const QString &money = QStringLiteral("6"));
    // Picks the coupon of cid in the cashier's coupon picker.
    bool chooseCoupon(TJNewPayVC *cashier, const QString &cid);
    // The web payment page the cashier pushed, once its page has loaded; nullptr if none did.
    TJWebPayVC *loadedWebPage(TJNewPayVC *cashier);
    // Presses a link of the page shown in the web payment page, in the web engine.
    void pressOnPage(TJWebPayVC *page, const QString &linkId);
    // The application comes back to the front, as after the payment app or the browser.
    void becomeActive();

    // The fields of every call or page the channel server received at path, oldest first.
    QList<QJsonObject> received(const QString &path) const;
    // Its Referer headers, the same way.
    QList<QByteArray> referers(const QString &path) const;
    // The sandbox's cashier order of this number, or nullptr.
    const CashierOrder *order(const QString &number);
    // The http URLs the application opened outside.
    const QStringList &opened() const { return m_opened; }

    // The page heard exactly one "payNotify", with this status, also a while later.
    bool heardOnePayNotify(const QString &status);
    // How many "payNotify" the page heard so far for the game order cpOrder and the
    // aggregation order orderId with this status.
    int payNotifies(const QString &cpOrder, const QString &orderId, const QString &status) const;

private:
    QList<ChannelReceived> calls(const QString &path) const;

    std::unique_ptr<SandboxFixture> m_sandbox;
    std::unique_ptr<HostTest::DemoGame> m_game;
    QStringList m_opened;
};
