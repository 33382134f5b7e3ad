/*
 * Runs the game page in a web view and bridges it to the core. Page messages arrive in
 * userContentController and become core calls; the core's answers arrive in the listener
 * callbacks, and callJS turns them into CallbackFromIOS calls. A failed load or a dead renderer
 * goes to reloadAfterFailure, whose timer leads to loadGamePage, and a finished load clears the
 * counters. Too many renderer ends in a row lead to presentGameCannotShow instead. Each new
 * document is reported through nvjh_gamePageLoading, so that payment results wait for the next
 * sign-in.
 */
#include "HostViewController.h"

#include "ActivityIndicator.h"
#include "AlertController.h"
#include "Application.h"
#include "Dispatch.h"
#include "GameCannotShowView.h"
#include "JHLCoreEntity.h"
#include "Json.h"
#include "Log.h"
#include "PageMessage.h"
#include "Resources.h"
#include "Screen.h"
#include "ScriptLiteral.h"
#include "Settings.h"
#include "UserContentController.h"
#include "Value.h"
#include "WebView.h"

#include <QDateTime>
#include <QEvent>
#include <QLineEdit>
#include <QPalette>
#include <QWidget>

namespace Host {

namespace {

// One name for adding, checking and removing the handler; the page has to post under it.
const QString kHandlerName = QStringLiteral("eventComplete");
JHLCoreEntity *core()
{
    return JHLCoreEntity::sharedInstance();
}

} // namespace

ViewController::ViewController(QObject *parent)
    : ::ViewController(parent)
{
}

ViewController::~ViewController()
{
    Dispatch::cancel(m_pendingReload);
    // Another controller may have become the listener since; clearing without this test would cut
    // that one off.
    if (core()->delegate() == this)
        core()->nvjh_setStartLoginListener(nullptr);
    // Null when viewDidLoad never ran. Otherwise the web view is detached, so that it does not
    // call a delegate or handler that is being destroyed.
    if (m_wkWebView) {
        m_wkWebView->setNavigationDelegate(nullptr);
        m_wkWebView->setUIDelegate(nullptr);
        m_wkWebView->userContentController()->removeScriptMessageHandlerForName(kHandlerName);
    }
}

QUrl ViewController::gamePageURL()
{
    // Trimming makes a setting of blanks count as unset. fromUserInput also takes an address
    // written without a scheme.
    const QString configured = Settings::value(QStringLiteral("game"), QStringLiteral("page_url")).trimmed();
    if (!configured.isEmpty())
        return QUrl::fromUserInput(configured);
    return QUrl::fromLocalFile(Resources::appFile(QStringLiteral("demo-game/index.html")));
}

QString ViewController::callbackScript(const QString &json)
{
    // The page receives one string holding the JSON, not an object. The text has to be escaped for
    // the literal, or a single quote in a value would end it early.
    return QStringLiteral("CallbackFromIOS('") + ScriptLiteral::singleQuoted(json) + QStringLiteral("')");
}

// The first failure retries at once, the second waits RetryBaseMs, the third twice that and the
// fourth four times, up to RetryMaxMs. Doubling stops once the limit is reached, so a long run of
// failures cannot overflow the delay.
qint64 ViewController::retryDelayMs(int consecutiveFailures)
{
    if (consecutiveFailures <= 1)
        return 0;
    qint64 delay = RetryBaseMs;
    for (int i = 2; i < consecutiveFailures && delay < RetryMaxMs; ++i)
        delay *= 2;
    return qMin(delay, RetryMaxMs);
}

void ViewController::viewDidLoad()
{
    QWidget *root = view();
    // Without this a child widget does not paint its palette's window colour. The black shows
    // through the transparent web view until the page has drawn something.
    root->setAutoFillBackground(true);
    QPalette palette = root->palette();
    palette.setColor(QPalette::Window, Qt::black);
    root->setPalette(palette);

    // Registered before the page loads, so that a sign-in the page asks for right away finds its
    // listener.
    core()->nvjh_setStartLoginListener(this);

    auto *userContentController = new UserContentController;
    // In place before the web view makes its first load, so that early messages have a receiver.
    userContentController->addScriptMessageHandler(this, kHandlerName);

    m_wkWebView = new WebView(userContentController, root);
    m_wkWebView->setGeometry(Screen::main().bounds());
    m_wkWebView->setBackgroundColor(Qt::transparent);
    m_wkWebView->setUIDelegate(this);
    m_wkWebView->setNavigationDelegate(this);
    m_wkWebView->setScrollEnabled(false);
    m_wkWebView->show();

    loadGamePage();

    m_activityIndicator = new ActivityIndicator(ActivityIndicator::Style::Gray, root);
    m_activityIndicator->setGeometry(100, 100, 100, 100);
    // Centres the 100 by 100 indicator: in an 800 by 600 view the centres are (399, 299) and (49,
    // 49), so it moves to (350, 250).
    m_activityIndicator->move(root->rect().center() - m_activityIndicator->rect().center());
    m_activityIndicator->setColor(Qt::black);
    m_activityIndicator->startAnimating();

    // Installed last, because a resize leads to viewWillLayoutSubviews, which needs m_wkWebView to
    // exist.
    root->installEventFilter(this);
}

bool ViewController::eventFilter(QObject *watched, QEvent *event)
{
    // The resize is only watched here; whether the event is consumed is left to the base class.
    if (watched == view() && event->type() == QEvent::Resize)
        viewWillLayoutSubviews();
    return ::ViewController::eventFilter(watched, event);
}

// No safe-area insets on this platform: the page fills the view.
void ViewController::viewWillLayoutSubviews()
{
    m_wkWebView->setGeometry(view()->rect());
    if (m_gameCannotShow)
        m_gameCannotShow->setGeometry(view()->rect());
    if (m_activityIndicator)
        m_activityIndicator->move(view()->rect().center() - m_activityIndicator->rect().center());
}

void ViewController::loadGamePage()
{
    // A retry still waiting would load the page a second time; 0 means none is waiting.
    Dispatch::cancel(m_pendingReload);
    m_pendingReload = 0;
    // A new document has heard no sign-in: payment results wait until it has.
    core()->nvjh_gamePageLoading();
    m_wkWebView->loadRequest(UrlRequest{gamePageURL()});
}

void ViewController::userContentController(UserContentController *controller, const ScriptMessage &message)
{
    // A page that posts is already running, so the indicator stops even before the load is
    // reported finished, and for messages under other names too.
    if (m_activityIndicator)
        m_activityIndicator->stopAnimating();
    if (message.name != kHandlerName)
        return;

    const QString body = Value::text(message.body);
    const std::optional<PageMessage> parsed = PageMessage::parse(body);
    // A page posts as much and as fast as it likes: the lines about its messages are cut and
    // counted out.
    const auto line = [controller](bool enabled, const QString &text) -> std::optional<QString> {
        // Leaves before messageLine, so lines of a disabled log level do not enter its count.
        if (!enabled)
            return std::nullopt;
        return controller ? controller->messageLine(text) : text;
    };
    if (!parsed) {
        if (const auto dropped = line(lcHost().isInfoEnabled(),
                                      QStringLiteral("page message of %1 characters that is not a JSON object dropped").arg(body.size())))
            qCInfo(lcHost).noquote() << *dropped;
        return;
    }
    const QString action = parsed->action();
    if (const auto shown = line(lcHost().isDebugEnabled(), QStringLiteral("page action ") + action.left(64)))
        qCDebug(lcHost).noquote() << *shown;

    // An action that matches none of the names below is ignored.
    if (action == QLatin1String("pay")) {
        // The order text is built now with the user id of the latest sign-in; only the core call
        // is queued, so a sign-in in between does not alter this order.
        const QString orderJson = parsed->orderMessage(m_super_user_id);
        Dispatch::mainAsync([orderJson] { core()->nvjh_superOrder(orderJson); });
    } else if (action == QLatin1String("login")) {
        core()->nvjh_lightLoginStart();
    } else if (action == QLatin1String("uploadGameRoleInfo")) {
        const std::optional<QString> role = parsed->roleMessage(m_super_user_id);
        if (!role) {
            if (const auto dropped = line(lcHost().isInfoEnabled(),
                                          QStringLiteral("role message without role_id, service_id, service_name or role_name dropped")))
                qCInfo(lcHost).noquote() << *dropped;
            return;
        }
        core()->nvjh_superRoleUpdate(*role);
    } else if (action == QLatin1String("logout")) {
        core()->nvjh_logout();
    } else if (action == QLatin1String("openStore")) {
        core()->nvjh_openGmShop();
    } else if (action == QLatin1String("openResourseStore")) {
        core()->nvjh_openResourceStore();
    } else if (action == QLatin1String("onOpenSuperDiscount")) {
        core()->nvjh_openSuperDiscount();
    }
}

void ViewController::callJS(const QJsonObject &dic, std::function<void(bool ran)> ran)
{
    const QString script = callbackScript(QString::fromUtf8(Json::compact(dic)));
    // The script is built at once but runs from a queued task, and the controller may be destroyed
    // before that. The pointer is then null and ran hears false.
    QPointer<ViewController> self(this);
    Dispatch::mainAsync([self, script, ran = std::move(ran)] {
        if (!self || !self->m_wkWebView) {
            if (ran)
                ran(false);
            return;
        }
        if (!ran) {
            self->m_wkWebView->evaluateJavaScript(script);
            return;
        }
        // The script's last value is true only when CallbackFromIOS returned without throwing.
        self->m_wkWebView->evaluateJavaScript(script + QStringLiteral(";true"), [ran](const QVariant &result) {
            // The type is tested too, since toBool alone would also accept a non-zero number or
            // most non-empty strings.
            ran(result.typeId() == QMetaType::Bool && result.toBool());
        });
    });
}

void ViewController::login()
{
    // The sign-in starts a second later. The task uses nothing of this controller, which serves
    // only as the timer's context.
    Dispatch::after(1000, this, [] { core()->nvjh_lightLoginStart(); });
}

QString ViewController::getCurrentTimes() const
{
    // Whole seconds since the epoch, as decimal text.
    return QString::number(Clock::current().currentDateTime().toSecsSinceEpoch());
}

// Every new document of the game page (a reload or a change of location of its own, a
// renderer's reload) has heard no sign-in: payment results wait until it has.
void ViewController::webViewDidStartProvisionalNavigation(WebView *)
{
    core()->nvjh_gamePageLoading();
}

void ViewController::webViewDidFinishNavigation(WebView *)
{
    qCInfo(lcHost).noquote() << "页面加载完成" << Q_FUNC_INFO;
    // Only a finished load clears the counts. Until then failures add up to longer waits and
    // renderer ends add up to giving up; a page that finishes loading and then dies is counted
    // from one again.
    m_provisionalFailures = 0;
    m_rendererEnds = 0;
    if (m_activityIndicator)
        m_activityIndicator->stopAnimating();
}

void ViewController::webViewDidFailProvisionalNavigationWithError(WebView *, const WebError &error)
{
    qCInfo(lcHost).noquote() << Q_FUNC_INFO << error.code << error.text;
    reloadAfterFailure();
}

// The page's renderer died: the game is loaded again, as after a page's logout but with the
// signed-in session left as it is; a renderer that keeps dying is given the same back-off.
void ViewController::webViewWebContentProcessDidTerminate(WebView *)
{
    // What was told into the dead page and not run is told again after its next sign-in.
    core()->nvjh_gamePageLoading();
    // After giving up, further renderer ends are neither counted nor announced again.
    if (m_gaveUp)
        return;
    // Counted before the comparison: with a limit of 3, say, the first two ends reload the page
    // and the third shows the notice.
    if (++m_rendererEnds >= MaxRendererEnds) {
        qCWarning(lcHost) << "the game page's renderer ended" << m_rendererEnds << "times in a row: not loading it again";
        presentGameCannotShow();
        return;
    }
    qCWarning(lcHost) << "the game page's renderer ended: loading the game page again";
    // This raises m_provisionalFailures as well, so failed loads and renderer ends share one
    // back-off.
    reloadAfterFailure();
}

// Once, for the rest of the run: the page is not loaded again, and the player may start the
// application again (started again in place, it gets a web engine of its own). Until then the
// game area says so and offers the restart itself, should the player put the alert aside.
void ViewController::presentGameCannotShow()
{
    // Set before stopLoading: should the stop be reported as a failed load, reloadAfterFailure
    // returns at once.
    m_gaveUp = true;
    Dispatch::cancel(m_pendingReload);
    m_pendingReload = 0;
    // The engine would otherwise go on with a load under way, and ask for a renderer again.
    m_wkWebView->stopLoading();
    if (m_activityIndicator)
        m_activityIndicator->stopAnimating();
    if (!m_gameCannotShow) {
        m_gameCannotShow = new GameCannotShowView(view());
        m_gameCannotShow->setGeometry(view()->rect());
        connect(m_gameCannotShow, &GameCannotShowView::restartRequested, this, &ViewController::restart);
        // Just over the page, under whatever stands over the game (covers, props windows).
        const QObjectList &layers = view()->children();
        // Children are held in stacking order, lowest first, and the new view starts last, on top.
        // From page, indicator, cover, new view it moves under the indicator, giving page, new
        // view, indicator, cover. With no other widget over the page it stays where it is.
        for (qsizetype i = layers.indexOf(m_wkWebView) + 1; i < layers.size(); ++i) {
            if (auto *above = qobject_cast<QWidget *>(layers.at(i)); above && above != m_gameCannotShow) {
                m_gameCannotShow->stackUnder(above);
                // layers refers to the live child list, which stackUnder reorders, so the loop has
                // to end here.
                break;
            }
        }
        m_gameCannotShow->show();
    }
    // Over every screen open at the time (a props or sign-in window too).
    gameCannotShowAlert()->show();
}

AlertController *ViewController::gameCannotShowAlert()
{
    AlertController *alert = AlertController::alertControllerWithTitle(QStringLiteral("游戏无法显示"),
                                                                       GameCannotShowView::Message);
    // restart is static and the action captures nothing, so the alert does not depend on this
    // controller staying alive.
    alert->addAction({QStringLiteral("重新启动"), AlertAction::Style::Default, [] { restart(); }});
    alert->addAction({QStringLiteral("取消"), AlertAction::Style::Cancel, nullptr});
    return alert;
}

void ViewController::restart()
{
    qCInfo(lcHost) << "the player restarts the application";
    // False means the application could not be started again, and the player is asked to reopen it
    // by hand.
    if (Application::sharedApplication().relaunch())
        return;
    AlertController *alert = AlertController::alertControllerWithTitle(
        QStringLiteral("无法重新启动"), QStringLiteral("找不到本程序的文件，请关闭后重新打开。"));
    alert->addAction({QStringLiteral("确定"), AlertAction::Style::Cancel, nullptr});
    alert->show();
}

void ViewController::reloadAfterFailure()
{
    if (m_gaveUp)
        return;
    // Counted before the delay is worked out, so the first failure asks for retryDelayMs(1), which
    // is 0.
    ++m_provisionalFailures;
    const qint64 delay = retryDelayMs(m_provisionalFailures);
    qCInfo(lcHost) << "game page reload in" << delay << "ms";
    if (m_activityIndicator)
        m_activityIndicator->startAnimating();
    // At most one reload is waiting: a second failure replaces the earlier timer with one of its
    // own delay.
    Dispatch::cancel(m_pendingReload);
    m_pendingReload = Dispatch::after(delay, this, [this] {
        // This timer has fired, so loadGamePage should find nothing to cancel.
        m_pendingReload = 0;
        loadGamePage();
    });
}

void ViewController::webViewRunJavaScriptAlertPanelWithMessage(WebView *, const QString &,
                                                               std::function<void()> completionHandler)
{
    // The page's script waits for this answer, so it is given at once; no panel is shown and the
    // message is dropped.
    completionHandler();
}

void ViewController::webViewRunJavaScriptConfirmPanelWithMessage(WebView *, const QString &message,
                                                                 std::function<void(bool)> completionHandler)
{
    // From here the page waits for the player, not for a load.
    if (m_activityIndicator)
        m_activityIndicator->stopAnimating();
    AlertController *alert = AlertController::alertControllerWithTitle(QStringLiteral("提示"), message);
    // The handler is copied into both actions because they run after this method has returned;
    // cancelling answers false and confirming true.
    alert->addAction({QStringLiteral("取消"), AlertAction::Style::Cancel, [completionHandler] { completionHandler(false); }});
    alert->addAction({QStringLiteral("确认"), AlertAction::Style::Default, [completionHandler] { completionHandler(true); }});
    presentViewController(alert, true);
    if (presentedViewController() != alert) {
        // Nothing can be shown over what is already presented: answer instead of leaving the page waiting.
        alert->deleteLater();
        completionHandler(false);
    }
}

void ViewController::webViewRunJavaScriptTextInputPanelWithPrompt(
    WebView *, const QString &prompt, const QString &defaultText,
    std::function<void(std::optional<QString>)> completionHandler)
{
    AlertController *alert = AlertController::alertControllerWithTitle(prompt, QString());
    alert->addTextFieldWithConfigurationHandler([defaultText](QLineEdit *field) { field->setText(defaultText); });
    // value(0) gives null for an empty list, and the QPointer turns null if the field goes before
    // the button is pressed. The page then gets an empty text.
    QPointer<QLineEdit> field = alert->textFields().value(0);
    // This is the only action, so the page hears nullopt just when the prompt could not be
    // presented.
    alert->addAction({QStringLiteral("完成"), AlertAction::Style::Default, [field, completionHandler] {
                          completionHandler(field ? field->text() : QString());
                      }});
    presentViewController(alert, true);
    if (presentedViewController() != alert) {
        alert->deleteLater();
        completionHandler(std::nullopt);
    }
}

void ViewController::nvjh_LightGetChannelLoginCallBack(const QJsonObject &loginInfo)
{
    // Kept beyond this call because later pay and role messages are completed with it.
    m_super_user_id = Value::text(loginInfo.value(QStringLiteral("super_user_id")));
    m_serviceToken = Value::text(loginInfo.value(QStringLiteral("token")));
    callJS({{QStringLiteral("action"), QStringLiteral("loginNotify")},
            {QStringLiteral("data"),
             QJsonObject{{QStringLiteral("super_user_id"), m_super_user_id}, {QStringLiteral("token"), m_serviceToken}}}});
}

void ViewController::getUpdateRoleCallBack(const QJsonObject &)
{
    // The callback's argument is not passed on: the page learns only that the role update was
    // answered.
    callJS({{QStringLiteral("action"), QStringLiteral("uploadGameRoleInfo")}, {QStringLiteral("data"), QString()}});
}

// Nothing is told to the page for this callback.
void ViewController::canEnterListenCallBack(const QString &) {}

void ViewController::sendPayNotify(const QJsonObject &order, const QString &status)
{
    // The one order id goes out twice, as order_id and as channel_order, while cp_order is taken
    // from the order's cpOrder. A status of "1" means paid and "2" failed.
    const QString orderId = Value::text(order.value(QStringLiteral("order_id")));
    const bool paid = status == QLatin1String("1");
    // Heard only once the page ran it: a page that went first hears it again after its next
    // sign-in.
    const auto ran = [orderId, paid](bool ran) {
        // The callback holds copies of the id and the result, not the controller, so it can still
        // run after the controller has gone.
        if (ran)
            core()->nvjh_payResultHeard(orderId, paid);
        else
            qCInfo(lcHost) << "a payment result did not run in the page; it is told again after the next sign-in";
    };
    callJS({{QStringLiteral("action"), QStringLiteral("payNotify")},
            {QStringLiteral("data"), QJsonObject{{QStringLiteral("status"), status},
                                                 {QStringLiteral("order_id"), orderId},
                                                 {QStringLiteral("channel_order"), orderId},
                                                 {QStringLiteral("cp_order"), Value::text(order.value(QStringLiteral("cpOrder")))}}}},
           ran);
}

void ViewController::getPaySuccessCallBack(const QJsonObject &order)
{
    qCInfo(lcHost) << "getPaySuccessCallBack";
    sendPayNotify(order, QStringLiteral("1"));
}

void ViewController::getPayFailCallBack(const QJsonObject &order)
{
    qCInfo(lcHost) << "getPayFailCallBack";
    sendPayNotify(order, QStringLiteral("2"));
}

void ViewController::logOutCallBack(const QString &)
{
    callJS({{QStringLiteral("action"), QStringLiteral("clientlogout")}, {QStringLiteral("data"), QString()}});
    // Going through loadGamePage also drops a retry that is waiting, so it does not load the page
    // once more.
    loadGamePage();
    if (m_activityIndicator)
        m_activityIndicator->startAnimating();
}

void ViewController::rechargeCallBack(const QString &)
{
    // goPay goes out without a data field, unlike the other actions sent to the page.
    callJS({{QStringLiteral("action"), QStringLiteral("goPay")}});
}

} // namespace Host
