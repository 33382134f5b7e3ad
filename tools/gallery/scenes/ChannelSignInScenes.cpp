// The sign-in window over the game: each page, the quick sign-in panel, the password reset,
// and the steps after a sign-in (real-name form, notice, sub-account picker, a refused
// sub-account name) with the sandbox's demo accounts.
#include "Gallery.h"
#include "GallerySandbox.h"

#include "Animator.h"
#include "Button.h"
#include "ModalActivityIndicator.h"
#include "ShareVale.h"
#include "TJLoginRzView.h"
#include "TJLoginVC.h"
#include "TJNoticeVC.h"
#include "TJPwdLoginView.h"
#include "TJSubView.h"
#include "View.h"

namespace {

// Opens the window and waits until the card has sprung in.
TJLoginVC *openWindow(GalleryStage &stage)
{
    Gallery::sandbox();
    // Both callbacks are empty, as no scene uses the result. The window is fetched through
    // current() afterwards.
    TJLoginVC::loadAlterLoginVCResultSuccess({}, {});
    TJLoginVC *vc = TJLoginVC::current();
    stage.waitFor([vc] { return !Animator::shared().isAnimating(vc->loginView()); });
    return vc;
}

void showPage(GalleryStage &stage, int tag)
{
    TJLoginVC *vc = openWindow(stage);
    // The button is found by its object name, so tag 11 looks up "pageButton11", and is handed to
    // the window's own click handler. The tags in use are 10, 11 and 12.
    vc->doTypeBtnClick(vc->btnsView()->findChild<Button *>(QStringLiteral("pageButton%1").arg(tag)));
}

bool noticeShown(TJLoginVC *vc)
{
    // The notice is a child controller of the window, not a presented one, so the children are
    // searched.
    for (ViewController *child : vc->childViewControllers()) {
        if (dynamic_cast<TJNoticeVC *>(child))
            return true;
    }
    return false;
}

// Signs account in with its password and waits for the step that follows.
TJLoginVC *signIn(GalleryStage &stage, const QString &account, const std::function<bool(TJLoginVC *)> &step)
{
    TJLoginVC *vc = openWindow(stage);
    // Signs in without filling in the form. The password is the same for each demo account, so
    // only the account name decides which step follows.
    vc->pwdLoginWithName(account, QStringLiteral("demo1234"));
    // The step is a condition on the window, tested repeatedly until it holds. Each scene thus
    // stops the sign-in at the moment it wants to show.
    stage.waitFor([vc, step] { return step(vc); });
    return vc;
}

} // namespace

GALLERY_SCENE(channel, SignIn_window_phone, "Sign-in window: phone page")
{
    showPage(stage, 10);
}

GALLERY_SCENE(channel, SignIn_window_password, "Sign-in window: password page")
{
    showPage(stage, 11);
}

GALLERY_SCENE(channel, SignIn_window_registration, "Sign-in window: one-tap registration page")
{
    showPage(stage, 12);
    stage.settle(300); // the suggested name
}

GALLERY_SCENE(channel, SignIn_window_quick, "Sign-in window: game-box quick sign-in panel")
{
    // The switch needs no page chosen first, only the card at rest, which openWindow() has waited
    // for.
    openWindow(stage)->showQuickView(true);
}

GALLERY_SCENE(channel, SignIn_window_signing_in, "Sign-in window: signing in")
{
    // The notice id lives in a shared object and outlasts a scene, so each demo001 scene sets it
    // before signing in.
    ShareVale::sharedInstance()->setNoticeId(QStringLiteral("1"));
    // The condition holds while the spinner is on the card, so the scene ends in the middle of the
    // sign-in and not after it.
    signIn(stage, QStringLiteral("demo001"), [](TJLoginVC *vc) { return ModalActivityIndicator::of(vc->loginView()); });
}

GALLERY_SCENE(channel, SignIn_window_real_name, "Sign-in window: real-name form for demo002")
{
    // The form counts as shown once the card is its parent; that the form exists is not enough.
    signIn(stage, QStringLiteral("demo002"),
           [](TJLoginVC *vc) { return vc->rzView()->parentWidget() == vc->loginView(); });
}

GALLERY_SCENE(channel, SignIn_window_notice, "Sign-in window: the sign-in notice")
{
    // With the id emptied the notice comes up after the sign-in. The picker scenes set "1" instead
    // and reach the list without it.
    ShareVale::sharedInstance()->setNoticeId(QString());
    signIn(stage, QStringLiteral("demo001"), noticeShown);
}

GALLERY_SCENE(channel, SignIn_window_picker, "Sign-in window: sub-account picker for demo001")
{
    ShareVale::sharedInstance()->setNoticeId(QStringLiteral("1"));
    // Waits for the rows and not just for the picker, which would otherwise be drawn empty. Three
    // is the least that counts as loaded.
    signIn(stage, QStringLiteral("demo001"), [](TJLoginVC *vc) { return vc->subNameView()->dataSource().size() >= 3; });
}

GALLERY_SCENE(channel, SignIn_window_reset, "Sign-in window: password reset over the card, no quick row")
{
    // The reset is opened from the password page, so that page is selected first.
    showPage(stage, 11);
    TJLoginVC::current()->pwdView()->forgetPwd();
}

GALLERY_SCENE(channel, SignIn_window_name_taken, "Sign-in window: a sub-account name already taken")
{
    ShareVale::sharedInstance()->setNoticeId(QStringLiteral("1"));
    TJLoginVC *vc =
        signIn(stage, QStringLiteral("demo001"), [](TJLoginVC *vc) { return vc->subNameView()->dataSource().size() >= 3; });
    // The list is loaded by now, and the name is one already taken, so the service refuses it.
    vc->subNameView()->addSubNameWithName(QStringLiteral("勇者一号"));
    // The spinner over the picker goes when the answer is in, whatever the answer is.
    stage.waitFor([vc] { return !ModalActivityIndicator::of(vc->subNameView()); });
}

GALLERY_SCENE(channel, SignIn_window_new_sub_account, "Sign-in window: the new sub-account's name asked over the picker")
{
    ShareVale::sharedInstance()->setNoticeId(QStringLiteral("1"));
    TJLoginVC *vc =
        signIn(stage, QStringLiteral("demo001"), [](TJLoginVC *vc) { return vc->subNameView()->dataSource().size() >= 3; });
    vc->subNameView()->addSub();
    stage.settle(400); // the alert fades in
}
