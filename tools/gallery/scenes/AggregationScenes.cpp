// The aggregation core's pop-ups: the start-up notice in its three kinds, the age notice,
// the refused and the unanswered sign-in alerts and the status toast.
#include "Gallery.h"
#include "GallerySandbox.h"

#include "AlertController.h"
#include "NVJHInitNoticeView.h"
#include "NVJHNoticeView.h"
#include "ServiceRequestLayer.h"
#include "StatusToast.h"
#include "ViewController.h"
#include "WebView.h"
#include "Window.h"

#include <QCoreApplication>
#include <QDir>
#include <QJsonDocument>
#include <QUrl>

namespace {

// Types "1" and "3" are finished once show() returns. Only the web type has anything to wait for.
void showInitNotice(GalleryStage &stage, const QJsonObject &notice)
{
    auto *view = new NVJHInitNoticeView;
    // The notice goes in wrapped as the data of a reply with code "200", so binData() parses the
    // same nesting for all three types.
    view->binData(QJsonObject{{"code", "200"}, {"msg", ""}, {"data", QJsonObject{{"notice_data", notice}}}});
    view->show();
    // The type has to be a JSON string: toString() gives an empty string for a number, so a
    // numeric 2 would skip the waits below.
    if (notice.value("notice_type").toString() == QLatin1String("2")) {
        // Read before the event loop runs again, because the second wait compares against it.
        // Taken after the page had resized the panel, it would already equal the new height and
        // that wait could not end on a change.
        const int full = view->height();
        // Not loading is also true before a load has begun, so the title must be there too before
        // the page counts as loaded.
        stage.waitFor([view] { return !view->wkWebView()->title().isEmpty() && !view->wkWebView()->isLoading(); });
        // The panel takes the page's height, and the page draws again at it.
        stage.waitFor([view, full] { return view->height() != full; });
        // The height changes before the page has redrawn at it, so the picture needs this extra
        // time.
        stage.settle(800);
    }
}

// Takes the bare file name of a gallery page and gives the address for notice_url.
QString galleryPage(const QString &name)
{
    return Gallery::page(name);
}

} // namespace

GALLERY_SCENE(aggregation, init_notice_text, "Start-up notice: text")
{
    showInitNotice(stage, {{"notice_type", "1"},
                           {"notice_title", "公告"},
                           {"notice_content", "亲爱的玩家：\n服务器将于今日02:00至06:00停服维护，维护期间无法登录游戏。"
                                              "维护完成后将通过邮件发放补偿，感谢您的理解与支持！"}});
}

GALLERY_SCENE(aggregation, init_notice_web, "Start-up notice: web page")
{
    showInitNotice(stage, {{"notice_type", "2"}, {"notice_title", "公告"}, {"notice_url", galleryPage("notice.html")}});
}

GALLERY_SCENE(aggregation, init_notice_link, "Start-up notice: text with a link")
{
    // For type "3", notice_url holds no address but this whole object as compact JSON text: the
    // plain words, the words of the link and its target. It is therefore serialised to a string
    // below and not nested as an object.
    const QJsonObject link{{"content", "新版本活动已开启，"}, {"url_content", "点此查看"}, {"url", "https://example.com/event"}};
    showInitNotice(stage, {{"notice_type", "3"},
                           {"notice_title", "活动公告"},
                           {"notice_url", QString::fromUtf8(QJsonDocument(link).toJson(QJsonDocument::Compact))}});
}

GALLERY_SCENE(aggregation, age_notice, "Age notice")
{
    auto *view = new NVJHNoticeView;
    view->binData(QJsonObject{{"title", "适龄提示"},
                              {"content", "1. 本游戏是一款角色扮演类游戏，适用于年满16周岁及以上的用户。\n"
                                          "2. 本游戏中有基于真实历史的战斗内容，画面表现较为写意。\n"
                                          "3. 本游戏中有用户实名认证系统，未成年人每日游戏时间受限。"}});
    view->show();
}

GALLERY_SCENE(aggregation, sign_in_refused, "Sign-in refused alert")
{
    // No title: the service's own refusal is the message.
    auto *alert = AlertController::alertControllerWithTitle(QString(), QStringLiteral("登录验证失败，请重新登录"));
    // The scene only shows the buttons, so the actions have no handlers.
    alert->addAction({QStringLiteral("复制设备码"), AlertAction::Style::Default, nullptr});
    alert->addAction({QStringLiteral("取消"), AlertAction::Style::Cancel, nullptr});
    Window::applicationWindow()->rootViewController()->presentViewController(alert, false);
}

GALLERY_SCENE(aggregation, sign_in_unanswered, "Sign-in registration without a reply")
{
    // The message is asked of the request layer for status -1001 instead of being written here, so
    // the picture follows the wording the layer gives for that code.
    auto *alert = AlertController::alertControllerWithTitle(QStringLiteral("登录失败"),
                                                            ServiceRequestLayer::showErrorInfoWithStatusCode(-1001));
    alert->addAction({QStringLiteral("重试"), AlertAction::Style::Default, nullptr});
    alert->addAction({QStringLiteral("取消"), AlertAction::Style::Cancel, nullptr});
    // Presented without animation, so there is no transition to wait for before the picture.
    Window::applicationWindow()->rootViewController()->presentViewController(alert, false);
}

GALLERY_SCENE(aggregation, status_toast, "Status toast")
{
    StatusToast::core().show(QStringLiteral("角色名称不能为空"));
}
