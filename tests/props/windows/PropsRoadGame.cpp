/*
 * Drives the demo game page through its web view for tests: set-up puts a test channel in place of
 * the shared one, signs in and reports a role, and the helpers then run script in the page to
 * press buttons and read its log. A set-up step that fails drops m_screen, so ready() has to hold
 * before press, callbacks or heard, which dereference it.
 */
#include "PropsRoadGame.h"
#include "HostTestSupport.h"

#include "JHLCoreEntity.h"
#include "NVPropsGiftWindow.h"
#include "NVPropsPopUp.h"
#include "NVPropsSDK.h"
#include "Screen.h"
#include "Settings.h"
#include "ShareVale.h"
#include "TJmsSDK.h"
#include "TestHooks.h"
#include "Window.h"

#include <QJsonDocument>

PropsRoadGame::PropsRoadGame(QSize screenSize, const QJsonObject &roleFields)
    : f(sandboxDataWithoutLuckyGift())
{
    channel.client = &f;
    TJmsSDK::setReplacementForTesting(&channel);
    Screen::main().setSize(screenSize);
    Window::applicationWindow()->makeKeyAndVisible();
    JHLCoreEntity::sharedInstance()->applicationDidFinishLaunchingWithOptions({});
    // An empty page address opens the demo game page of the bundle.
    Settings::setOverride("game", "page_url", QString());
    auto screen = HostTest::gameScreen(QString());
    m_screen = std::move(screen);
    // The sandbox shows its start-up notice, and a sign-in waits for it to close.
    if (!HostTest::closeStartUpNotice()) {
        m_screen.reset();
        return;
    }
    press("login");
    if (heard("loginNotify").isEmpty()) {
        m_screen.reset();
        return;
    }
    f.time.advance(1000);
    press("uploadGameRoleInfo", roleFields);
    // The page's callback alone is not enough: the SDK's own timer flag must be up too. When the
    // callback never comes, the second wait is skipped.
    if (heard("uploadGameRoleInfo").isEmpty()
        || !TestSupport::waitFor([] { return NVPropsSDK::sharedInstance()->isStartTimer(); }, 15000)) {
        m_screen.reset();
        return;
    }
    f.time.advance(2000);
}

PropsRoadGame::~PropsRoadGame()
{
    for (NVPropsGiftWindow *window : NVPropsGiftWindow::openWindows())
        window->dissmiss();
    for (Window *window : Window::windows())
        qDeleteAll(window->findChildren<NVPropsPopUp *>(Qt::FindDirectChildrenOnly));
    TestSupport::drainEvents();
    m_screen.reset();
    // channel and f are members, destroyed only after this body, so the singleton lets go of its
    // pointer while they still exist.
    TJmsSDK::setReplacementForTesting(nullptr);
    ShareVale::distroyInstance();
    TestHooks::resetAll();
}

void PropsRoadGame::press(const QString &button, const QJsonObject &fields) const
{
    // Both arguments go in with one arg call, so a "%1" inside a field's value stays as it is. An
    // id the page lacks throws before the click.
    const QString script = QStringLiteral("(function (fields) {"
                                          "  for (var id in fields) document.getElementById(id).value = fields[id];"
                                          "  document.getElementById('%1').click();"
                                          "})(%2)")
                               .arg(button, QString::fromUtf8(QJsonDocument(fields).toJson(QJsonDocument::Compact)));
    HostTest::evaluate(m_screen->wkWebView(), script);
}

QList<QJsonObject> PropsRoadGame::callbacks() const
{
    // The page logs each callback's text as the last part of an entry, newest on top.
    const QStringList texts =
        HostTest::evaluate(m_screen->wkWebView(),
                           "Array.from(document.querySelectorAll('#log .entry'), e => e.lastChild.textContent)")
            .toStringList();
    QList<QJsonObject> objects;
    // Walked backwards to give oldest first. Text that is not a JSON object becomes an empty
    // object and keeps its place.
    for (auto it = texts.crbegin(); it != texts.crend(); ++it)
        objects << QJsonDocument::fromJson(it->toUtf8()).object();
    return objects;
}

QJsonObject PropsRoadGame::heard(const QString &action, int times) const
{
    QJsonObject newest;
    const bool enough = TestSupport::waitFor(
        [&] {
            int count = 0;
            // Each poll counts the whole log again, so a second press of the same button needs
            // times = 2. The last match is the newest.
            for (const QJsonObject &object : callbacks()) {
                if (object.value("action").toString() == action) {
                    newest = object;
                    ++count;
                }
            }
            return count >= times;
        },
        15000);
    // With one match of two wanted, newest is already filled, yet the caller gets an empty object.
    return enough ? newest : QJsonObject();
}

NVPropsGiftWindow *PropsRoadGame::openWindow(const QString &group)
{
    TestSupport::waitFor([&] { return !NVPropsGiftWindow::openWindows(group).isEmpty(); }, 15000);
    const auto windows = NVPropsGiftWindow::openWindows(group);
    return windows.isEmpty() ? nullptr : windows.first();
}

void PropsRoadGame::tap(QWidget *widget)
{
    // mapTo needs widget to be a descendant of the screen's widget.
    TestSupport::tapAt(widget->mapTo(Screen::main().widget(), widget->rect().center()));
}
