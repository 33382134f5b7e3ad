#include "ChannelScreens.h"

#include "Animator.h"
#include "Label.h"
#include "Screen.h"
#include "ShareVale.h"
#include "TJPayOrderBook.h"
#include "ViewController.h"
#include "Window.h"
#include "TamMessage.h"
#include "TestSupport.h"
#include "View.h"

QStringList ChannelScreens::toasts(QWidget *view)
{
    // Those shown for view, oldest first, over it or around it; then those of its views that
    // stand over it.
    QList<QWidget *> boxes = TamMessage::toastsFor(view);
    for (View *box : view->findChildren<View *>(Qt::FindDirectChildrenOnly)) {
        if (!box->isUserInteractionEnabled() && !boxes.contains(box))
            boxes << box;
    }
    QStringList texts;
    for (QWidget *box : boxes) {
        if (auto *label = box->findChild<Label *>())
            texts << label->text();
    }
    return texts;
}

void ChannelScreens::settle(TestSupport::ManualClockScope &time)
{
    Animator::shared().finishAll();
    time.advance(1000);
    Animator::shared().finishAll();
    TestSupport::drainEvents();
}

ChannelScreens::Stage::Stage()
{
    Screen::main().setSize(QSize(375, 667));
    m_time = std::make_unique<TestSupport::ManualClockScope>();
    m_root = new ViewController;
    Window::applicationWindow()->setRootViewController(m_root);
    Window::applicationWindow()->makeKeyAndVisible();
    ShareVale::sharedInstance()->setUserName(QStringLiteral("demo001"));
    // The page has heard demo001's sign-in and plays role-1.
    TJPayOrderBook::shared().loginNotified();
    TJPayOrderBook::shared().roleChosen(QStringLiteral("role-1"));
}

ChannelScreens::Stage::~Stage()
{
    Window::applicationWindow()->setRootViewController(nullptr);
    delete m_root.data();
    // A request still running when the process ends is never freed by the network stack: let the
    // ones the screens left go (their servers are gone, so they end at once).
    TestSupport::waitForRequestsToEnd(5000);
    Animator::resetForTesting();
    m_time.reset();
    TestSupport::resetProcessState();
    Screen::resetForTesting();
}
