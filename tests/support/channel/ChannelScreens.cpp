#include "ChannelScreens.h"

#include "Animator.h"
#include "Label.h"
#include "TestSupport.h"
#include "View.h"

QStringList ChannelScreens::toasts(QWidget *view)
{
    QStringList texts;
    for (View *box : view->findChildren<View *>(Qt::FindDirectChildrenOnly)) {
        if (box->isUserInteractionEnabled())
            continue;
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
