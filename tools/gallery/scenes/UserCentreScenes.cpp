#include "UserCentreScenes.h"

#include "GallerySandbox.h"
#include "Animator.h"
#include "ImageView.h"
#include "NavigationController.h"
#include "ShareVale.h"
#include "TJSuPagerVC.h"
#include "TJSuTabBarVC.h"
#include "ViewController.h"
#include "Window.h"

namespace UserCentreScenes {

TJSuUserVC *openMinePage(GalleryStage &stage, const QString &account)
{
    Gallery::sandbox();
    ShareVale::sharedInstance()->setUserName(account);
    auto *centre = new TJSuTabBarVC;
    Window::applicationWindow()->rootViewController()->presentViewController(centre, false);
    TJSuUserVC *mine = centre->userVC();
    stage.waitFor([mine] { return !mine->dic().isEmpty() && !mine->iconView()->imageURL().isEmpty(); });
    stage.settle(300);
    return mine;
}

ViewController *openTab(GalleryStage &stage, int tab)
{
    ShareVale::sharedInstance()->setUserName(QStringLiteral("demo001"));
    Gallery::sandbox();
    auto *centre = new TJSuTabBarVC;
    Window::applicationWindow()->rootViewController()->presentViewController(centre, false);
    centre->setSelectedIndex(tab);
    stage.settle(100);
    auto *navigation = qobject_cast<NavigationController *>(centre->viewControllers().value(tab));
    return navigation ? navigation->topViewController() : nullptr;
}

ViewController *showPagerPage(GalleryStage &, TJSuPagerVC *pager, int index)
{
    if (!pager)
        return nullptr;
    if (index > 0) {
        pager->doBtnClick(pager->segments().value(index));
        Animator::shared().finishAll();
    }
    return pager->pages().value(index);
}

} // namespace UserCentreScenes
