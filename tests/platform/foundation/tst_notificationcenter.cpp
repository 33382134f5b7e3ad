/*
 * Exercises the notification center through its default instance, which all three tests share.
 * Observers are added under a name, a post runs the matching ones before it returns, and an
 * observer goes away by its token, by its context object or by that object's destruction.
 */
#include "NotificationCenter.h"
#include "TestRegistry.h"

#include <QTest>

class NotificationCenterTest : public QObject
{
    Q_OBJECT
private slots:
    void deliversByNameInRegistrationOrder()
    {
        auto &center = NotificationCenter::defaultCenter();
        QStringList calls;
        center.addObserver("NVPROPSPAYSUCCESSNotification", nullptr, [&](const Notification &n) {
            calls << "first:" + n.userInfo.value("order").toString();
        });
        center.addObserver("other", nullptr, [&](const Notification &) { calls << "other"; });
        center.addObserver("NVPROPSPAYSUCCESSNotification", nullptr, [&](const Notification &) { calls << "second"; });
        center.post("NVPROPSPAYSUCCESSNotification", {{"order", "A1"}});
        QCOMPARE(calls, (QStringList{"first:A1", "second"}));
    }

    void removedAndDestroyedObserversAreNotCalled()
    {
        auto &center = NotificationCenter::defaultCenter();
        int calls = 0;
        auto *context = new QObject;
        center.addObserver("n", context, [&](const Notification &) { ++calls; });
        const auto token = center.addObserver("n", nullptr, [&](const Notification &) { ++calls; });
        center.removeObserver(token);
        // Destroying the context has to end its observer without a removeObserver call; the other
        // observer has no context and goes by its token.
        delete context;
        center.post("n");
        QCOMPARE(calls, 0);
    }

    void observerMayRemoveAnotherWhileBeingCalled()
    {
        auto &center = NotificationCenter::defaultCenter();
        QObject owner;
        int secondCalls = 0;
        NotificationCenter::Token second = 0;
        // The handler reads second when the post runs, since the token exists only after the next
        // addObserver. A removal made during a post must count for that same post.
        center.addObserver("n", &owner, [&](const Notification &) { center.removeObserver(second); });
        second = center.addObserver("n", &owner, [&](const Notification &) { ++secondCalls; });
        center.post("n");
        QCOMPARE(secondCalls, 0);
        center.removeObserver(&owner);
        center.post("n");
    }
};

H5HOST_TEST(NotificationCenterTest)

#include "tst_notificationcenter.moc"
