/*
 * Opens the user centre over the gallery's sandbox and brings it to the page a scene wants. An
 * opener sets the user name before it creates the tab controller, presents it without animation
 * and then waits for content. The comments path builds on this: openComments goes through
 * openPagerTab and showPagerPage, and pushReplies takes the page it returns.
 */
#include "UserCentreScenes.h"

#include "GallerySandbox.h"
#include "Animator.h"
#include "ImageView.h"
#include "Label.h"
#include "NavigationController.h"
#include "ShareVale.h"
#include "TJPingTwoVC.h"
#include "TJPingVC.h"
#include "TJSuPagerVC.h"
#include "TJSuStrategyVC.h"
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
    // Both the user's data and the avatar's address must be there before the page counts as
    // loaded; the settling time comes on top.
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
    // A tab index out of range gives a null controller, which the cast passes on, so the caller
    // gets nullptr.
    auto *navigation = qobject_cast<NavigationController *>(centre->viewControllers().value(tab));
    return navigation ? navigation->topViewController() : nullptr;
}

ViewController *showPagerPage(GalleryStage &, TJSuPagerVC *pager, int index)
{
    if (!pager)
        return nullptr;
    // Page 0 is returned without a tap. For another index the segment is clicked and the running
    // animations are finished at once.
    if (index > 0) {
        pager->doBtnClick(pager->segments().value(index));
        Animator::shared().finishAll();
    }
    return pager->pages().value(index);
}

TJPingVC *openComments(GalleryStage &stage)
{
    auto *strategy = openPagerTab<TJSuStrategyVC>(stage, TJSuTabBarVC::Strategy);
    auto *page = qobject_cast<TJPingVC *>(showPagerPage(stage, strategy, 1));
    stage.waitFor([page] { return !page->models().isEmpty(); });
    return page;
}

TJPingTwoVC *pushReplies(GalleryStage &stage, TJPingVC *page, qint64 commentId)
{
    // The first comment is the fallback, used when no listed comment has the id, as with the
    // default of 0.
    TJPingModelRef head = page->models().value(0);
    for (const TJPingModelRef &model : page->models()) {
        if (model && model->Id == commentId)
            head = model;
    }
    auto *replies = new TJPingTwoVC;
    // The head comment is set before the push, so the page already has it when it is shown.
    replies->setHeadModel(head);
    page->navigationController()->pushViewController(replies, false);
    Animator::shared().finishAll();
    stage.waitFor([replies] { return !replies->models().isEmpty(); });
    stage.settle(400);
    return replies;
}

} // namespace UserCentreScenes
