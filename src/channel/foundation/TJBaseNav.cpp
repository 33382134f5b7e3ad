/*
 * Styles the navigation bar once the view has loaded and passes each rotation question to the
 * controller on top of the stack. The answers can therefore change with every push or pop.
 */
#include "TJBaseNav.h"

#include "Button.h"
#include "NavigationBar.h"
#include "NavigationItem.h"

TJBaseNav::TJBaseNav(ViewController *rootViewController, QObject *parent)
    : NavigationController(rootViewController, parent)
{
}

void TJBaseNav::viewDidLoad()
{
    // The base class finishes its own setup first, so it cannot overwrite the colours set by
    // initView.
    NavigationController::viewDidLoad();
    initView();
}

void TJBaseNav::initView()
{
    NavigationBar *bar = navigationBar();
    bar->backButton()->setTitleColor(Qt::black);
    bar->setBarTintColor(Qt::white);
}

bool TJBaseNav::shouldAutorotate() const
{
    ViewController *top = topViewController();
    // With an empty stack there is no top controller to ask, so the base class answers.
    return top ? top->shouldAutorotate() : NavigationController::shouldAutorotate();
}

int TJBaseNav::supportedInterfaceOrientations() const
{
    ViewController *top = topViewController();
    return top ? top->supportedInterfaceOrientations() : NavigationController::supportedInterfaceOrientations();
}

InterfaceOrientation TJBaseNav::preferredInterfaceOrientationForPresentation() const
{
    ViewController *top = topViewController();
    return top ? top->preferredInterfaceOrientationForPresentation()
               : NavigationController::preferredInterfaceOrientationForPresentation();
}
