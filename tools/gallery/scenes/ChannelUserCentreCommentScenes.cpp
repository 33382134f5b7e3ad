// The game comments and the replies to one, over the sandbox as demo001: the strategy tab's
// second page (in its portrait canvas on a landscape screen).
#include "Gallery.h"
#include "GallerySandbox.h"

#include "Animator.h"
#include "Button.h"
#include "Label.h"
#include "DropDownMenu.h"
#include "NavigationController.h"
#include "ShareVale.h"
#include "TJSuStrategyVC.h"
#include "TJSuTabBarVC.h"
#include "TJPingTwoVC.h"
#include "TJPingVC.h"
#include "TJInputView.h"
#include "TJStickerKeyboard.h"
#include "TJStickerTextView.h"
#include "Window.h"

namespace {

TJPingVC *presentComments(GalleryStage &stage)
{
    Gallery::sandbox();
    ShareVale::sharedInstance()->setUserName(QStringLiteral("demo001"));
    auto *centre = new TJSuTabBarVC;
    Window::applicationWindow()->rootViewController()->presentViewController(centre, false);
    centre->setSelectedIndex(TJSuTabBarVC::Strategy);
    stage.settle(100);
    auto *strategy = qobject_cast<TJSuStrategyVC *>(
        static_cast<NavigationController *>(centre->selectedViewController())->topViewController());
    strategy->doBtnClick(strategy->segments().value(1));
    Animator::shared().finishAll();
    auto *page = qobject_cast<TJPingVC *>(strategy->pages().value(1));
    stage.waitFor([page] { return !page->models().isEmpty(); });
    return page;
}

// The replies under the list's first comment, their avatars in.
TJPingTwoVC *pushReplies(GalleryStage &stage, TJPingVC *page)
{
    auto *replies = new TJPingTwoVC;
    replies->setHeadModel(page->models().first());
    page->navigationController()->pushViewController(replies, false);
    Animator::shared().finishAll();
    stage.waitFor([replies] { return !replies->models().isEmpty(); });
    stage.settle(400);
    return replies;
}

} // namespace

GALLERY_SCENE(channelUserCentreComments, by_time, "Game comments by time: rewards, badges, likes, and a comment with markup shown as text")
{
    TJPingVC *page = presentComments(stage);
    page->menu()->open();
    Animator::shared().finishAll();
    page->menu()->optionButtons().first()->click();
    stage.waitFor([page] { return page->flag() == 0 && page->models().value(0) && page->models().value(0)->Id == 1023; });
    // Avatars and badges come from the sandbox after the rows.
    stage.settle(400);
}

GALLERY_SCENE(channelUserCentreComments, sort_menu, "Game comments by heat with the sort menu open")
{
    TJPingVC *page = presentComments(stage);
    stage.settle(400);
    page->menu()->open();
    Animator::shared().finishAll();
}

GALLERY_SCENE(channelUserCentreComments, replies, "Replies under the most liked comment")
{
    pushReplies(stage, presentComments(stage));
}

GALLERY_SCENE(channelUserCentreComments, replies_typing, "Replies: a reply being typed, the bar right on the keyboard")
{
    TJPingTwoVC *replies = pushReplies(stage, presentComments(stage));
    TJInputView *bar = replies->inputView();
    bar->textView()->becomeFirstResponder();
    bar->textView()->insertPlainText(QStringLiteral("说得对，同意楼主的看法"));
    bar->textViewDidChange(bar->textView());
    Animator::shared().finishAll();
    stage.settle(100);
    Animator::shared().finishAll();
}
