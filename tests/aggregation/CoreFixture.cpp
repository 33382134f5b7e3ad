/*
 * Wires the core to fake services and SDKs on a manual clock, and drives it through start-up,
 * sign-in and a role report the way a player and the host would. Those steps build on each other,
 * so tests call them in that order. The helpers route a reply, trigger the core, then wait for a
 * recorded call or for a handled reply. Replies are counted by path over the fixture's whole life.
 * The destructor takes the process-wide hooks down again.
 */
#include "CoreFixture.h"

#include "Json.h"
#include "Screen.h"
#include "Settings.h"
#include "UrlSession.h"
#include "ViewController.h"
#include "Window.h"

#include <QCryptographicHash>
#include <QNetworkAccessManager>
#include <QNetworkReply>
#include <QTest>
#include <QThreadPool>

CoreFixture::CoreFixture()
{
    // The reset comes before the set-up below, which is process-wide too: run later, it could undo
    // the clock, the overrides or the replacements.
    TestSupport::resetProcessState();
    Clock::install(&time.clock());
    Settings::setOverride("services", "aggregation_base", aggregation.baseUrl());
    Settings::setOverride("services", "props_base", props.baseUrl());
    TJmsSDK::setReplacementForTesting(&channel);
    NVPropsSDK::setSharedInstanceForTesting(&propsSdk);
    Screen::main().setSize(QSize(1334, 750));
    Window::applicationWindow()->setRootViewController(new ViewController);
    Window::applicationWindow()->makeKeyAndVisible();
    core()->nvjh_setStartLoginListener(&delegate);
    aggregation.route("/init", FakeReply::json(QJsonDocument(QJsonObject{{"code", "200"}})));
    // The URL session hands a reply to its requester from the same finished signal; a wait
    // looks again only after the whole signal has run, so the requester has handled it.
    QObject::connect(&UrlSession::shared().network(), &QNetworkAccessManager::finished, &m_replyWatch,
                     [this](QNetworkReply *reply) { handledReplies << reply->url().path(); });
}

CoreFixture::~CoreFixture()
{
    // The channel is a member and dies with the fixture, so the SDK must not keep its address.
    TJmsSDK::setReplacementForTesting(nullptr);
    TestSupport::resetProcessState();
}

void CoreFixture::launch()
{
    core()->applicationDidFinishLaunchingWithOptions({});
}

void CoreFixture::signIn(const QString &userId, const QString &token)
{
    aggregation.route("/login/index", FakeReply::json(QJsonDocument(QJsonObject{
                                          {"code", "200"},
                                          {"data", QJsonObject{{"super_user_id", userId}, {"token", token}}}})));
    // Both counts are taken before the sign-in starts, so a second sign-in in one test waits for
    // its own window and reply, not for those of the first.
    const int before = handledReplies.count("/login/index");
    const int windows = int(channel.calls.count("login"));
    core()->nvjh_lightLoginStart();
    // The sign-in window waits for the start-up notice's reply.
    QVERIFY(TestSupport::waitFor([&] { return channel.calls.count("login") > windows; }));
    QVERIFY(channel.loginSuccess);
    channel.loginSuccess(QJsonValue(1700000000), QJsonValue("player"), QJsonValue("channel-sign"), QJsonValue(1));
    QVERIFY(waitForReply("/login/index", before + 1));
    QCOMPARE(core()->super_user_id(), userId);
    // Moves past the interval in which the core would take a following call for a repeat.
    time.advance(1000);
}

void CoreFixture::reportRole()
{
    aggregation.route("/role/index", FakeReply::json(QJsonDocument(
                                         QJsonObject{{"code", "200"}, {"data", QJsonObject{{"role_id", 88}}}})));
    core()->nvjh_superRoleUpdate(roleMessage());
    QVERIFY(TestSupport::waitFor([&] { return delegate.calls.contains("role"); }));
    time.advance(1000);
}

bool CoreFixture::waitForReply(const QString &path, int count)
{
    // The count is a total since construction, so a caller waiting for one more reply passes the
    // earlier count plus one.
    if (!TestSupport::waitFor([&] { return handledReplies.count(path) >= count; }))
        return false;
    settle();
    return true;
}

void CoreFixture::settle()
{
    // A hop goes to a global queue and back to the main queue; a delegate call may start
    // the next one, so a few rounds cover every chain the core makes.
    for (int round = 0; round < 4; ++round) {
        // Pool work finishes first, because the events drained next include what it posted to the
        // main thread.
        QThreadPool::globalInstance()->waitForDone();
        TestSupport::drainEvents();
    }
}

QString CoreFixture::roleMessage(const QJsonObject &overrides) const
{
    // The page's user id differs from the signed-in one, so a request shows which of the two was
    // used.
    QJsonObject role{{"super_user_id", "from-page"}, {"service_id", "S1"}, {"service_name", "一区"},
                     {"role_id", "R7"},              {"role_name", "勇者"},  {"role_level", "30"},
                     {"power_value", "900"},        {"describe", ""},      {"money", "金币"},
                     {"experience", ""}};
    // An override replaces the default of the same key; an empty role_name, for example, makes an
    // incomplete role.
    for (auto it = overrides.begin(); it != overrides.end(); ++it)
        role.insert(it.key(), it.value());
    return QString::fromUtf8(Json::pretty(role));
}

QString CoreFixture::md5(const QString &text)
{
    return QString::fromLatin1(QCryptographicHash::hash(text.toUtf8(), QCryptographicHash::Md5).toHex());
}

QString CoreFixture::signKey()
{
    return Settings::value("aggregation", "sign_key");
}
