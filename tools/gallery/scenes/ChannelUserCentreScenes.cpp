// The user centre against the sandbox: the mine page of demo001 (in its portrait canvas on a
// landscape screen), its phone-binding form, the sub-account page with a row unfolded, the
// welfare tab on its rebate page (folded and unfolded) and on its gift packs, the strategy tab
// on its guides, and the stand-alone real-name form on its cover.
#include "Gallery.h"
#include "GallerySandbox.h"

#include "Animator.h"
#include "Button.h"
#include "Cover.h"
#include "ImageView.h"
#include "Sandbox.h"
#include "ShareVale.h"
#include "TJGiftVC.h"
#include "TJStrategyVC.h"
#include "TJSuBangView.h"
#include "TJSuPtbVC.h"
#include "TJSuRzView.h"
#include "TJSuStrategyVC.h"
#include "TJSuWelfareVC.h"
#include "TJWelfareVC.h"
#include "TJSuSuNameCell.h"
#include "TJSuSubNameVC.h"
#include "TJSuTabBarVC.h"
#include "TJSuUserVC.h"
#include "UserCentreScenes.h"
#include "NavigationController.h"
#include "PointScale.h"
#include "ScrollView.h"
#include "TableView.h"
#include "TextField.h"
#include "View.h"
#include "ViewFromXib.h"
#include "Window.h"

namespace {

using UserCentreScenes::openMinePage;

// The real-name form centred on the platform's dimming cover over the whole window, at the
// user centre's point scale: as wide as the centre's binding forms in the same window.
TJSuRzView *showRealNameForm()
{
    auto *cover = new Cover(Window::applicationWindow());
    auto *form = ViewFromXib<TJSuRzView>(cover);
    form->setIsShowCover(true);
    PointScale::scaleFixed(form, PointScale::forPortraitCanvas(Window::applicationWindow()->size()));
    form->setCenter(QRectF(cover->rect()).center());
    form->show();
    return form;
}

} // namespace

GALLERY_SCENE(channel, UserCentre_realName, "User centre: the stand-alone real-name form, empty")
{
    showRealNameForm();
    stage.settle();
}

GALLERY_SCENE(channel, UserCentre_realName_filled, "User centre: the real-name form filled in")
{
    TJSuRzView *form = showRealNameForm();
    form->nameF()->setText(QStringLiteral("张三"));
    form->codeF()->setText(QStringLiteral("11010519491231002X"));
    stage.settle();
}

GALLERY_SCENE(channel, UserCentre_realName_refused, "User centre: the real-name form refusing a malformed number")
{
    TJSuRzView *form = showRealNameForm();
    form->nameF()->setText(QStringLiteral("张三"));
    form->codeF()->setText(QStringLiteral("110105194912310021"));
    form->doCommit();
    stage.settle();
}

GALLERY_SCENE(channel, UserCentre_mine, "User centre: the mine page of demo001")
{
    openMinePage(stage, QStringLiteral("demo001"));
}

GALLERY_SCENE(channel, UserCentre_mineTopUp, "User centre: the platform-coin top-up, opened by the mine page's 充值")
{
    TJSuUserVC *mine = openMinePage(stage, QStringLiteral("demo001"));
    mine->topUpBtn()->click();
    Animator::shared().finishAll();
    auto *topUp = qobject_cast<TJSuPtbVC *>(mine->navigationController()->topViewController());
    stage.waitFor([topUp] { return topUp && !topUp->ptbL()->text().isEmpty(); });
    stage.settle();
}

GALLERY_SCENE(channel, UserCentre_bindPhone, "User centre: binding a phone (demo002 without one)")
{
    if (Sandbox *services = Gallery::sandbox()) {
        if (Account *account = services->accounts().byName(QStringLiteral("demo002")))
            account->phone.clear();
    }
    TJSuUserVC *mine = openMinePage(stage, QStringLiteral("demo002"));
    mine->showBangView();
    mine->bangView()->numF()->setText(QStringLiteral("13900000077"));
    stage.settle();
}

GALLERY_SCENE(channel, UserCentre_subAccounts, "User centre: demo001's sub-accounts, the first unfolded")
{
    TJSuUserVC *mine = openMinePage(stage, QStringLiteral("demo001"));
    mine->goToSubNameVC();
    stage.settle(600);
    auto *page = qobject_cast<TJSuSubNameVC *>(mine->navigationController()->topViewController());
    if (!page)
        return;
    stage.waitFor([page] { return page->dataSource().size() == 3; });
    page->tableView()->layoutIfNeeded();
    if (auto *cell = static_cast<TJSuSuNameCell *>(page->tableView()->cellForRowAt({0, 0})))
        cell->btn()->click();
    stage.settle();
}

namespace {

using UserCentreScenes::openPagerTab;

TJWelfareVC *openRebatePage(GalleryStage &stage)
{
    auto *welfare = openPagerTab<TJSuWelfareVC>(stage, TJSuTabBarVC::Welfare);
    auto *rebate = welfare ? qobject_cast<TJWelfareVC *>(welfare->pages().value(0)) : nullptr;
    if (rebate) {
        stage.waitFor([rebate] { return !rebate->dataSource().isEmpty(); });
        stage.settle();
    }
    return rebate;
}

} // namespace

GALLERY_SCENE(channel, UserCentre_welfareRebate, "User centre: the welfare tab's rebate page, the welfare text folded")
{
    openRebatePage(stage);
}

GALLERY_SCENE(channel, UserCentre_welfareRebateUnfolded,
              "User centre: the rebate page with the VIP table and the welfare text unfolded")
{
    // The table comes unfolded; the welfare text is unfolded by its button. The page is scrolled
    // to its end, where the welfare card shows its whole text under the table's last rows.
    if (TJWelfareVC *rebate = openRebatePage(stage)) {
        rebate->showFuliOrClose();
        stage.settle();
        ScrollView *scroll = rebate->scrollView();
        scroll->setContentOffset(scroll->maximumContentOffset());
        stage.settle();
    }
}

GALLERY_SCENE(channel, UserCentre_welfareGiftPacks, "User centre: the welfare tab on its gift-pack page")
{
    auto *welfare = openPagerTab<TJSuWelfareVC>(stage, TJSuTabBarVC::Welfare);
    if (!welfare)
        return;
    auto *gifts = qobject_cast<TJGiftVC *>(UserCentreScenes::showPagerPage(stage, welfare, 2));
    stage.waitFor([gifts] { return gifts && !gifts->dataSource().isEmpty(); });
    stage.settle();
}

GALLERY_SCENE(channel, UserCentre_strategyGuides, "User centre: the strategy tab on its guide list")
{
    auto *strategy = openPagerTab<TJSuStrategyVC>(stage, TJSuTabBarVC::Strategy);
    auto *guides = strategy ? qobject_cast<TJStrategyVC *>(strategy->pages().value(0)) : nullptr;
    if (!guides)
        return;
    stage.waitFor([guides] { return !guides->dataSource().isEmpty(); });
    // Row pictures come from the sandbox after the rows.
    stage.settle(400);
}
