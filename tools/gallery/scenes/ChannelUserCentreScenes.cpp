// The user centre against the sandbox: the mine page of demo001 (in its portrait canvas on a
// landscape screen), its phone-binding form, and the sub-account page with a row unfolded.
#include "Gallery.h"
#include "GallerySandbox.h"

#include "Button.h"
#include "ImageView.h"
#include "Sandbox.h"
#include "ShareVale.h"
#include "TJSuBangView.h"
#include "TJSuSuNameCell.h"
#include "TJSuSubNameVC.h"
#include "TJSuTabBarVC.h"
#include "TJSuUserVC.h"
#include "NavigationController.h"
#include "TableView.h"
#include "TextField.h"
#include "Window.h"

namespace {

TJSuUserVC *openMinePage(GalleryStage &stage, const QString &account)
{
    ShareVale::sharedInstance()->setUserName(account);
    auto *centre = new TJSuTabBarVC;
    Window::applicationWindow()->rootViewController()->presentViewController(centre, false);
    TJSuUserVC *mine = centre->userVC();
    stage.waitFor([mine] { return !mine->dic().isEmpty() && !mine->iconView()->imageURL().isEmpty(); });
    stage.settle(300);
    return mine;
}

} // namespace

GALLERY_SCENE(channel, UserCentre_mine, "User centre: the mine page of demo001")
{
    openMinePage(stage, QStringLiteral("demo001"));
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
