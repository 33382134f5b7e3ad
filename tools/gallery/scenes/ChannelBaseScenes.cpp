// The channel SDK's base screens: its web page (an agreement, with the back and browser
// buttons in the bar) and the sign-in notice with a long text.
#include "Gallery.h"
#include "GallerySandbox.h"

#include "TJNavigationController.h"
#include "TJNoticeVC.h"
#include "TJSuWebVC.h"
#include "TextView.h"
#include "WebView.h"
#include "Window.h"

#include <QDir>
#include <QUrl>

GALLERY_SCENE(channelBase, web_page, "SDK web page: agreement")
{
    // The page is set up completely before it is presented: name, address, then the two switches
    // for its buttons.
    auto *web = new TJSuWebVC;
    web->setName(QStringLiteral("用户协议"));
    web->setUrl(Gallery::page(QStringLiteral("agreement.html")));
    web->setIsShowSuperVc(false);
    web->setIsShowMore(true);
    // The page needs a navigation controller around it, since the bar with the buttons belongs to
    // that controller.
    Window::applicationWindow()->rootViewController()->presentViewController(new TJNavigationController(web), false);
    // This reads the title of the loaded document, not the name set above, although both are the
    // same words. If the title in agreement.html changes, this text must change with it, or the
    // condition never becomes true.
    stage.waitFor([web] { return web->webView()->title() == QStringLiteral("用户协议") && !web->webView()->isLoading(); });
}

GALLERY_SCENE(channelBase, notice, "Sign-in notice: long text")
{
    auto *notice = new TJNoticeVC;
    // Has to be set before presentViewController(), which is where the style takes effect.
    notice->setModalPresentationStyle(ViewController::ModalPresentationStyle::OverFullScreen);
    // The text is put straight into the view, with no request to a service. The adjacent literals
    // join into one string, so only the \n marks break lines.
    notice->textView()->setText(QStringLiteral(
        "亲爱的玩家：\n"
        "为了给您带来更好的游戏体验，我们将于本周四02:00至06:00对全部服务器进行停服维护。"
        "维护期间将无法登录游戏，请您提前做好安排。\n\n"
        "维护内容：\n1. 新增限时活动「星海远征」，活动期间登录即可领取丰厚奖励；\n"
        "2. 优化充值中心的支付流程，修复部分设备上支付结果显示延迟的问题；\n"
        "3. 调整未成年人防沉迷规则，每日游戏时长以国家规定为准；\n"
        "4. 修复若干已知问题，提升游戏稳定性。\n\n"
        "维护完成后，我们将通过邮件向全体玩家发放补偿奖励，敬请留意。"
        "如有疑问，请通过用户中心联系客服，我们会尽快为您处理。感谢您的理解与支持！"));
    Window::applicationWindow()->rootViewController()->presentViewController(notice, false);
}
