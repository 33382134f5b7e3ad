// Opening the cashier (facade pay call to the cashier shown with its pay-way rows, against a
// sandbox offering every pay way to an account holding 200 coupons) next to opening the
// sign-in window (facade sign-in call to the window shown with its card), in turns in one
// run. Both end with the screen rendered once, as the player would first see it.
// Run: build/bench/bench_cashier [opens]
#include "Animator.h"
#include "ModalActivityIndicator.h"
#include "SandboxFixture.h"
#include "Screen.h"
#include "ShareVale.h"
#include "TJLoginVC.h"
#include "TJNewPayVC.h"
#include "TJmsSDK.h"
#include "TestSupport.h"
#include "View.h"
#include "ViewController.h"
#include "Window.h"

#include <QApplication>
#include <QElapsedTimer>
#include <QImage>
#include <QLoggingCategory>
#include <algorithm>
#include <cstdio>
#include <functional>

namespace {

constexpr int Coupons = 200;
const char *const Account = "demo001";

double median(QList<double> values)
{
    if (values.isEmpty())
        return 0;
    std::sort(values.begin(), values.end());
    return values.at(values.size() / 2);
}

// The demo data with every pay way the cashier has a row for and the account holding
// Coupons more coupons.
SandboxData seeded()
{
    QString error;
    auto data = SandboxData::load(SandboxData::defaultFolder(), &error);
    if (!data)
        qFatal("sandbox data: %s", qPrintable(error));
    SeedCashier &cashier = data->cashier;
    cashier.pay_ways = {{2, "支付宝网页支付"}, {3, "微信网页支付"}, {31, "支付宝"}, {32, "微信支付"},
                        {1, "平台币"},         {4, "代金券"},       {10, "星币"}};
    for (int i = 0; i < Coupons; ++i) {
        const qint64 cid = 10000 + i;
        cashier.coupons.append({cid, QStringLiteral("满%1减1").arg(i % 50 + 2), QString::number(i % 50 + 2),
                                QStringLiteral("1"), QStringLiteral("0")});
        cashier.owned_coupons.append({QString::fromLatin1(Account), cid});
    }
    return std::move(*data);
}

class Stage
{
public:
    Stage()
        : f(seeded())
    {
        Screen::main().setSize(QSize(1334, 750));
        Screen::main().widget()->show();
        Window::applicationWindow()->setRootViewController(new ViewController);
        Window::applicationWindow()->makeKeyAndVisible();
        ShareVale::sharedInstance()->setUserName(QString::fromLatin1(Account));
        TJLoginVC::registerWithSDK();
        TJNewPayVC::registerWithSDK();
        if (f.sandbox().cashier().owned(QString::fromLatin1(Account)).size() < Coupons)
            qFatal("the coupons were not seeded");
    }

    double openCashier()
    {
        QElapsedTimer timer;
        timer.start();
        TJmsSDK::loadToPayVCWithroleid("role-1", "6", "server-1", "钻石", "60钻石", "agg-order", {}, {});
        settleUntil([] {
            TJNewPayVC *cashier = TJNewPayVC::current();
            return cashier && cashier->view()->isVisible() && cashier->firstSelected() != TJNewPayVC::NoStyle
                   && cashier->shownStyles().size() == 7 && !ModalActivityIndicator::of(cashier->view());
        });
        render();
        const double ms = timer.nsecsElapsed() / 1e6;
        TJNewPayVC::current()->popAction();
        settleUntil([] { return !TJNewPayVC::current(); });
        return ms;
    }

    double openSignIn()
    {
        QElapsedTimer timer;
        timer.start();
        TJmsSDK::loadLoginViewResultSuccess({}, {});
        settleUntil([] {
            TJLoginVC *vc = TJLoginVC::current();
            return vc && vc->keyWindow() && vc->keyWindow()->isVisible() && vc->loginView()
                   && vc->loginView()->isVisible() && vc->loginView()->transform() == QTransform();
        });
        render();
        const double ms = timer.nsecsElapsed() / 1e6;
        QPointer<Window> window = TJLoginVC::current()->keyWindow();
        TJLoginVC::current()->goBackToPreviousWindow();
        settleUntil([&] { return !window; });
        return ms;
    }

private:
    // Lets animations finish and time move on the manual clock until done holds, waking for
    // replies from the sandbox in between.
    void settleUntil(const std::function<bool()> &done)
    {
        const bool held = TestSupport::waitFor([&] {
            Animator::shared().finishAll();
            f.time.advance(16);
            Animator::shared().finishAll();
            QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
            return done();
        }, 10000);
        if (!held)
            qFatal("the screen did not open");
    }

    void render()
    {
        QWidget *screen = Screen::main().widget();
        screen->render(&m_canvas);
    }

    SandboxFixture f;
    QImage m_canvas{1334, 750, QImage::Format_ARGB32_Premultiplied};
};

} // namespace

int main(int argc, char **argv)
{
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication app(argc, argv);
    TestSupport::prepareProcess();
    // The screens' and the sandbox's log lines would weigh on both sides.
    QLoggingCategory::setFilterRules(QStringLiteral("h5host.*=false"));
    const int opens = argc > 1 ? std::atoi(argv[1]) : 50;
    Stage stage;
    for (int i = 0; i < 5; ++i) {
        stage.openCashier();
        stage.openSignIn();
    }
    // In turns, so that a change in the machine's load falls on both sides alike.
    QList<double> cashier, signIn;
    for (int i = 0; i < opens; ++i) {
        cashier << stage.openCashier();
        signIn << stage.openSignIn();
    }
    const double c = median(cashier), s = median(signIn);
    std::printf("cashier open (every pay way, %d coupons): median %.2f ms over %d opens; sign-in window open: median "
                "%.2f ms; ratio %.2f (goal <= 1.5)\n",
                Coupons, c, opens, s, s > 0 ? c / s : 0.0);
    return 0;
}
