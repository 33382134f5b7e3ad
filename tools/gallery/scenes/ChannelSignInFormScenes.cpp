// The sign-in forms and overlays, each on the sign-in card over the dimmed game.
#include "Gallery.h"
#include "GallerySandbox.h"

#include "Button.h"
#include "Cover.h"
#include "LoginResult.h"
#include "TJLoginRzView.h"
#include "TJLoginVC.h"
#include "PointScale.h"
#include "TJLoginWebView.h"
#include "WebView.h"
#include "TJPhoneLoginView.h"
#include "TJPwdLoginView.h"
#include "TJQuickLoginView.h"
#include "TJRandomLoginView.h"
#include "TJSuForgetView.h"
#include "TextField.h"
#include "View.h"
#include "ViewFromXib.h"
#include "Window.h"

#include <QDir>
#include <QUrl>

namespace {

// A rounded white card of the given size with the form as large, centred over a dimmed game;
// card and form in points at the sign-in card's scale, finished as the sign-in window draws them.
template <class Form>
Form *onCard(const QSizeF &size)
{
    auto *cover = new Cover(Window::applicationWindow(), 0.5, Cover::BlurStyle::None);
    auto *card = new View(cover);
    const double scale = TJLoginVC::cardScale(card);
    card->setFrame(QRectF(QPointF(0, 0), size * scale));
    card->setCenter(QRectF(QPointF(0, 0), cover->size()).center());
    TJLoginVC::dressCard(card, scale);
    card->show();
    auto *form = ViewFromXib<Form>(card);
    if (scale != 1)
        PointScale::scaleFixed(form, scale);
    form->resize(card->size());
    form->show();
    return form;
}

// A sign-in page (or the quick panel) alone: as high as its parts with the room above them
// under them too. In the window the page's foot holds the window's link under the page.
constexpr QSizeF PageAlone(300, 244);
constexpr QSizeF QuickPanelAlone(300, 278);

} // namespace

GALLERY_SCENE(channel, SignInForm_phone, "Sign-in form: phone and code")
{
    auto *form = onCard<TJPhoneLoginView>(PageAlone);
    form->phoneF()->setText(QStringLiteral("13800000001"));
    form->protocolBtn()->click();
}

GALLERY_SCENE(channel, SignInForm_password, "Sign-in form: name and password")
{
    auto *form = onCard<TJPwdLoginView>(PageAlone);
    form->nameF()->setText(QStringLiteral("demo001"));
    form->pwdF()->setText(QStringLiteral("demo1234"));
}

GALLERY_SCENE(channel, SignInForm_registration, "Sign-in form: one-tap registration, password shown")
{
    auto *form = onCard<TJRandomLoginView>(PageAlone);
    form->nameF()->setText(QStringLiteral("tj482915"));
    form->pwdF()->setText(QStringLiteral("mypass88"));
    form->eyeBtn()->click();
}

GALLERY_SCENE(channel, SignInForm_quick, "Sign-in form: game-box quick sign-in")
{
    onCard<TJQuickLoginView>(QuickPanelAlone);
}

GALLERY_SCENE(channel, SignInForm_real_name, "Real-name form with its close button")
{
    auto *form = onCard<TJLoginRzView>(QSizeF(300, 310));
    form->setLoginData(LoginResult());
    form->nameF()->setText(QStringLiteral("张三"));
}

GALLERY_SCENE(channel, SignInForm_real_name_required, "Real-name form, verification required")
{
    auto *form = onCard<TJLoginRzView>(QSizeF(300, 310));
    LoginResult data;
    data.isMustRZ = true;
    form->setLoginData(data);
}

GALLERY_SCENE(channel, SignInForm_reset, "Password-reset form with a refused check")
{
    auto *form = onCard<TJSuForgetView>(QSizeF(300, 310));
    form->numF()->setText(QStringLiteral("1380000000"));
    form->doCommit();
}

GALLERY_SCENE(channel, SignInForm_web_panel, "Web panel over the real-name form")
{
    auto *form = onCard<TJLoginRzView>(QSizeF(300, 310));
    auto *panel = ViewFromXib<TJLoginWebView>(form);
    panel->setGeometry(form->rect());
    panel->setName(QStringLiteral("防沉迷系统详情"));
    panel->setUrl(Gallery::page(QStringLiteral("rules.html")));
    // As the real-name form opens it: without the "…" button.
    panel->setIsShowMore(false);
    panel->show();
    stage.waitFor([panel] { return !panel->webView()->isLoading() && !panel->webView()->title().isEmpty(); });
    stage.settle(300);
}
