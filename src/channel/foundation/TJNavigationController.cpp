/*
 * Gives pushed screens a back button and hides the bottom bar for them, then hands the push to the
 * base class. The first screen gets neither, so presentAlone() adds its button by hand. One
 * handler, backBtnClick(), serves both cases by looking at the stack when the click comes.
 */
#include "TJNavigationController.h"

#include "Button.h"
#include "NavigationBar.h"
#include "NavigationItem.h"
#include "UIColorPymExtention.h"

TJNavigationController::TJNavigationController(ViewController *rootViewController, QObject *parent)
    : NavigationController(rootViewController, parent)
{
}

void TJNavigationController::viewDidLoad()
{
    NavigationController::viewDidLoad();
    NavigationBar *bar = navigationBar();
    bar->setTitleColor(Qt::black);
    bar->setShadowColor(UIColorPymExtention::colorWithHexString(QStringLiteral("#f0f0f0")));
    bar->setBarTintColor(Qt::white);
}

void TJNavigationController::pushViewController(ViewController *controller, bool animated)
{
    Q_UNUSED(animated);
    // Tested before the base class adds the controller: an empty stack here means this is the
    // first screen. A null controller skips the setup and goes on to the base class.
    if (controller && !viewControllers().isEmpty()) {
        addbackBtn(controller);
        controller->setHidesBottomBarWhenPushed(true);
    }
    NavigationController::pushViewController(controller, true);
}

Button *TJNavigationController::backButton()
{
    auto *back = new Button;
    back->resize(25, 25);
    back->setImage(QStringLiteral("TJSDK.bundle/TJ_nav_back.png"));
    back->setAccessibleName(QStringLiteral("返回"));
    return back;
}

void TJNavigationController::addbackBtn(ViewController *controller)
{
    Button *back = backButton();
    connect(back, &QAbstractButton::clicked, this, &TJNavigationController::backBtnClick);
    controller->navigationItem()->setLeftView(back);
}

void TJNavigationController::backBtnClick()
{
    // With two screens this pops to the first; with one, as after presentAlone(), it dismisses the
    // whole controller.
    if (viewControllers().size() > 1)
        popViewControllerAnimated(true);
    else
        dismissViewControllerAnimated(true);
}

TJNavigationController *TJNavigationController::presentAlone(ViewController *page, ViewController *presenter,
                                                             bool animated)
{
    auto *navigation = new TJNavigationController(page);
    navigation->addbackBtn(page);
    presenter->presentViewController(navigation, animated);
    return navigation;
}
