// The comment input bar at the bottom of a comment screen: collapsed, grown with text and
// emoji over the system keyboard, and with the emoji keyboard up on its first and last page.
#include "Gallery.h"
#include "UserCentreScenes.h"

#include "Animator.h"
#include "Label.h"
#include "TJInputView.h"
#include "TJPingTwoVC.h"
#include "TJStickerDataManager.h"
#include "TJStickerKeyboard.h"
#include "TJStickerTextView.h"
#include "ZRQueuingScrollView.h"

namespace {

// The replies under a comment of the sandbox, their own bar docked at the foot: the comment
// screen the bar is typed in, as a player sees it.
TJInputView *dock(GalleryStage &stage)
{
    TJPingTwoVC *replies = UserCentreScenes::pushReplies(stage, UserCentreScenes::openComments(stage), 1020);
    return replies->inputView();
}

void settle(GalleryStage &stage)
{
    Animator::shared().finishAll();
    stage.settle();
    Animator::shared().finishAll();
}

void type(TJInputView *bar, const QString &text, int emojiEvery)
{
    const QList<TJEmoji> &emojis = TJStickerDataManager::sharedInstance().allEmojis();
    int next = 0;
    for (const QString &word : text.split(QLatin1Char(' '))) {
        bar->textView()->insertPlainText(word);
        if (emojiEvery && ++next % emojiEvery == 0)
            bar->stickerKeyboardDidClickEmoji(nullptr, emojis.at((next / emojiEvery) % emojis.size()));
        else
            bar->textView()->insertPlainText(QStringLiteral(" "));
        bar->textViewDidChange(bar->textView());
    }
}

} // namespace

GALLERY_SCENE(channelUserCentreInput, collapsed, "Comment bar: collapsed with its placeholder")
{
    dock(stage);
}

GALLERY_SCENE(channelUserCentreInput, one_line, "Comment bar: a line of text and emoji over the keyboard")
{
    TJInputView *bar = dock(stage);
    bar->textView()->becomeFirstResponder();
    settle(stage);
    type(bar, QStringLiteral("这个游戏太好玩了 每天都在玩 推荐给大家"), 2);
    settle(stage);
}

GALLERY_SCENE(channelUserCentreInput, four_lines, "Comment bar: grown to four lines, the most it takes")
{
    TJInputView *bar = dock(stage);
    bar->textView()->becomeFirstResponder();
    settle(stage);
    // Just short of four lines at every window size: the field shows its text from the start.
    type(bar, QStringLiteral("新版本的活动很有意思 角色平衡也比以前好多了 希望以后多出一些这样的玩法 "
                             "客服回复也很及时"),
         3);
    settle(stage);
}

GALLERY_SCENE(channelUserCentreInput, emoji_first_page, "Comment bar: the emoji keyboard on its first page")
{
    TJInputView *bar = dock(stage);
    bar->toggleKeyboardDidClick();
    settle(stage);
    type(bar, QStringLiteral("好评"), 1);
    settle(stage);
}

GALLERY_SCENE(channelUserCentreInput, emoji_last_page, "Comment bar: the emoji keyboard on its last page")
{
    TJInputView *bar = dock(stage);
    bar->toggleKeyboardDidClick();
    settle(stage);
    ZRQueuingScrollView *pager = bar->stickerKeyboard()->queuingScrollView();
    for (int page = 1; page < bar->stickerKeyboard()->numberOfPages(); ++page) {
        pager->scrollToNextPageAnimated(false);
        settle(stage);
    }
}
