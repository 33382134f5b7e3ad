// The cashier for a 6-yuan order with the sandbox's pay ways (all seven, 9折), a coupon
// chosen, a payment on its way, a wallet payment being checked, a payment app that cannot start, the payment notice, the web
// payment page and the coupon picker.
#include "Gallery.h"
#include "GallerySandbox.h"

#include "Animator.h"
#include "Application.h"
#include "Label.h"
#include "NavigationController.h"
#include "Settings.h"
#include "ShareVale.h"
#include "TJCouponsModel.h"
#include "TJCouponsVC.h"
#include "TJNewPayVC.h"
#include "TJPayNoticeView.h"
#include "TJWebPayVC.h"
#include "WebView.h"

#include <QHostAddress>
#include <QTcpServer>
#include <QTcpSocket>

namespace {

// Returns null when no cashier could be loaded, and a scene that goes on to use the cashier must
// check for that. Otherwise the cashier comes back with a pay way selected and its opening
// animations finished.
TJNewPayVC *openCashier(GalleryStage &stage)
{
    // Called for its effect alone: the sandbox has to be there before the cashier asks for its pay
    // ways.
    Gallery::sandbox();
    // Set before loading, so that the cashier opens for demo001, whose coupons the picker scene
    // lists.
    ShareVale::sharedInstance()->setUserName(QStringLiteral("demo001"));
    TJNewPayVC *cashier = TJNewPayVC::loadToPayVCWithroleid(
        QStringLiteral("role-1"), QStringLiteral("server-1"), QStringLiteral("6"), QStringLiteral("gallery-order"),
        QStringLiteral("60钻石"), QStringLiteral("钻石礼包"), {}, {});
    if (!cashier)
        return nullptr;
    // A style other than NoStyle shows that the cashier has made its own first choice. The scenes
    // select their pay way after this, so that choice cannot replace theirs.
    stage.waitFor([cashier] { return cashier->payStyle() != TJNewPayVC::NoStyle; });
    Animator::shared().finishAll();
    return cashier;
}

} // namespace

GALLERY_SCENE(channelCashier, every_way, "Cashier: every pay way of the sandbox, 9折")
{
    openCashier(stage);
}

GALLERY_SCENE(channelCashier, coupon_chosen, "Cashier: a coupon of 2 yuan chosen, platform coins selected")
{
    TJNewPayVC *cashier = openCashier(stage);
    if (!cashier)
        return;
    // The coupon is built here and not picked from the list. Its coupon_money is the 2 yuan of the
    // title, and its pay_money of 5 lies below the order's 6.
    cashier->couponChosen(TJCouponsModel::initWithDictionary(
        QJsonObject{{"cid", 2}, {"pay_money", "5"}, {"coupon_money", "2"}, {"av", "1"}, {"gid", 0}}));
    cashier->doPtbPay();
}

GALLERY_SCENE(channelCashier, paying, "Cashier: a platform-coin payment on its way, back greyed out")
{
    TJNewPayVC *cashier = openCashier(stage);
    if (!cashier)
        return;
    // Selects the way to pay, which doPay() then uses, so it has to come first.
    cashier->doPtbPay();
    // A server that takes the payment and never answers, for this one request.
    auto *silent = new QTcpServer(cashier->view());
    // With no port given the system picks a free one, so serverPort() is known only after this
    // call. Nothing handles newConnection, so a client can connect but gets no reply. The
    // cashier's view owns the server and keeps it open while the payment hangs.
    silent->listen(QHostAddress::LocalHost);
    const QString base = Settings::value(QStringLiteral("services"), QStringLiteral("channel_base"));
    Settings::setOverride(QStringLiteral("services"), QStringLiteral("channel_base"),
                          QStringLiteral("http://127.0.0.1:%1/sdkapicoupon2/").arg(silent->serverPort()));
    cashier->doPay();
    // Put back as soon as doPay() returns, so the payment must have taken its address during that
    // call. Later requests use the former base again.
    Settings::setOverride(QStringLiteral("services"), QStringLiteral("channel_base"), base);
}

GALLERY_SCENE(channelCashier, wallet_checking, "Cashier: a star-coin payment answered with an error page, being checked")
{
    TJNewPayVC *cashier = openCashier(stage);
    if (!cashier)
        return;
    cashier->doStarsPay();
    // A gateway that answers this one payment with its error page.
    auto *gateway = new QTcpServer(cashier->view());
    gateway->listen(QHostAddress::LocalHost);
    QObject::connect(gateway, &QTcpServer::newConnection, gateway, [gateway] {
        // One newConnection signal can stand for several waiting connections, so the loop takes
        // them until none is left.
        while (QTcpSocket *socket = gateway->nextPendingConnection()) {
            QObject::connect(socket, &QTcpSocket::readyRead, socket, [socket] {
                // The request is read and dropped: the answer is the same whatever was sent.
                socket->readAll();
                const QByteArray page = "<html><body><h1>502 Bad Gateway</h1></body></html>";
                socket->write("HTTP/1.1 502 Bad Gateway\r\nContent-Type: text/html\r\nConnection: close\r\nContent-Length: "
                              + QByteArray::number(page.size()) + "\r\n\r\n" + page);
                // Closes only after the written bytes have gone out, so the client still gets the
                // whole page.
                socket->disconnectFromHost();
            });
        }
    });
    const QString base = Settings::value(QStringLiteral("services"), QStringLiteral("channel_base"));
    Settings::setOverride(QStringLiteral("services"), QStringLiteral("channel_base"),
                          QStringLiteral("http://127.0.0.1:%1/sdkapicoupon2/").arg(gateway->serverPort()));
    cashier->doPay();
    // Restored before the wait, so only the payment meets the gateway and requests made while it
    // is being checked go to the former base.
    Settings::setOverride(QStringLiteral("services"), QStringLiteral("channel_base"), base);
    // An error page does not tell whether the money was taken, so the order becomes Unknown and
    // not failed.
    stage.waitFor([cashier] { return cashier->record().state == TJPayOrder::State::Unknown; });
}

GALLERY_SCENE(channelCashier, app_not_started, "Cashier: the payment app's page cannot be opened")
{
    // Refuses every http address, which stands for a payment app that does not start.
    Application::sharedApplication().setURLHandler(QStringLiteral("http"), [](const RawURL &) { return false; });
    TJNewPayVC *cashier = openCashier(stage);
    if (!cashier)
        return;
    cashier->doGFAlipay();
    cashier->doPay();
    // The button being enabled again marks the end of the attempt. The handler must stay in place
    // until then, as the address may be opened after doPay() has returned.
    stage.waitFor([cashier] { return cashier->payBtn()->isEnabled(); });
    // The application object is shared, so the handler is removed or it would refuse addresses in
    // later scenes too.
    Application::sharedApplication().setURLHandler(QStringLiteral("http"), nullptr);
}

GALLERY_SCENE(channelCashier, payment_notice, "Cashier: the payment notice while the status poll runs")
{
    TJNewPayVC *cashier = openCashier(stage);
    if (!cashier)
        return;
    // Calls the return from the payment app directly, so no app and no real payment are needed.
    cashier->paymentAppFinished(QStringLiteral("充值成功"), false);
}

GALLERY_SCENE(channelCashier, web_page, "Cashier: the sandbox's web payment page")
{
    TJNewPayVC *cashier = openCashier(stage);
    if (!cashier)
        return;
    cashier->doAlipay();
    cashier->doPay();
    // Looks at the stack afresh on each call, because the page is pushed only later. While the
    // cashier itself is on top, the cast gives null.
    auto top = [cashier] { return qobject_cast<TJWebPayVC *>(cashier->navigationController()->topViewController()); };
    stage.waitFor([&] { return top() != nullptr; });
    Animator::shared().finishAll();
    // Asked again and checked, since the wait above can end without a page.
    if (TJWebPayVC *page = top())
        stage.waitFor([page] { return !page->webView()->isLoading() && !page->webView()->title().isEmpty(); }, 20000);
}

GALLERY_SCENE(channelCashier, web_page_failed, "Cashier: a web payment page that cannot be shown")
{
    TJNewPayVC *cashier = openCashier(stage);
    if (!cashier)
        return;
    // Pushed directly, without a payment: a file address takes the place of the payment page and
    // brings up the failure label.
    TJWebPayVC *page = TJWebPayVC::pushOnto(cashier->navigationController(), QStringLiteral("file:///etc/hostname"),
                                            QStringLiteral("支付宝支付"), false, {});
    Animator::shared().finishAll();
    // The label may not exist until the failure, so it is tested before its visibility.
    if (page)
        stage.waitFor([page] { return page->failureLabel() && page->failureLabel()->isVisible(); });
}

GALLERY_SCENE(channelCashier, coupon_picker, "Cashier: the coupon picker with demo001's coupons")
{
    TJNewPayVC *cashier = openCashier(stage);
    if (!cashier)
        return;
    cashier->goToCoupons();
    // The picker is presented over the navigation controller, not pushed, so topViewController()
    // would not find it.
    auto *picker = qobject_cast<TJCouponsVC *>(cashier->navigationController()->presentedViewController());
    if (!picker)
        return;
    Animator::shared().finishAll();
    stage.waitFor([picker] { return !picker->dataSource().isEmpty(); });
}
