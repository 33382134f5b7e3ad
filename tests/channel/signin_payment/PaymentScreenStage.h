#pragma once

#include "Animator.h"
#include "Application.h"
#include "Screen.h"
#include "ShareVale.h"
#include "TJCashierLink.h"
#include "TJPayOrderBook.h"
#include "TJPayPlug.h"
#include "TamHelperBtn.h"
#include "TestSupport.h"
#include "ViewController.h"
#include "Window.h"

#include <QPointer>

// The stage of the payment screens' tests: a root controller on the key window to present
// over, and a way to let presentations, pushes and queued work finish on the manual clock.
namespace PaymentScreenStage {

inline ViewController *makeRoot()
{
    auto *root = new ViewController;
    Window::applicationWindow()->setRootViewController(root);
    Window::applicationWindow()->makeKeyAndVisible();
    // The page has heard its sign-in and plays the role the cashiers are opened for: results
    // are told to whoever is signed in as their maker.
    TJPayOrderBook::shared().loginNotified();
    TJPayOrderBook::shared().roleChosen(QStringLiteral("role-1"));
    return root;
}

// The page is signed in as userName (with subUserName, when given), has heard that very
// sign-in's loginNotify and plays role-1: results reach it only while the store holds that
// sign-in.
inline void signIn(const QString &userName, const QString &subUserName = QString())
{
    ShareVale::sharedInstance()->setUserName(userName);
    if (!subUserName.isNull())
        ShareVale::sharedInstance()->setSubUserName(subUserName);
    TJPayOrderBook::shared().loginNotified();
    TJPayOrderBook::shared().roleChosen(QStringLiteral("role-1"));
}

inline void tearDown(QPointer<ViewController> &root)
{
    Window::applicationWindow()->setRootViewController(nullptr);
    delete root.data();
    TestSupport::drainEvents();
    for (const QString scheme : {"http", "https"})
        Application::sharedApplication().setURLHandler(scheme, nullptr);
    TJCashierLink::setShared(nullptr);
    TJPayPlug::resetForTesting();
    TamHelperBtn::resetForTesting();
    Animator::resetForTesting();
    TestSupport::resetProcessState();
    Screen::resetForTesting();
}

inline void settle(TestSupport::ManualClockScope &time)
{
    Animator::shared().finishAll();
    time.advance(1000);
    Animator::shared().finishAll();
    TestSupport::drainEvents();
}

} // namespace PaymentScreenStage
