/*
 * Carries sign-in, role reports, orders and logout between the game page (the delegate), the
 * channel adapter, the props windows and the aggregation service. A step starts in an nvjh_
 * method, posts a form to the service, stores what the accepted reply brings, and goes on to the
 * adapter or the page through CoreQueues. The steps build on each other: sign-in yields the user
 * id that a role report needs, and the accepted role supplies most fields of an order. Replies and
 * queued blocks hold a Session, which a logout or a replaced sign-in ends, so late answers are
 * dropped; payment results hold a plain QPointer and still arrive. Repeated calls are held off by
 * timed flags.
 */
#include "JHLCoreEntity.h"

#include "AggregationSignature.h"
#include "AlertController.h"
#include "Button.h"
#include "Clock.h"
#include "CoreQueues.h"
#include "Json.h"
#include "Log.h"
#include "NVGiftPanes.h"
#include "NVJHFunDataFormat.h"
#include "NVJHNoticeView.h"
#include "NVJHUUID.h"
#include "NVMallPanes.h"
#include "NVPropsWindows.h"
#include "NVScale.h"
#include "NVWelfarePanes.h"
#include "Pasteboard.h"
#include "PropertyList.h"
#include "Record.h"
#include "SNVDetectParam.h"
#include "SNVJHNetworkManager.h"
#include "SNVJHTool.h"
#include "Screen.h"
#include "Settings.h"
#include "StatusToast.h"
#include "TestHooks.h"
#include "Value.h"
#include "ViewController.h"
#include "Window.h"
#include "libNVJHLightChannel.h"

#include <QTimeZone>

namespace {

// While this is set, sharedInstance() returns it instead of the built-in core. It is not owned
// here: neither the setter nor the reset deletes it.
JHLCoreEntity *g_replacement = nullptr;

const QString kSuccess = QStringLiteral("success");
const QString kOsType = QStringLiteral("2");
// How long an accepted sign-in start, role report or order keeps further ones of its kind out.
// With 1000, a call at 0 ms passes, one at 400 ms is turned away, and one at 1200 ms passes again.
constexpr qint64 kEntryGuardMs = 1000;
constexpr qint64 kPropsGuardMs = 2000;

// Read from the settings at each signing, so no copy is kept in the core. Role and order
// signatures share this one key.
QString signKey()
{
    return Settings::value(QStringLiteral("aggregation"), QStringLiteral("sign_key"));
}

// Reply fields go through this one conversion, which is why status codes are compared as the text
// "200" rather than as numbers.
QString text(const QJsonValue &object, const QString &key)
{
    return Value::text(Value::member(object, key));
}

// The record parsed from a JSON text; an empty record when the text is not a JSON object.
template <typename T>
T recordFromJsonText(const QString &json)
{
    return Record::from<T>(Json::parse(json).value_or(QJsonValue()));
}

const QString kOrderFailed = QStringLiteral("下单失败");

// Both keys are present with a string value whatever is known, a null text becoming an empty one.
// An order turned away before it has an id gives order_id "" and cpOrder with the game's number.
QJsonObject paymentResult(const QString &orderId, const QString &cpOrder)
{
    return QJsonObject{{QStringLiteral("order_id"), orderId.isNull() ? QString(QLatin1String("")) : orderId},
                       {QStringLiteral("cpOrder"), cpOrder.isNull() ? QString(QLatin1String("")) : cpOrder}};
}

// The result of the order a cashier was opened for: its aggregation order id and the
// game's order number.
QJsonObject paymentResult(const NVJHChannelOrderInfo &order)
{
    // The field gameOrderSn holds the service's order id here, because nvjh_superOrder puts it
    // there. The game's own number survives in the params that were posted, so it is read back
    // from them.
    return paymentResult(order.gameOrderSn, text(order.params, QStringLiteral("game_order_sn")));
}

} // namespace

JHLCoreEntity *JHLCoreEntity::sharedInstance()
{
    // Looked at before the static below, so a test that installs its own core first does not cause
    // the built-in one to be constructed.
    if (g_replacement)
        return g_replacement;
    // The initialiser of a function-local static runs once, so the reset hook is registered a
    // single time, and not before the built-in core is first asked for.
    static JHLCoreEntity *core = [] {
        TestHooks::onReset([] { JHLCoreEntity::resetForTesting(); });
        return new JHLCoreEntity;
    }();
    return core;
}

void JHLCoreEntity::setSharedInstanceForTesting(JHLCoreEntity *core)
{
    g_replacement = core;
}

// The replacement is dropped first, so that sharedInstance() yields the built-in core. That object
// is emptied in place rather than recreated, so pointers to it held elsewhere stay valid. The
// session generation is raised, not set back to zero, so its numbers are not used again by the
// next test.
void JHLCoreEntity::resetForTesting()
{
    g_replacement = nullptr;
    JHLCoreEntity *core = sharedInstance();
    core->m_delegate = nullptr;
    core->m_delegateObject = nullptr;
    core->m_delegateIsObject = false;
    core->m_platform_id.clear();
    core->m_loginResponse = {};
    core->m_rolesurperdic = {};
    core->clearSignInState();
    core->initBaseDatas();
    core->m_loginWaitingSession.reset();
    core->tool().resetForTesting();
    delete core->m_ageBtn;
}

// Both helpers are made on first use and may still be null here; deleting a null pointer does
// nothing.
JHLCoreEntity::~JHLCoreEntity()
{
    delete m_detect;
    delete m_tool;
}

// Built at the first call and owned by the core until its destructor. Callers get a reference and
// must not delete it.
SNVDetectParam &JHLCoreEntity::detect()
{
    if (!m_detect)
        m_detect = new SNVDetectParam;
    return *m_detect;
}

SNVJHTool &JHLCoreEntity::tool()
{
    if (!m_tool)
        m_tool = new SNVJHTool;
    return *m_tool;
}

// The click handler is connected only when the button is made. Later calls return the same button,
// so showing the badge again does not stack up handlers and one click asks for one notice.
Button *JHLCoreEntity::ageBtn()
{
    if (!m_ageBtn) {
        m_ageBtn = new Button;
        connect(m_ageBtn, &QAbstractButton::clicked, this, [this] { ageBtnClick(); });
    }
    return m_ageBtn;
}

// Callers test the result for null right before each call and do not keep it. A listener that is a
// QObject is seen to be gone once its guarded pointer turns null. Any other listener is returned
// as it was set, so it must be replaced or unset before it is destroyed.
JHLCoreEntityDelegate *JHLCoreEntity::delegate() const
{
    if (m_delegateIsObject && m_delegateObject.isNull())
        return nullptr;
    return m_delegate;
}

// Registering the page also makes the core the delegate of the channel adapter and of the props
// windows, so their callbacks arrive here and are passed on from here. A null listener is allowed
// and leaves delegate() returning null.
void JHLCoreEntity::nvjh_setStartLoginListener(JHLCoreEntityDelegate *listener)
{
    m_delegate = listener;
    // The cross-cast finds out whether the listener is also a QObject. The result is kept as a
    // separate flag, because a null m_delegateObject alone could mean either a deleted QObject or
    // a listener that was never one.
    m_delegateObject = dynamic_cast<QObject *>(listener);
    m_delegateIsObject = !m_delegateObject.isNull();
    libNVJHLightChannel::sharedInstance()->setDelegate(this);
    NVPropsSDK::sharedInstance()->setDelegate(this);
}

// Returns true to the caller that may go on and raises the flag for delayMs. The flag falls by
// time, not when the work is done, so a slow reply does not keep the entry closed. The timer
// writes through the reference later, so the flag has to be a member of this core, not a local
// variable.
bool JHLCoreEntity::enterGuard(bool &flag, qint64 delayMs)
{
    if (flag)
        return false;
    flag = true;
    Dispatch::after(delayMs, this, [&flag] { flag = false; });
    return true;
}

// ---- start-up -------------------------------------------------------------------------

bool JHLCoreEntity::applicationDidFinishLaunchingWithOptions(const QVariantMap &launchOptions)
{
    // The adapter is the source of the platform id, so it is asked before the props and the notice
    // are set up with that id. Its own launch hook comes last, when the core, the panes and the
    // props are ready for what it may call back.
    libNVJHLightChannel *adapter = libNVJHLightChannel::sharedInstance();
    // A function rather than a value: the network manager gets the id from the adapter whenever it
    // asks. The member below is a copy taken once, used for the sign-in form, role reports and the
    // age notice.
    SNVJHNetworkManager::setPlatformIdSource([] { return libNVJHLightChannel::sharedInstance()->platformId(); });
    m_platform_id = adapter->platformId();
    NVPropsWindowLink::setShared(&NVPropsWindows::shared());
    NVMallPanes::registerPanes();
    NVGiftPanes::registerPanes();
    NVWelfarePanes::registerPanes();
    NVPropsSDK::sharedInstance()->props_initDatasWithDevicesInfo(NVJHUUID::uuidForDevice(), m_platform_id);
    tool().nvSetNoticeViewWithPlatform_ID(m_platform_id);
    initBaseDatas();
    adapter->applicationDidFinishLaunchingWithOptions(launchOptions);
    return true;
}

// Lowers the entry flags, so that each guarded entry accepts its next call at once. It runs at
// start-up and at a test reset; a logout does not come through here and leaves running guard
// delays as they are.
void JHLCoreEntity::initBaseDatas()
{
    m_isStartTimer = false;
    m_isOpenGiftProps = false;
    m_isOpenHallProps = false;
    m_isOpenDiscountProps = false;
    m_isRoleReport = false;
    m_isPayData = false;
    m_isLogin = false;
}

// ---- sign-in --------------------------------------------------------------------------

void JHLCoreEntity::nvjh_lightLoginStart()
{
    // Returning here also skips the badge, so a burst of calls neither redraws it nor asks for the
    // notice again.
    if (!enterGuard(m_isLogin, kEntryGuardMs))
        return;
    setAgeButton();
    // One screen at a time: the sign-in window waits for the start-up notice to close, and
    // opens once however often the page asks meanwhile. A logout meanwhile drops it; a start
    // after that logout waits afresh.
    if (m_loginWaitingSession == m_sessionGeneration)
        return;
    // Remembers the generation that is waiting. With generation 3 stored, another start in
    // generation 3 returns above; a logout makes it 4, the stored 3 no longer matches, and the
    // next start stores 4 and waits anew.
    m_loginWaitingSession = m_sessionGeneration;
    // The services down at start: their notice comes first now, should they answer.
    tool().askAgainForStartUpNoticeIfUnanswered();
    // Taken before the wait, so the block below belongs to the present session. If a logout ends
    // that session first, get() gives null and the window stays closed.
    const Session session(this);
    tool().afterStartUpNotice([session] {
        JHLCoreEntity *core = session.get();
        if (!core)
            return;
        // Cleared before the window opens, so that a later start in the same session, for example
        // after the player closed the window, is not mistaken for one still waiting.
        core->m_loginWaitingSession.reset();
        libNVJHLightChannel::sharedInstance()->nvjhChannel_lightLoginStart();
    });
}

// Second step of the sign-in: the channel has its own token and user id, and these are now
// registered with the aggregation service. What the page is told later are the service's id and
// token, not these.
void JHLCoreEntity::nvjhChannel_LightGetChannelLoginCallBack(const QJsonObject &login)
{
    const QString token = text(login, QStringLiteral("token"));
    const QString uid = text(login, QStringLiteral("uid"));
    QString channelCode = text(login, QStringLiteral("channel_code"));
    // A missing code and the text "(null)" both count as blank and are sent as an empty string, so
    // the form keeps its channel_code field.
    if (NVJHFunDataFormat::isBlankString(channelCode))
        channelCode = QString(QLatin1String(""));
    nvjh_superLoginCallBackWithGame_id(NVJHFunDataFormat::NVJHGetGameID(), token, m_platform_id, uid, channelCode,
                                       libNVJHLightChannel::sharedInstance()->loginUrl());
}

// Posts the channel's sign-in and ends in one of three ways: the page gets the login info, a
// refusal alert is shown, or, without a reply, an alert offers to repeat the call. The parameters
// carry everything the form needs besides the fixed os_type, so a retry can call this again with
// the same values.
void JHLCoreEntity::nvjh_superLoginCallBackWithGame_id(const QString &game_id, const QString &token,
                                                       const QString &platform_id, const QString &uid,
                                                       const QString &channel_code, const QString &url)
{
    const QJsonObject form{{QStringLiteral("game_id"), game_id},   {QStringLiteral("token"), token},
                           {QStringLiteral("platform_id"), platform_id}, {QStringLiteral("uid"), uid},
                           {QStringLiteral("channel_code"), channel_code}, {QStringLiteral("os_type"), kOsType}};
    const Session session(this);
    SNVJHNetworkManager::PostWithURL(
        url, form,
        [session](const QJsonValue &reply) {
            JHLCoreEntity *self = session.get();
            if (!self)
                return;
            // Stored before the code is checked, so a refused reply replaces the earlier one too.
            // The adapter gets it later as the responseObject of a role report. A reply that is
            // not an object is kept as an empty one.
            self->m_loginResponse = Value::objectOrEmpty(reply);
            const QString code = text(reply, QStringLiteral("code"));
            const QJsonValue data = Value::member(reply, QStringLiteral("data"));
            if (code != QLatin1String("200")) {
                self->presentSignInFailure(text(reply, QStringLiteral("msg")));
                return;
            }
            // A user id or token that is missing, null, empty or "(null)" fails the sign-in;
            // the msg of a "200" reply is a success text, so the alert says so itself.
            const QJsonValue userIdValue = Value::member(data, QStringLiteral("super_user_id"));
            const QJsonValue tokenValue = Value::member(data, QStringLiteral("token"));
            if (NVJHFunDataFormat::isBlankString(userIdValue) || NVJHFunDataFormat::isBlankString(tokenValue)) {
                qCWarning(lcCore) << "sign-in reply without user id or token refused";
                self->presentSignInFailure(QStringLiteral("登录失败"));
                return;
            }
            const QString userId = Value::text(userIdValue);
            const QString serviceToken = Value::text(tokenValue);
            // From here on role reports, orders and the enter check act for this user. The id
            // stays until clearSignInState() empties it.
            self->m_super_user_id = userId;
            if (serviceToken.size() < 6)
                return;
            // Computed from today's date, not read from the reply: on 2024-05-10 the offsets give
            // 2005-03-09.
            const QString birthday = getTimeFromTimestamp(rofGetExpectTimestamp(-19, -2, -1));
            const QJsonObject loginInfo{{QStringLiteral("channel_id"), self->m_platform_id},
                                        {QStringLiteral("super_user_id"), userId},
                                        {QStringLiteral("token"), serviceToken},
                                        {QStringLiteral("auth"), QStringLiteral("1")},
                                        {QStringLiteral("birthday"), birthday}};
            // The session is looked up again inside the block, because a logout can come between
            // the reply and the second queue hop. The page must not hear of a sign-in that has
            // already ended.
            CoreQueues::globalThenMain([session, loginInfo] {
                JHLCoreEntity *self = session.get();
                if (!self || !self->delegate())
                    return;
                self->delegate()->nvjh_LightGetChannelLoginCallBack(loginInfo);
                // The page has heard who is signed in: results kept for that account are due.
                libNVJHLightChannel::sharedInstance()->nvjhChannel_loginNotified();
            });
        },
        [session, game_id, token, platform_id, uid, channel_code, url](const QString &message) {
            JHLCoreEntity *self = session.get();
            if (!self)
                return;
            qCWarning(lcCore) << "sign-in registration got no reply:" << message;
            // The retry captures copies of the arguments, since the references are gone by the
            // time a button is tapped. It goes through the session, so a tap after a logout sends
            // nothing.
            self->presentSignInUnanswered(message, [session, game_id, token, platform_id, uid, channel_code, url] {
                if (JHLCoreEntity *core = session.get())
                    core->nvjh_superLoginCallBackWithGame_id(game_id, token, platform_id, uid, channel_code, url);
            });
        });
}

// For a sign-in the service answered but did not accept. The alert offers no retry and leaves the
// channel's own sign-in as it is, unlike presentSignInUnanswered(). It captures only the message,
// so it needs neither the core nor its session to be alive.
void JHLCoreEntity::presentSignInFailure(const QString &message)
{
    Dispatch::mainAsync([message] {
        ViewController *root = Window::applicationWindow()->rootViewController();
        // The screen is looked up inside the queued block, so the alert goes to the one that is
        // there when it is shown. With no root there is nothing to present on, and the message
        // goes to the log alone.
        if (!root) {
            qCWarning(lcCore) << "sign-in refused and no screen to tell it on:" << message;
            return;
        }
        auto *alert = AlertController::alertControllerWithTitle(QString(), message);
        alert->addAction({QStringLiteral("复制设备码"), AlertAction::Style::Default,
                          [] { Pasteboard::generalPasteboard().setString(NVJHUUID::uuidForDevice()); }});
        alert->addAction({QStringLiteral("取消"), AlertAction::Style::Cancel, nullptr});
        // Over whatever is shown then (a cashier, the user centre): else it would not show at all.
        root->topmostViewController()->presentViewController(alert, true);
    });
}

// The channel is signed in but the service has not confirmed it. That half-finished state is kept
// while the alert is open: the retry builds on it, and cancelling drops it.
void JHLCoreEntity::presentSignInUnanswered(const QString &message, const std::function<void()> &retry)
{
    const Session session(this);
    Dispatch::mainAsync([session, message, retry] {
        // A logout meanwhile has ended the session already.
        if (!session.get())
            return;
        ViewController *root = Window::applicationWindow()->rootViewController();
        if (!root) {
            qCWarning(lcCore) << "sign-in unanswered and no screen to tell it on; the channel session ends";
            // With no screen nobody can choose between retry and cancel, so this ends as a cancel
            // would. Otherwise the channel would stay signed in with no user id in the core.
            libNVJHLightChannel::sharedInstance()->nvjhChannel_dropSignIn();
            return;
        }
        auto *alert = AlertController::alertControllerWithTitle(QStringLiteral("登录失败"), message);
        alert->addAction({QStringLiteral("重试"), AlertAction::Style::Default, retry});
        // Checked at the tap, not when the alert is built: by then a logout may have ended this
        // session and another sign-in may have begun, which this cancel must not drop.
        alert->addAction({QStringLiteral("取消"), AlertAction::Style::Cancel, [session] {
                              if (session.get())
                                  libNVJHLightChannel::sharedInstance()->nvjhChannel_dropSignIn();
                          }});
        // Over whatever is shown then (a cashier, the user centre): else it would not show at all.
        root->topmostViewController()->presentViewController(alert, true);
    });
}

// Moves the current local time by the given offsets, negative ones going back, and returns the
// seconds since the epoch as text. Years are applied first, then months, then days, and Qt
// shortens a day the target month lacks. For -19, -2, -1 on 2024-02-29 the steps are 2005-02-28,
// 2004-12-28 and 2004-12-27.
QString JHLCoreEntity::rofGetExpectTimestamp(int year, int month, int day)
{
    const QDateTime now = Clock::current().currentDateTime().toLocalTime();
    const QDateTime expected = now.addYears(year).addMonths(month).addDays(day);
    return QString::number(expected.toSecsSinceEpoch());
}

// Converts back to local time, as rofGetExpectTimestamp() started from it; formatting in UTC could
// give the day before or after. A text that is not a number is read as 0 and gives the date of the
// epoch.
QString JHLCoreEntity::getTimeFromTimestamp(const QString &timestamp)
{
    const QDateTime date = QDateTime::fromSecsSinceEpoch(timestamp.toLongLong()).toLocalTime();
    return date.toString(QStringLiteral("yyyy-MM-dd"));
}

// ---- logout ---------------------------------------------------------------------------

void JHLCoreEntity::clearSignInState()
{
    // Raising the generation is what ends the session: Session handles taken before stop yielding
    // the core, so replies still on their way cannot write into the state cleared below or open a
    // window.
    ++m_sessionGeneration;
    m_isStartTimer = false;
    // An empty id is the signed-out state that the enter check tests for. Emptying the role model
    // as well keeps the next account's order from carrying the previous account's role.
    m_super_user_id = QString(QLatin1String(""));
    m_roleModel = {};
    m_payModel = {};
    m_roleLevel = QString(QLatin1String(""));
}

// Clears the core's state before the channel is asked, so answers that come in while the channel
// logs out are already stale. The page is not told from here; it hears through
// nvjhChannel_logOutCallBack().
void JHLCoreEntity::nvjh_logout()
{
    clearSignInState();
    libNVJHLightChannel::sharedInstance()->nvjhChannel_logout();
    qCInfo(lcCore) << "novu logout";
}

// Reached when the channel reports a logout, whether or not nvjh_logout() asked for it. After
// nvjh_logout() the state is cleared a second time, which raises the generation once more.
void JHLCoreEntity::nvjhChannel_logOutCallBack(const QString &)
{
    // Has to come before the page is told. The page may start a new sign-in inside its callback,
    // and clearing afterwards would end that new session.
    clearSignInState();
    if (delegate())
        delegate()->logOutCallBack(kSuccess);
    NVPropsSDK::sharedInstance()->props_logout();
    qCInfo(lcCore) << "novu logOutCallBack";
}

// The page signed in again as someone else without a logout: what the old session kept goes
// as at a logout (its role, its props windows and timers), and the page hears the new
// sign-in's loginNotify rather than a logout.
void JHLCoreEntity::nvjhChannel_sessionReplaced()
{
    clearSignInState();
    NVPropsSDK::sharedInstance()->props_logout();
    qCInfo(lcCore) << "a new sign-in replaced the session";
}

// ---- props openers --------------------------------------------------------------------

void JHLCoreEntity::nvjh_openGmShop()
{
    // Each opener has its own flag, so opening the shop does not hold up the resource store or the
    // discount window. A repeated tap within 2000 ms is dropped without a message.
    if (enterGuard(m_isOpenGiftProps, kPropsGuardMs))
        NVPropsSDK::sharedInstance()->props_openPropsShop();
}

void JHLCoreEntity::nvjh_openResourceStore()
{
    if (enterGuard(m_isOpenHallProps, kPropsGuardMs))
        NVPropsSDK::sharedInstance()->props_openResourceStore();
}

void JHLCoreEntity::nvjh_openSuperDiscount()
{
    if (enterGuard(m_isOpenDiscountProps, kPropsGuardMs))
        NVPropsSDK::sharedInstance()->props_openSuperDiscount();
}

// ---- age badge ------------------------------------------------------------------------

void JHLCoreEntity::setAgeButton()
{
    const QVariantMap plist = Bundle::plistResource(QStringLiteral("NVJHPLIST")).value_or(QVariantMap());
    const QString age = Value::text(plist.value(QStringLiteral("age")));
    // The position must be two parts parted by one comma: "10,200" puts the badge at x 10 and y
    // 200 before scaling. An empty text or "10" splits into a single part, and no badge is made or
    // moved.
    const QStringList position = Value::text(plist.value(QStringLiteral("position"))).split(QLatin1Char(','));
    if (position.size() != 2)
        return;
    // The 16 badge is the default, so a missing or different age shows it; only the exact texts
    // "8" and "12" select the other images.
    QString image = QStringLiteral("NVFUNSDK.bundle/age16");
    if (age == QLatin1String("8"))
        image = QStringLiteral("NVFUNSDK.bundle/age8");
    else if (age == QLatin1String("12"))
        image = QStringLiteral("NVFUNSDK.bundle/age12");
    Button *badge = ageBtn();
    // Set on each call, as the one button is reused and the orientation may have changed since.
    // The badge is 55 by 80 before NVScaleFrame() fits it to the screen.
    badge->setBackgroundImage(image, Button::Normal);
    badge->setGeometry(NVScaleFrame(Screen::main().isLandscape(), double(Value::integerValue(position.at(0))),
                                    double(Value::integerValue(position.at(1))), 55, 80));

    Window *window = Window::applicationWindow();
    // The root controller's view is preferred; the window itself is the parent while there is no
    // root controller.
    QWidget *parent = window->rootViewController() ? window->rootViewController()->view() : window;
    badge->setParent(parent);
    // Qt hides a widget when its parent changes, so it has to be shown again after setParent().
    // Raising it then puts it above the parent's other children.
    badge->show();
    badge->raise();
}

// Fetches the notice for this game and platform and shows it when the code is "200"; another code
// shows nothing from here. The handler captures nothing of the core, so a logout meanwhile does
// not stop the notice. The two ids go into a single arg() call, which keeps a "%2" inside the
// first from being replaced by the second.
void JHLCoreEntity::ageBtnClick()
{
    const QString url = (ServiceRequestLayer::propsBaseURL() + QStringLiteral("/notice/index?game_id=%1&platform_id=%2"))
                            .arg(NVJHFunDataFormat::NVJHGetGameID(), m_platform_id);
    SNVJHNetworkManager::getWithURL(
        url,
        [](const QJsonValue &reply) {
            if (text(reply, QStringLiteral("code")) != QLatin1String("200"))
                return;
            auto *notice = new NVJHNoticeView;
            notice->binData(Value::member(reply, QStringLiteral("data")));
            notice->show();
        },
        nullptr);
}

// ---- role reports ---------------------------------------------------------------------

void JHLCoreEntity::nvjh_superRoleUpdate(const QString &roleJson)
{
    // The badge belongs to the sign-in phase and leaves the screen at a role report. This stands
    // before the guard, so a report that is turned away removes it too. The button itself is kept
    // for the next setAgeButton().
    if (m_ageBtn)
        m_ageBtn->setParent(nullptr);
    if (!enterGuard(m_isRoleReport, kEntryGuardMs))
        return;

    NVJSuperRoleModel role = recordFromJsonText<NVJSuperRoleModel>(roleJson);
    // These three come from the core whatever the page's JSON says, so a role is reported for the
    // user who is signed in. They are filled in before the check below, which therefore sees the
    // complete record.
    role.super_user_id = m_super_user_id;
    role.game_id = NVJHFunDataFormat::NVJHGetGameID();
    role.platform_id = m_platform_id;
    if (detect().nv_detectContainsEmptyString(role))
        return;
    // Has to stay ahead of the signing. The signature and the form are both built from the role
    // after this call, so they hold the same values.
    detect().nv_handleRoleParam(role);

    // The same random text goes into the signature and into the form, since the service needs it
    // to compute the signature again. Each report draws a new one.
    const QString random = NVJHFunDataFormat::NVJHMD5GetRandomStr();
    const QString sign = AggregationSignature::roleSign(role.super_user_id, role.game_id, role.service_id, random,
                                                        signKey());
    const QJsonObject params{{QStringLiteral("super_user_id"), role.super_user_id},
                             {QStringLiteral("game_id"), role.game_id},
                             {QStringLiteral("service_id"), role.service_id},
                             {QStringLiteral("service_name"), role.service_name},
                             {QStringLiteral("role_id"), role.role_id},
                             {QStringLiteral("role_name"), role.role_name},
                             {QStringLiteral("role_level"), role.role_level},
                             {QStringLiteral("power_value"), role.power_value},
                             {QStringLiteral("describe"), role.describe},
                             {QStringLiteral("money"), role.money},
                             {QStringLiteral("experience"), role.experience},
                             {QStringLiteral("random"), random},
                             {QStringLiteral("sign"), sign},
                             {QStringLiteral("os_type"), kOsType}};
    // Binds the reply to the present sign-in. Without it, a reply arriving after a logout would
    // store the old account's role for the next one.
    const Session session(this);
    SNVJHNetworkManager::PostWithURL(
        ServiceRequestLayer::aggregationBaseURL() + QStringLiteral("/role/index"), params,
        [session, role, params](const QJsonValue &reply) mutable {
            JHLCoreEntity *self = session.get();
            if (!self)
                return;
            // Kept before the code is checked, so it holds the last reply, accepted or not.
            // nvjhChannel_getUpdateRoleCallBack() hands it to the page.
            self->m_rolesurperdic = Value::objectOrEmpty(reply);
            if (text(reply, QStringLiteral("code")) != QLatin1String("200"))
                return;
            // There are two role ids from here on: role_id is the game's own, and superrole_id is
            // the one the service returned. The adapter is given the second, while an order form
            // sends the first.
            role.superrole_id = text(Value::member(reply, QStringLiteral("data")), QStringLiteral("role_id"));
            // Stored only once the service has accepted the role. Orders take their role, server,
            // platform and game from this model, so a refused report leaves the previous role in
            // force.
            self->m_roleModel = role;
            self->m_roleLevel = role.role_level;
            NVPropsSDK::sharedInstance()->props_roleUpdateWithRoleModel(role);

            NVJHChannelRoleInfo info;
            info.serviceId = role.service_id;
            info.serviceName = role.service_name;
            info.roleId = role.superrole_id;
            info.roleName = role.role_name;
            info.roleLevel = role.role_level;
            info.powerValue = role.power_value;
            info.params = params;
            // This is the reply to the sign-in, not the one to this role report.
            info.responseObject = self->m_loginResponse;
            CoreQueues::globalThenMain([session, info] {
                if (session.get())
                    libNVJHLightChannel::sharedInstance()->nvjhChannel_superRoleUpdate(info);
            });
        },
        nullptr);
}

// The adapter's argument is not used. The page gets the service's own reply to the role report,
// read when the block runs, so a newer reply that came in meanwhile is the one delivered.
void JHLCoreEntity::nvjhChannel_getUpdateRoleCallBack(const QJsonObject &)
{
    const Session session(this);
    CoreQueues::globalThenMain([session] {
        JHLCoreEntity *self = session.get();
        if (self && self->delegate())
            self->delegate()->getUpdateRoleCallBack(self->m_rolesurperdic);
    });
}

// ---- orders ---------------------------------------------------------------------------

void JHLCoreEntity::nvjh_superOrder(const QString &orderJson)
{
    // Parsed ahead of the guard, because the refusal below has to name the game's order number. A
    // text that is not a JSON object gives an empty record and so an empty number.
    NVJFunPayModel order = recordFromJsonText<NVJFunPayModel>(orderJson);
    // One order is placed at a time: a second asked meanwhile is not paid, and the page hears so.
    if (!enterGuard(m_isPayData, kEntryGuardMs)) {
        qCInfo(lcCore) << "an order asked while another is being placed is refused";
        tellPayFailure(paymentResult(QString(), order.game_order_sn));
        return;
    }

    // User, role and server are filled in from the core, replacing what the page's JSON held.
    // Until a role report has been accepted in this session the role model is empty, and these
    // fields are empty with it.
    order.super_user_id = m_super_user_id;
    order.superrole_id = m_roleModel.superrole_id;
    order.platform_id = m_roleModel.platform_id;
    order.role_id = m_roleModel.role_id;
    order.role_name = m_roleModel.role_name;
    order.service_id = m_roleModel.service_id;
    order.service_name = m_roleModel.service_name;
    if (detect().nv_detectPayContainsEmptyString(order))
        return;
    // Comes before the signature and the form, so that both are built from the order as this call
    // leaves it.
    detect().nv_handlePayParam(order, m_roleModel);

    // The application's own bundle identifier, replacing a package the page's JSON may name.
    order.package = Value::text(Bundle::infoValue(QStringLiteral("CFBundleIdentifier")));
    const QString random = NVJHFunDataFormat::NVJHMD5GetRandomStr();
    const QString sign = AggregationSignature::orderSign(order.super_user_id, order.platform_id, order.game_order_sn,
                                                         m_roleModel.game_id, random, signKey());
    const QJsonObject params{{QStringLiteral("good_id"), order.good_id},
                             {QStringLiteral("good_name"), order.good_name},
                             {QStringLiteral("platform_id"), m_roleModel.platform_id},
                             {QStringLiteral("game_id"), m_roleModel.game_id},
                             {QStringLiteral("game_order_sn"), order.game_order_sn},
                             {QStringLiteral("package"), order.package},
                             {QStringLiteral("super_user_id"), m_super_user_id},
                             {QStringLiteral("power_value"), m_roleModel.power_value},
                             {QStringLiteral("money"), order.money},
                             {QStringLiteral("service_id"), m_roleModel.service_id},
                             {QStringLiteral("service_name"), m_roleModel.service_name},
                             {QStringLiteral("role_id"), m_roleModel.role_id},
                             {QStringLiteral("role_name"), m_roleModel.role_name},
                             {QStringLiteral("remark"), order.remark},
                             {QStringLiteral("os_type"), kOsType},
                             {QStringLiteral("random"), random},
                             {QStringLiteral("sign"), sign}};
    // The session guards the reply and the hop to the adapter, so no cashier opens for an account
    // that has logged out since the order was sent.
    const Session session(this);
    SNVJHNetworkManager::PostWithURL(
        libNVJHLightChannel::sharedInstance()->orderUrl(), params,
        [session, order, params](const QJsonValue &reply) mutable {
            JHLCoreEntity *self = session.get();
            if (!self)
                return;
            // A refused order opens no cashier and leaves the current order as it is.
            if (text(reply, QStringLiteral("code")) != QLatin1String("200")) {
                // When the network manager shows this reply's message itself, a toast from here
                // would tell the player twice.
                if (SNVJHNetworkManager::showsMessageOf(reply))
                    return;
                const QString msg = text(reply, QStringLiteral("msg"));
                CoreQueues::globalThenMain([msg] { StatusToast::core().show(msg); });
                return;
            }
            // Accepted without an order id there is nothing the cashier could be paid for.
            const QJsonValue orderIdValue = Value::member(Value::member(reply, QStringLiteral("data")),
                                                          QStringLiteral("order_id"));
            if (NVJHFunDataFormat::isBlankString(orderIdValue)) {
                qCWarning(lcCore) << "order reply without an order id refused";
                CoreQueues::globalThenMain([] { StatusToast::core().show(kOrderFailed); });
                self->tellPayFailure(paymentResult(QString(), order.game_order_sn));
                return;
            }
            const QString orderId = Value::text(orderIdValue);
            order.superOrderID = orderId;
            // Set only for an accepted order that has an id. The copy is the one captured when the
            // order was sent, with superOrderID added.
            self->m_payModel = order;
            NVJHChannelOrderInfo info;
            info.goodID = order.good_id;
            info.payMoney = order.money;
            info.goodName = order.good_name;
            // The service's id goes into gameOrderSn, and the game's number stays in params. If
            // the game orders "A1" and the service answers "900", the adapter sees "900", and
            // paymentResult() later returns order_id "900" with cpOrder "A1".
            info.gameOrderSn = orderId;
            info.serviceId = order.service_id;
            info.serviceName = order.service_name;
            // The service's role id, as in the role report to the adapter. The role_id inside
            // params is the game's own, so the two may differ.
            info.roleId = self->m_roleModel.superrole_id;
            info.roleName = order.role_name;
            info.powerValue = self->m_roleModel.power_value;
            info.remark = order.remark;
            info.params = params;
            // Here this is the reply to the order itself, while a role report passes the sign-in
            // reply in the field of the same name.
            info.responseObject = Value::objectOrEmpty(reply);
            CoreQueues::globalThenMain([session, info] {
                if (session.get())
                    libNVJHLightChannel::sharedInstance()->nvjhChannel_superOrder(info);
            });
        },
        nullptr);
}

// An order from the props windows takes the same path as one from the page, so it shares the
// guard: either kind placed within the last second makes the other refused.
void JHLCoreEntity::props_order(const QString &orderJson)
{
    nvjh_superOrder(orderJson);
}

// The argument is not used; the page gets the fixed text "openChargeView". The call is made
// directly, without a queue hop.
void JHLCoreEntity::props_rechargeCallBack(const QString &)
{
    if (delegate())
        delegate()->rechargeCallBack(QStringLiteral("openChargeView"));
}

// The result is built at once from the order the adapter hands back, not from m_payModel, which a
// newer order may have replaced by then.
void JHLCoreEntity::nvjhChannel_getPaySuccessCallBack(const QJsonObject &, const NVJHChannelOrderInfo &order)
{
    const QJsonObject result = paymentResult(order);
    // A QPointer instead of a Session: a payment result is still delivered after a logout or a new
    // sign-in, as long as the core and a delegate exist.
    QPointer<JHLCoreEntity> self(this);
    CoreQueues::globalThenMain([self, result] {
        if (self && self->delegate())
            self->delegate()->getPaySuccessCallBack(result);
    });
    // The props windows are told straight away, without waiting for the queued call to the page.
    NVPropsSDK::sharedInstance()->postOrderNotification();
}

void JHLCoreEntity::nvjhChannel_getPayFailCallBack(const QJsonObject &, const NVJHChannelOrderInfo &order)
{
    tellPayFailure(paymentResult(order));
}

// Shared by a failure from the adapter, an order refused by the guard and a reply without an order
// id. The call is always queued, so a page that places an order does not get its failure while
// still inside that call. As with a paid order, the result outlives a logout.
void JHLCoreEntity::tellPayFailure(const QJsonObject &result)
{
    QPointer<JHLCoreEntity> self(this);
    Dispatch::mainAsync([self, result] {
        CoreQueues::globalThenMain([self, result] {
            if (self && self->delegate())
                self->delegate()->getPayFailCallBack(result);
        });
    });
}

void JHLCoreEntity::nvjh_gamePageLoading()
{
    libNVJHLightChannel::sharedInstance()->nvjhChannel_gamePageLoading();
}

void JHLCoreEntity::nvjh_payResultHeard(const QString &orderId, bool paid)
{
    libNVJHLightChannel::sharedInstance()->nvjhChannel_payResultHeard(orderId, paid);
}

// ---- enter check ----------------------------------------------------------------------

void JHLCoreEntity::nvjh_canEnterGameWithServiceID(const QString &serviceID, const QString &serviceName)
{
    // The three checks run in this order and stop at the first that fails, with a toast. In that
    // case no request is sent and the page's canEnterListenCallBack() is not called.
    if (NVJHFunDataFormat::isBlankString(serviceID)) {
        StatusToast::core().show(QStringLiteral("区服ID为空"));
        return;
    }
    if (NVJHFunDataFormat::isBlankString(serviceName)) {
        StatusToast::core().show(QStringLiteral("区服名为空"));
        return;
    }
    if (NVJHFunDataFormat::isBlankString(m_super_user_id)) {
        StatusToast::core().show(QStringLiteral("未检测到您的登录信息"));
        return;
    }
    // No Session is taken here, so the answer reaches the page even if the user has logged out
    // since asking.
    QPointer<JHLCoreEntity> self(this);
    tool().nvjh_canEnterGameWithServiceID(
        serviceID, serviceName, m_super_user_id,
        [self](const QString &result) {
            if (self && self->delegate())
                self->delegate()->canEnterListenCallBack(result);
        },
        [self](const QString &) {
            // The failure text is dropped and the page hears "0", so a check that was sent but
            // failed still gets an answer through the same callback.
            if (self && self->delegate())
                self->delegate()->canEnterListenCallBack(QStringLiteral("0"));
        });
}

// ---- application hooks ----------------------------------------------------------------

void JHLCoreEntity::applicationWillResignActive()
{
    // The application hooks hand their arguments to the adapter unchanged, and where there is a
    // result it is the adapter's. Apart from the launch hook, only applicationDidBecomeActive()
    // does something of its own.
    libNVJHLightChannel::sharedInstance()->applicationWillResignActive();
}
void JHLCoreEntity::applicationDidEnterBackground()
{
    libNVJHLightChannel::sharedInstance()->applicationDidEnterBackground();
}
void JHLCoreEntity::applicationWillEnterForeground()
{
    libNVJHLightChannel::sharedInstance()->applicationWillEnterForeground();
}
void JHLCoreEntity::applicationDidBecomeActive()
{
    // Coming back to the front is another chance to get a start-up notice that had no answer at
    // launch. A sign-in start may be waiting on that notice.
    tool().askAgainForStartUpNoticeIfUnanswered();
    libNVJHLightChannel::sharedInstance()->applicationDidBecomeActive();
}
void JHLCoreEntity::applicationWillTerminate()
{
    libNVJHLightChannel::sharedInstance()->applicationWillTerminate();
}
void JHLCoreEntity::applicationDidRegisterForRemoteNotificationsWithDeviceToken(const QByteArray &deviceToken)
{
    libNVJHLightChannel::sharedInstance()->applicationDidRegisterForRemoteNotificationsWithDeviceToken(deviceToken);
}
void JHLCoreEntity::applicationDidFailToRegisterForRemoteNotificationsWithError(const QString &error)
{
    libNVJHLightChannel::sharedInstance()->applicationDidFailToRegisterForRemoteNotificationsWithError(error);
}
void JHLCoreEntity::applicationDidReceiveRemoteNotification(const QVariantMap &userInfo)
{
    libNVJHLightChannel::sharedInstance()->applicationDidReceiveRemoteNotification(userInfo);
}
int JHLCoreEntity::applicationSupportedInterfaceOrientationsForWindow(QWidget *window)
{
    return libNVJHLightChannel::sharedInstance()->applicationSupportedInterfaceOrientationsForWindow(window);
}
bool JHLCoreEntity::applicationHandleOpenURL(const RawURL &url)
{
    return libNVJHLightChannel::sharedInstance()->applicationHandleOpenURL(url);
}
bool JHLCoreEntity::applicationOpenURLSourceApplicationAnnotation(const RawURL &url, const QString &sourceApplication,
                                                                  const QVariant &annotation)
{
    return libNVJHLightChannel::sharedInstance()->applicationOpenURLSourceApplicationAnnotation(url, sourceApplication,
                                                                                               annotation);
}
bool JHLCoreEntity::applicationOpenURLOptions(const RawURL &url, const QVariantMap &options)
{
    return libNVJHLightChannel::sharedInstance()->applicationOpenURLOptions(url, options);
}
