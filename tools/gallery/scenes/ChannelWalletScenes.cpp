// The wallet pages as a player opens them from the user centre's mine page over the sandbox:
// the voucher log with its filter open, the platform-coin expense log, the coupon centre, my
// coupons and the platform-coin top-up.
#include "Gallery.h"
#include "GallerySandbox.h"

#include "Animator.h"
#include "Application.h"
#include "CashierBook.h"
#include "DropDownMenu.h"
#include "Sandbox.h"
#include "TJSuBillVC.h"
#include "TJSuCouponVC.h"
#include "TJSuMyCouponVC.h"
#include "TJSuPtbVC.h"
#include "TJSuUserVC.h"
#include "TableView.h"
#include "UserCentreScenes.h"

#include <QDateTime>

namespace {

// The seeded entries and the mine page opened by every wallet scene go by this one account, so the
// log pages list the rows that seedWalletLogs() wrote.
const QString kAccount = QStringLiteral("demo001");

// A month of demo001's wallet history, on top of whatever the sandbox already holds.
void seedWalletLogs()
{
    // Both log scenes call this, and the flag outlives a single scene, so a second call in the
    // same run adds no duplicate rows. It is set only once a sandbox has been found; a call
    // without one leaves a later call free to seed.
    static bool seeded = false;
    Sandbox *services = Gallery::sandbox();
    if (seeded || !services)
        return;
    seeded = true;
    CashierBook &book = services->cashier();
    const qint64 now = QDateTime::currentSecsSinceEpoch();
    struct Line {
        WalletEntry::Kind kind;
        bool income;
        qint64 screen;
        const char *money;
        const char *remark;
    };
    // The scenes' waits depend on this mix. The voucher filter can only shorten the list if income
    // comes from more than one screen value (here six rows of 1, one of 2, one of 3), and the
    // expense tab waits for the four platform-coin rows with income false.
    const Line lines[] = {
        {WalletEntry::Vouchers, true, 1, "50", "后台代充：周年庆补偿"},
        {WalletEntry::Vouchers, true, 1, "20", "后台代充：首充返利"},
        {WalletEntry::Vouchers, true, 1, "8", "后台代充：签到奖励"},
        {WalletEntry::Vouchers, true, 1, "100", "后台代充：公会活动奖励"},
        {WalletEntry::Vouchers, true, 1, "5", "后台代充：每日登录"},
        {WalletEntry::Vouchers, true, 1, "30", "后台代充：客服补发"},
        {WalletEntry::Vouchers, true, 2, "12", "金币兑换：1200金币"},
        {WalletEntry::Vouchers, true, 3, "60", "渠道代充"},
        {WalletEntry::Vouchers, false, 1, "30", "游戏充值：月卡"},
        {WalletEntry::Vouchers, false, 2, "10", "代理撤回"},
        {WalletEntry::PlatformCoins, false, 0, "60", "游戏充值：60元宝"},
        {WalletEntry::PlatformCoins, false, 0, "300", "游戏充值：成长基金"},
        {WalletEntry::PlatformCoins, false, 0, "980", "游戏充值：至尊礼包"},
        {WalletEntry::PlatformCoins, false, 0, "120", "游戏充值：周卡"},
        {WalletEntry::PlatformCoins, true, 0, "1000", "平台币充值：支付宝"},
    };
    // Rows start 20 days back and stand 29 hours apart, so the fifteenth falls 14 * 29 = 406 hours
    // after the first, about three days before now. Up to 17 rows stay in the past; an eighteenth
    // would be dated 13 hours ahead.
    qint64 at = now - 3600 * 24 * 20;
    for (const Line &line : lines) {
        // The amounts are plain ASCII digits, but the remarks are Chinese and have to be decoded
        // as UTF-8.
        book.addEntry(kAccount, line.kind, line.income, line.screen, QString::fromLatin1(line.money),
                      QString::fromUtf8(line.remark), at);
        at += 3600 * 29;
    }
}

// The page that the mine page's action pushes.
template <class Page>
Page *fromMinePage(GalleryStage &stage, void (TJSuUserVC::*action)())
{
    TJSuUserVC *mine = UserCentreScenes::openMinePage(stage, kAccount);
    (mine->*action)();
    // The push has to be finished before the top page is looked up. Callers check the result for
    // null before using it.
    Animator::shared().finishAll();
    return UserCentreScenes::topPage<Page>(mine);
}

} // namespace

GALLERY_SCENE(channelWallet, voucher_log, "Voucher log: income from one source, the source filter open")
{
    seedWalletLogs();
    auto *page = fromMinePage<TJSuBillVC>(stage, &TJSuUserVC::goToBillVc);
    if (!page)
        return;
    // The unfiltered count taken next must not be zero, or the later wait for a smaller, non-empty
    // list could never be met.
    stage.waitFor([page] { return !page->dataSource().isEmpty(); });
    // The page opens on every source under the first option's title; the option chosen, the
    // list holds that source's rows alone, as the menu's check says.
    const qsizetype all = page->dataSource().size();
    // Calls the page's own menu handler with option 0, without opening the menu. If 8 rows shrink
    // to 6, the wait below ends at 6 < 8; its check for rows keeps a momentarily empty list from
    // passing as the filtered one.
    page->menuDidSelectOption(page->menu(), 0);
    stage.waitFor([page, all] { return !page->dataSource().isEmpty() && page->dataSource().size() < all; });
    page->menu()->open();
    Animator::shared().finishAll();
}

GALLERY_SCENE(channelWallet, ptb_log, "Platform-coin log: expense tab")
{
    seedWalletLogs();
    auto *page = fromMinePage<TJSuBillVC>(stage, &TJSuUserVC::goToPtbVc);
    if (!page)
        return;
    page->doTypeBtnClick(page->twoBtn());
    // Four is the number of seeded expense rows; the single seeded income row cannot satisfy it,
    // and >= leaves room for entries the sandbox already held.
    stage.waitFor([page] { return page->dataSource().size() >= 4; });
    Animator::shared().finishAll();
}

GALLERY_SCENE(channelWallet, coupon_centre, "Coupon centre: the offers of the demo game")
{
    auto *page = fromMinePage<TJSuCouponVC>(stage, &TJSuUserVC::goToCouponVc);
    // A null page ends the wait at once, and testing it first keeps the lambda from dereferencing
    // it.
    stage.waitFor([page] { return !page || !page->dataSource().isEmpty(); });
}

GALLERY_SCENE(channelWallet, my_coupons, "My coupons: usable tab, opened from the coupon centre")
{
    auto *centre = fromMinePage<TJSuCouponVC>(stage, &TJSuUserVC::goToCouponVc);
    if (!centre)
        return;
    centre->goToMyCouponVC();
    // The second push must also be complete, since the coupon page is read from the top of the
    // centre's navigation stack.
    Animator::shared().finishAll();
    auto *page = qobject_cast<TJSuMyCouponVC *>(centre->navigationController()->topViewController());
    stage.waitFor([page] { return !page || !page->dataSource().isEmpty(); });
}

GALLERY_SCENE(channelWallet, ptb_topup, "Platform-coin top-up with the balance")
{
    auto *page = fromMinePage<TJSuPtbVC>(stage, &TJSuUserVC::goToPtbTopUp);
    stage.waitFor([page] { return !page || !page->ptbL()->text().isEmpty(); });
}

GALLERY_SCENE(channelWallet, ptb_topup_waiting, "Platform-coin top-up while a payment is open in the payment app")
{
    auto *page = fromMinePage<TJSuPtbVC>(stage, &TJSuUserVC::goToPtbTopUp);
    if (!page)
        return;
    stage.waitFor([page] { return !page->ptbL()->text().isEmpty(); });
    // The payment app's page opens nowhere.
    Application::sharedApplication().setURLHandler(QStringLiteral("http"), [](const RawURL &) { return true; });
    // The handler is set before paying, so an http address opened by the payment is answered with
    // true instead of leaving the gallery.
    page->doPay();
    stage.waitFor([page] { return !page->payBtn()->isEnabled() && !page->waitingL()->isHidden(); });
    // Cleared only after the waiting state has appeared, so the stub covers the whole payment
    // start and does not linger into later scenes.
    Application::sharedApplication().setURLHandler(QStringLiteral("http"), nullptr);
}
