// The game comments and the replies to one, over the sandbox as demo001: the strategy tab's
// second page (in its portrait canvas on a landscape screen).
#include "Gallery.h"
#include "UserCentreScenes.h"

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

using UserCentreScenes::pushReplies;

GALLERY_SCENE(channelUserCentreComments, by_time, "Game comments by time: rewards, badges, likes, and a comment with markup shown as text")
{
    TJPingVC *page = UserCentreScenes::openComments(stage);
    page->menu()->open();
    Animator::shared().finishAll();
    page->menu()->optionButtons().first()->click();
    stage.waitFor([page] { return page->flag() == 0 && page->models().value(0) && page->models().value(0)->Id == 1023; });
    // Avatars and badges come from the sandbox after the rows.
    stage.settle(400);
}

GALLERY_SCENE(channelUserCentreComments, sort_menu, "Game comments by heat with the sort menu open")
{
    TJPingVC *page = UserCentreScenes::openComments(stage);
    stage.settle(400);
    page->menu()->open();
    Animator::shared().finishAll();
}

GALLERY_SCENE(channelUserCentreComments, replies, "Replies under the most liked comment")
{
    pushReplies(stage, UserCentreScenes::openComments(stage));
}

GALLERY_SCENE(channelUserCentreComments, replies_typing, "Replies: a reply being typed, the bar right on the keyboard")
{
    TJPingTwoVC *replies = pushReplies(stage, UserCentreScenes::openComments(stage));
    TJInputView *bar = replies->inputView();
    bar->textView()->becomeFirstResponder();
    bar->textView()->insertPlainText(QStringLiteral("说得对，同意楼主的看法"));
    bar->textViewDidChange(bar->textView());
    Animator::shared().finishAll();
    stage.settle(100);
    Animator::shared().finishAll();
}
