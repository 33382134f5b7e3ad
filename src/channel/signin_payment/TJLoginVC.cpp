#include "TJLoginVC.h"

#include "Animation.h"
#include "AlertController.h"
#include "Button.h"
#include "Cover.h"
#include "Dispatch.h"
#include "Font.h"
#include "Log.h"
#include "ModalActivityIndicator.h"
#include "NotificationCenter.h"
#include "PhotoAlbum.h"
#include "PointScale.h"
#include "Screen.h"
#include "Screenshot.h"
#include "ScrollView.h"
#include "ShareVale.h"
#include "TJAPICommon.h"
#include "TJEndpoints.h"
#include "TJFormKit.h"
#include "TJLoginAPI.h"
#include "TJLoginRzView.h"
#include "TJLoginWebView.h"
#include "TJNavigationController.h"
#include "TJNoticeVC.h"
#include "TJPalette.h"
#include "TJPhoneLoginView.h"
#include "TJPwdLoginView.h"
#include "TJQuickLoginHandOver.h"
#include "TJQuickLoginView.h"
#include "TJRandomLoginView.h"
#include "TJSuWebVC.h"
#include "TJSession.h"
#include "TJmsSDK.h"
#include "TJSubView.h"
#include "TJSuForgetView.h"
#include "TamHelperBtn.h"
#include "TamMessage.h"
#include "TamWindowManager.h"
#include "TextField.h"
#include "TextView.h"
#include "UIColorPymExtention.h"
#include "Value.h"
#include "View.h"
#include "ViewFromXib.h"
#include "ViewLayer.h"
#include "Window.h"

#include <QChildEvent>
#include <QEvent>
#include <QFontMetricsF>
#include <QtMath>

namespace {
// From the card's top to the page buttons, in points: the tabs' titles stand about as far
// under the card's top as the fields stand in from its sides.
constexpr double TabTop = 14;
// The strip of page buttons reaches this far into the pages' empty top margin, so the titles
// and the indicator under them sit lower than the pages' own top.
constexpr double TabStripReach = 8;

QPointer<TJLoginVC> s_current;
// Every sign-in window open now, oldest first.
QList<QPointer<Window>> s_windows;

const QColor kDim(0, 0, 0, 128);

struct Opener : TJLoginWindowLink {
    void loadAlterLoginVCResultSuccess(Success success, Failed failed) override
    {
        TJLoginVC::loadAlterLoginVCResultSuccess(std::move(success), std::move(failed));
    }
    void closeWithSession() override { TJLoginVC::closeAll(); }
};

// The window goes with its navigation controller, which holds the sign-in controller.
void closeWindow(Window *window)
{
    s_windows.removeAll(window);
    window->hide();
    window->deleteLater();
}

QString describeWindows()
{
    QStringList names;
    for (Window *window : Window::windows())
        names << QStringLiteral("%1(%2)").arg(QString::fromLatin1(window->metaObject()->className()),
                                              window->objectName());
    return names.join(QStringLiteral(", "));
}

} // namespace

TJLoginVC::TJLoginVC() = default;

// The parts made on first use that sit on no view now (a picker that took itself off the
// card, a panel never shown) are this controller's to release.
TJLoginVC::~TJLoginVC()
{
    const QList<QPointer<QWidget>> parts{m_quickView.data(), m_phoneView.data(), m_pwdView.data(),
                                         m_randomView.data(), m_rzView.data(), m_subNameView.data(),
                                         m_webView.data()};
    for (const QPointer<QWidget> &part : parts) {
        if (part && !part->parentWidget())
            delete part.data();
    }
}

void TJLoginVC::registerWithSDK()
{
    static Opener opener;
    TJLoginWindowLink::setShared(&opener);
}

TJLoginVC *TJLoginVC::current()
{
    return s_current;
}

void TJLoginVC::closeAll()
{
    const QList<QPointer<Window>> open = s_windows;
    for (const QPointer<Window> &window : open) {
        if (window)
            closeWindow(window);
    }
    s_windows.clear();
}

TJLoginVC *TJLoginVC::live(const QPointer<TJLoginVC> &controller)
{
    return controller && controller->m_session.isLive() ? controller.data() : nullptr;
}

void TJLoginVC::loadAlterLoginVCResultSuccess(SuccessBlock success, FailedBlock failed)
{
    // Before the window exists, so the button is placed on the game's window.
    TamHelperBtn::hide();
    auto *controller = new TJLoginVC;
    controller->m_successBlock = std::move(success);
    controller->m_failedBlock = std::move(failed);
    s_current = controller;

    auto *window = new Window;
    window->setObjectName(QStringLiteral("TJLoginWindow"));
    window->setFrame(Screen::main().bounds());
    // Not opaque: the game stays the front-most window the SDK's toasts and screenshots name.
    window->setOpaque(false);
    window->setBackgroundColor(QColor(0, 0, 0, 0));
    window->setRootViewController(new TJNavigationController(controller));
    controller->m_keyWindow = window;
    s_windows.append(window);
    window->setHidden(false);
    Animation(500).backgroundColor(window, kDim).start();
}

QWidget *TJLoginVC::loadView()
{
    auto *page = new View;
    buildCard(page);
    // An alert over the window (the new sub-account's name) stands over the card, at its
    // scale and in its colours.
    AlertController::standOver(page, m_loginView, CardWidth, TJFormKit::alertLook());
    page->installEventFilter(this);
    return page;
}

void TJLoginVC::buildCard(QWidget *page)
{
    m_loginView = new View(page);
    m_loginView->setObjectName(QStringLiteral("loginView"));
    m_loginView->setBackgroundColor(Qt::white);
    m_loginView->installEventFilter(this);

    m_btnsView = new View(m_loginView);
    m_btnsView->setFrame(QRectF(0, 0, CardWidth, ButtonsHeight + TabStripReach));
    const QStringList titles{QStringLiteral("手机登录"), QStringLiteral("账号登录"), QStringLiteral("一键注册")};
    // The page buttons share the forms' field column, so the strip ends where the fields end.
    const double buttonWidth = (CardWidth - 2 * TJFormKit::FieldInset) / titles.size();
    for (int i = 0; i < titles.size(); ++i) {
        auto *button = new Button(m_btnsView);
        button->setProperty("tag", 10 + i);
        button->setObjectName(QStringLiteral("pageButton%1").arg(10 + i));
        button->setTitle(titles.at(i));
        button->setTitleColor(QColor(0x66, 0x66, 0x66));
        button->setTitleColor(TJPalette::orange, Button::Selected);
        button->setFont(Font::systemFontOfSize(15));
        // The titles stand a little low in the strip, near the indicator on its foot, so the
        // card's top margin is not a thin line over them and a wide gap under them.
        button->setFrame(QRectF(TJFormKit::FieldInset + i * buttonWidth, TabTop, buttonWidth,
                                ButtonsHeight + TabStripReach - TabTop));
        connect(button, &Button::clicked, this, [this, button] { doTypeBtnClick(button); });
        if (i == 0)
            m_oneBtn = button;
    }
    // The indicator spans the widest page title, a little past its ends, so it underlines the
    // whole word rather than the middle of it.
    double titleWidth = 0;
    for (const QString &title : titles)
        titleWidth = qMax(titleWidth, QFontMetricsF(Font::systemFontOfSize(15)).horizontalAdvance(title));
    m_indicator = new View(m_btnsView);
    m_indicator->setBackgroundColor(TJPalette::orange);
    m_indicator->setFrame(QRectF(0, ButtonsHeight + TabStripReach - 2, qCeil(titleWidth) + 4, 2));
    m_indicator->setCornerRadius(1);

    m_scrollView = new ScrollView(m_loginView);
    m_scrollView->setFrame(QRectF(0, ButtonsHeight, CardWidth, PageHeight));
    connect(m_scrollView, &ScrollView::didEndDecelerating, this, &TJLoginVC::scrollViewDidEndDecelerating);
    connect(m_scrollView, &ScrollView::didEndScrollingAnimation, this,
            &TJLoginVC::scrollViewDidEndScrollingAnimation);
    // Over the pages' top margin it reaches into.
    m_btnsView->raise();

    m_quickBtn = new Button(m_loginView);
    m_quickBtn->setTitle(QStringLiteral("盒子快捷登录"));
    m_quickBtn->setTitleColor(TJPalette::orange);
    PointScale::setFont(m_quickBtn, 13);
    m_quickBtn->setFrame(QRectF(0, QuickLinkTop, CardWidth, QuickLinkHeight));
    connect(m_quickBtn, &Button::clicked, this,
            [this] { showQuickView(!m_quickView || m_quickView->isHidden() || !m_quickView->parentWidget()); });
    layoutCard();
}

void TJLoginVC::viewDidLoad()
{
    TJBaseVC::viewDidLoad();
    _initUI();
}

void TJLoginVC::_initUI()
{
    ViewLayer::of(view())->setBackgroundColor(Qt::transparent);
    m_nowBtn = m_oneBtn;
    m_nowBtn->setSelected(true);
    m_indicator->setCenter(QPointF(m_oneBtn->center().x(), m_indicator->center().y()));
    m_loginView->setTransform(QTransform::fromTranslate(0, -600));
    m_loginView->setCornerRadius(TJFormKit::CornerRadius);
    m_loginView->setClipsToBounds(true);

    m_scrollView->setContentSize(QSizeF(3 * CardWidth, 0));
    m_scrollView->setPagingEnabled(true);
    m_scrollView->setBounces(false);
    for (QWidget *form : std::initializer_list<QWidget *>{phoneView(), pwdView(), randomView()})
        form->setParent(m_scrollView->contentView());
    connect(m_scrollView, &ScrollView::didScroll, this, &TJLoginVC::showPagesInView);
    layoutCard();
    showPagesInView();

    // Reaches the window when the game-box app hands a quick sign-in back.
    NotificationCenter::defaultCenter().addObserver(QStringLiteral("SendQuickLogin"), this,
                                                    [this](const Notification &) { quickLogin(); });

    ShareVale *store = ShareVale::sharedInstance();
    // Without a kept password (the keyring was away at the last sign-in) the sign-in could
    // only be refused: the forms are shown instead.
    const QString password = store->passWord();
    if (store->loginStyle() == 1 && !store->isNotAutoLogin() && !password.isEmpty()) {
        // In the password form as typed: should the server not be reached, 登录 tries again.
        pwdView()->nameF()->setText(store->userName());
        pwdView()->pwdF()->setText(password);
        pwdLoginWithName(store->userName(), password);
    }
}

bool TJLoginVC::eventFilter(QObject *watched, QEvent *event)
{
    const QEvent::Type type = event->type();
    if (isViewLoaded() && watched == view() && type == QEvent::Resize)
        layoutCard();
    else if (watched == m_loginView && (type == QEvent::ChildRemoved || type == QEvent::ChildAdded)) {
        // A panel that closes itself only hides: the card follows its parts' showing too.
        if (type == QEvent::ChildAdded) {
            if (QObject *child = static_cast<QChildEvent *>(event)->child(); child && child->isWidgetType())
                child->installEventFilter(this);
        }
        scheduleLayoutCard();
    } else if ((type == QEvent::ShowToParent || type == QEvent::HideToParent) && watched->parent() == m_loginView) {
        scheduleLayoutCard();
    }
    return TJBaseVC::eventFilter(watched, event);
}

void TJLoginVC::scheduleLayoutCard()
{
    Dispatch::mainAsync([self = QPointer<TJLoginVC>(this)] {
        if (self)
            self->layoutCard();
    });
}

// The card is as high as the pages and their quick sign-in row; a panel shown over the pages
// (real-name form, password reset, picker) covers the buttons and the pages and hides the row.
double TJLoginVC::cardScale(const QWidget *view)
{
    QSize window = Screen::main().bounds().size();
    for (const QWidget *w = view; w; w = w->parentWidget()) {
        // A window not laid out yet stands for the screen it will fill.
        if (qobject_cast<const Window *>(w) && !w->size().isEmpty()) {
            window = w->size();
            break;
        }
    }
    // The card takes one share of the window's short side at every size, as the notices do,
    // and is never drawn under its points.
    const double shortSide = qMin(window.width(), window.height());
    return qMax(1.0, CardShare * shortSide / (ButtonsHeight + PageHeight));
}

void TJLoginVC::dressCard(QWidget *card, double scale)
{
    ViewLayer *layer = ViewLayer::of(card);
    layer->setCornerRadius(TJFormKit::CornerRadius * scale);
    layer->setClipsToBounds(true);
    // A soft, low shadow: the card floats over the dimmed game.
    LayerShadow shadow;
    shadow.opacity = 0.5;
    shadow.radius = 18 * scale;
    shadow.offset = QPointF(0, 6 * scale);
    layer->setShadow(shadow);
}

void TJLoginVC::layoutCard()
{
    if (!m_loginView || !isViewLoaded())
        return;
    const auto shownOnCard = [this](QWidget *panel) {
        return panel && panel->parentWidget() == m_loginView && !panel->isHidden();
    };
    bool panel = shownOnCard(m_rzView) || shownOnCard(m_subNameView);
    for (TJSuForgetView *reset : m_loginView->findChildren<TJSuForgetView *>(Qt::FindDirectChildrenOnly))
        panel = panel || shownOnCard(reset);
    m_quickBtn->setHidden(panel);
    // The card's frames are points, drawn at the window's point scale as the cashier's: one
    // size of card and type in both orientations of a window.
    const double height = ButtonsHeight + PageHeight;
    const double k = cardScale(view());
    PointScale::scaleFixed(m_btnsView, k);
    if (m_nowBtn)
        m_indicator->setCenter(QPointF(m_nowBtn->center().x(), m_indicator->center().y()));
    layoutPages(k);
    m_quickBtn->setFrame(QRectF(0, QuickLinkTop * k, CardWidth * k, QuickLinkHeight * k));
    PointScale::applyFonts(m_quickBtn, k);
    PointScale::rescaleFixed(m_quickView, k);
    if (m_quickView)
        m_quickView->move(0, 0);
    PointScale::rescaleFixed(m_rzView, k);
    for (TJSuForgetView *reset : m_loginView->findChildren<TJSuForgetView *>(Qt::FindDirectChildrenOnly))
        PointScale::rescaleFixed(reset, k);
    if (m_webView && m_rzView)
        m_webView->resize(m_rzView->size());
    // One height at every step: a form with its link below and a panel over it alike.
    // Bounds and centre leave the transform alone: the spring moves the card from where it stands.
    m_loginView->setBoundsSize(QSizeF(CardWidth * k, height * k));
    dressCard(m_loginView, k);
    // The picker fills the card to its last pixel, its size rounded as the card's; its list
    // lays its rows out itself, at the scale its size gives.
    if (m_subNameView)
        m_subNameView->resize(m_loginView->size());
    m_loginView->setCenter(QRectF(view()->rect()).center());
}

// The strip of pages at the scale, the page shown kept in view when the scale changes.
void TJLoginVC::layoutPages(double k)
{
    const double oldWidth = m_scrollView->width();
    m_scrollView->setFrame(QRectF(0, ButtonsHeight * k, CardWidth * k, PageHeight * k));
    const QList<QWidget *> pages{m_phoneView, m_pwdView, m_randomView};
    for (int i = 0; i < pages.size(); ++i) {
        PointScale::rescaleFixed(pages.at(i), k);
        if (pages.at(i))
            pages.at(i)->move(qRound(i * CardWidth * k), 0);
    }
    if (m_scrollView->contentSize().width() <= 0)
        return;
    m_scrollView->setContentSize(QSizeF(pages.size() * CardWidth * k, 0));
    if (oldWidth > 0 && m_scrollView->width() != oldWidth) {
        const int page = qRound(m_scrollView->contentOffset().x() / oldWidth);
        m_scrollView->setContentOffset(QPointF(page * m_scrollView->width(), 0), false);
    }
}

void TJLoginVC::placePanel(QWidget *panel)
{
    TJFormKit::showOver(m_loginView, panel);
    panel->move(0, 0);
    layoutCard();
}

TJQuickLoginView *TJLoginVC::quickView()
{
    if (!m_quickView) {
        m_quickView = ViewFromXib<TJQuickLoginView>();
        m_quickView->setFrame(QRectF(0, 0, CardWidth, PageHeight));
    }
    return m_quickView;
}

TJPhoneLoginView *TJLoginVC::phoneView()
{
    if (!m_phoneView) {
        m_phoneView = ViewFromXib<TJPhoneLoginView>();
        m_phoneView->setFrame(QRectF(0, 0, CardWidth, PageHeight));
        m_phoneView->setLoginBlock(
            [this](const QString &phone, const QString &code) { phoneLoginWithNumber(phone, code); });
        m_phoneView->setProtocolBlock([this] { goToProtocalVc(); });
    }
    return m_phoneView;
}

TJPwdLoginView *TJLoginVC::pwdView()
{
    if (!m_pwdView) {
        m_pwdView = ViewFromXib<TJPwdLoginView>();
        m_pwdView->setFrame(QRectF(CardWidth, 0, CardWidth, PageHeight));
        m_pwdView->setLoginView(m_loginView);
        m_pwdView->setLoginBlock([this](const QString &name, const QString &pwd) { pwdLoginWithName(name, pwd); });
    }
    return m_pwdView;
}

TJRandomLoginView *TJLoginVC::randomView()
{
    if (!m_randomView) {
        m_randomView = ViewFromXib<TJRandomLoginView>();
        m_randomView->setFrame(QRectF(2 * CardWidth, 0, CardWidth, PageHeight));
        m_randomView->setLoginBlock(
            [this](const QString &name, const QString &pwd) { doRegisterWithName(name, pwd); });
        m_randomView->setProtocolBlock([this] { goToProtocalVc(); });
    }
    return m_randomView;
}

TJLoginRzView *TJLoginVC::rzView()
{
    if (!m_rzView) {
        m_rzView = ViewFromXib<TJLoginRzView>();
        m_rzView->setFrame(QRectF(0, 0, CardWidth, ButtonsHeight + PageHeight));
        m_rzView->setRzBlock([this] {
            // An accepted form has updated its copy of the sign-in reply.
            if (m_rzView->hasLoginData())
                m_loginData = m_rzView->loginData();
            m_loginView->setHidden(true);
            ShowOrHideNotice();
        });
        m_rzView->setGoToDetail([this] { goToDetailWebVc(); });
        m_rzView->setGoToReceive([this](const QString &url) { goToReceiveWebVcWithUrl(url); });
    }
    return m_rzView;
}

TJSubView *TJLoginVC::subNameView()
{
    if (!m_subNameView) {
        m_subNameView = ViewFromXib<TJSubView>();
        m_subNameView->setMyVC(this);
        m_subNameView->setLoginBlock([this](const TJSubViewModel &model) { callBackLoginWithModel(model); });
    }
    return m_subNameView;
}

TJLoginWebView *TJLoginVC::webView()
{
    if (!m_webView)
        m_webView = ViewFromXib<TJLoginWebView>();
    return m_webView;
}

void TJLoginVC::viewWillAppear(bool animated)
{
    TJBaseVC::viewWillAppear(animated);
    hiddenNavBar(true);
}

void TJLoginVC::viewDidAppear(bool animated)
{
    TJBaseVC::viewDidAppear(animated);
    Animation(500).spring(0.6, 0.8).translation(m_loginView, QPointF(0, 0)).start();
}

void TJLoginVC::viewWillDisappear(bool animated)
{
    TJBaseVC::viewWillDisappear(animated);
    hiddenNavBar(false);
}

void TJLoginVC::doTypeBtnClick(Button *button)
{
    showQuickView(false);
    if (!button || button == m_nowBtn)
        return;
    m_indicator->setCenter(QPointF(button->center().x(), m_indicator->center().y()));
    button->setSelected(true);
    m_nowBtn->setSelected(false);
    m_nowBtn = button;
    const int page = button->property("tag").toInt() - 10;
    m_scrollView->setContentOffset(QPointF(m_scrollView->width() * page, m_scrollView->contentOffset().y()), false);
}

void TJLoginVC::scrollViewDidEndDecelerating()
{
    const int page = int(m_scrollView->contentOffset().x() / m_scrollView->width());
    for (auto *button : m_btnsView->findChildren<Button *>(Qt::FindDirectChildrenOnly)) {
        if (button->property("tag").toInt() == page + 10)
            return doTypeBtnClick(button);
    }
}

// Only the pages the card shows, wholly or in part while the strip moves, are shown: the
// others are not there for the player, nor for a screen reader.
void TJLoginVC::showPagesInView()
{
    const QRectF seen(m_scrollView->contentOffset(), QSizeF(m_scrollView->width(), m_scrollView->height()));
    for (QWidget *page : std::initializer_list<QWidget *>{m_phoneView, m_pwdView, m_randomView}) {
        if (page)
            page->setVisible(QRectF(page->geometry()).intersects(seen));
    }
}

void TJLoginVC::showQuickView(bool shown)
{
    // The quick panel stands in for the pages and their tabs: it fills the card from its top
    // under its own title, so no row of page tabs stands over it with none of them chosen,
    // and no line of a form shows past or through the panel.
    if (m_nowBtn)
        m_nowBtn->setSelected(!shown);
    m_indicator->setHidden(shown);
    m_btnsView->setHidden(shown);
    m_scrollView->setHidden(shown);
    if (!shown) {
        if (m_quickView)
            m_quickView->hide();
        m_quickBtn->setTitle(QStringLiteral("盒子快捷登录"));
        return;
    }
    TJQuickLoginView *panel = quickView();
    TJFormKit::showOver(m_loginView, panel);
    // The link back stands at the card's foot, over the room the panel leaves under its button.
    m_quickBtn->raise();
    layoutCard();
    m_quickBtn->setTitle(QStringLiteral("返回账号登录"));
}

void TJLoginVC::beginRequest()
{
    ModalActivityIndicator::show(m_loginView);
}

void TJLoginVC::requestFailed(const QString &message, const QJsonValue &code)
{
    ModalActivityIndicator::hide(m_loginView);
    // A refusal without a text would show an empty toast, that is nothing at all.
    TamMessage::showMessage(Value::isBlank(message) ? TJAPICommon::kServerError : message, m_loginView);
    loginFailedMessage(message, code);
}

void TJLoginVC::signedIn(const LoginResult &result)
{
    ShareVale *store = ShareVale::sharedInstance();
    store->setUserName(result.userName);
    store->setPassWord(result.urserPwd);
    store->setSid(result.sid);
    store->setIsRz(result.isck);
    store->setLoginStyle(1);
    m_loginData = result;
    initGameView();
}

void TJLoginVC::phoneLoginWithNumber(const QString &phone, const QString &code)
{
    signInThrough([phone, code](auto success, auto failed) {
        TJLoginAPI::doPhoneYzmLoginWithNumber(phone, code, std::move(success), std::move(failed));
    });
}

void TJLoginVC::pwdLoginWithName(const QString &name, const QString &pwd)
{
    signInThrough([name, pwd](auto success, auto failed) {
        TJLoginAPI::LonginWithUsername(name, pwd, std::move(success), std::move(failed));
    });
}

// The reply blocks hold the controller weakly: a reply after the window is gone, or after a
// logout, does nothing.
void TJLoginVC::signInThrough(const SignInCall &call)
{
    beginRequest();
    QPointer<TJLoginVC> self(this);
    call(
        [self](const LoginResult &result) {
            if (TJLoginVC *vc = live(self))
                vc->signedIn(result);
        },
        [self](const QString &message, const QJsonValue &code) {
            if (TJLoginVC *vc = live(self))
                vc->requestFailed(message, code);
        });
}

void TJLoginVC::quickLogin()
{
    const auto credentials = TJQuickLoginHandOver::shared().takeCredentials();
    if (!credentials)
        return;
    showQuickView(false);
    pwdLoginWithName(credentials->userName, credentials->passWord);
}

void TJLoginVC::doRegisterWithName(const QString &name, const QString &pwd)
{
    beginRequest();
    QPointer<TJLoginVC> self(this);
    TJLoginAPI::registerNewWithUsername(
        name, pwd,
        [self, name, pwd](const RegisterResult &) {
            if (!live(self))
                return;
            ModalActivityIndicator::hide(self->m_loginView);
            self->m_name = name;
            self->m_pwd = pwd;
            self->loadImageFinished(self->captureImageFromView(self->m_keyWindow));
        },
        [self](const QString &message) {
            if (TJLoginVC *vc = live(self))
                vc->requestFailed(message, QJsonValue(QStringLiteral("-8")));
        });
}

// The sign-in window itself (the game's window is not the player's to keep), with the new
// password masked whatever the eye button shows.
QImage TJLoginVC::captureImageFromView(QWidget *view)
{
    TextField *password = m_randomView ? m_randomView->pwdF() : nullptr;
    const bool wasSecure = password && password->isSecureTextEntry();
    if (password)
        password->setSecureTextEntry(true);
    const QImage image = Screenshot::capture(view);
    if (password)
        password->setSecureTextEntry(wasSecure);
    return image;
}

void TJLoginVC::loadImageFinished(const QImage &image)
{
    QPointer<TJLoginVC> self(this);
    PhotoAlbum::saveImage(image, [self](const QString &, const QString &error) {
        if (TJLoginVC *vc = live(self))
            vc->imageDidFinishSavingWithError(error);
    });
}

void TJLoginVC::imageDidFinishSavingWithError(const QString &error)
{
    if (!error.isEmpty()) {
        qCInfo(lcChannel) << "the registration picture was not saved:" << error;
        pwdLoginWithName(m_name, m_pwd);
        return;
    }
    TamMessage::showMessage(QStringLiteral("注册成功，已截图"), view());
    Dispatch::after(StepDelayMs, this, [this] { pwdLoginWithName(m_name, m_pwd); });
}

void TJLoginVC::initGameView()
{
    Dispatch::after(StepDelayMs, this, [this] {
        if (Value::integerValue(m_loginData.rz) == 1) {
            rzView()->setLoginData(m_loginData);
            placePanel(rzView());
        } else {
            ShowOrHideNotice();
        }
    });
}

void TJLoginVC::ShowOrHideNotice()
{
    QPointer<TJLoginVC> self(this);
    TJLoginAPI::GetNoticeWithSuccess(
        [self](const GetNotice &notice) {
            if (!live(self))
                return;
            self->m_loginView->setHidden(true);
            ModalActivityIndicator::hide(self->m_loginView);
            ShareVale *store = ShareVale::sharedInstance();
            const bool due = Value::integerValue(notice.status) == 1 || store->noticeId() != notice.noticeId;
            // A notice without content is neither shown nor remembered.
            if (!due || notice.content.isNull())
                return self->goToSuNameVC();
            store->setNoticeId(notice.noticeId);
            auto *page = new TJNoticeVC;
            page->setNoticeHiddenBlock([self](TJNoticeVC *shown) {
                shown->view()->hide();
                shown->removeFromParentViewController();
                shown->deleteLater();
                if (TJLoginVC *vc = live(self))
                    vc->goToSuNameVC();
            });
            QWidget *pageView = page->view();
            pageView->setParent(self->view());
            Cover::fillParent(pageView);
            page->textView()->setText(notice.content);
            self->addChildViewController(page);
            pageView->show();
            pageView->raise();
        },
        [self](const QString &, const QJsonValue &) {
            if (!live(self))
                return;
            ModalActivityIndicator::hide(self->m_loginView);
            self->goToSuNameVC();
        });
}

void TJLoginVC::goToSuNameVC()
{
    TJSubView *picker = subNameView();
    picker->loadData();
    placePanel(picker);
    m_loginView->setHidden(false);
}

void TJLoginVC::callBackLoginWithModel(const TJSubViewModel &model)
{
    // One report a window: a second accepted row while the card leaves changes nothing, and a
    // window of a session that has ended reports nothing.
    if (m_reporting || !m_session.isLive())
        return;
    m_reporting = true;
    ShareVale::sharedInstance()->setSubUserName(model.username);
    Animation(300)
        .curve(Animation::easeIn())
        .spring(0.75, 0)
        .translation(m_loginView, QPointF(0, 600))
        .completion(this,
                    [this, model](bool) {
                        if (m_session.isLive())
                            loginSuccessLogintime(model.login_time, model.username, model.sign, m_loginData);
                    })
        .start();
}

void TJLoginVC::loginSuccessLogintime(const QString &loginTime, const QString &userName, const QString &sign,
                                      const LoginResult &loginData)
{
    ShareVale *store = ShareVale::sharedInstance();
    store->setIsRz(loginData.rzStatus);
    TJmsSDK::beginSession(store->userName(), userName);
    if (m_successBlock)
        m_successBlock(QJsonValue(loginTime), QJsonValue(userName), QJsonValue(sign), QJsonValue(loginData.rzStatus));
    if (!store->isHideSuspend())
        TamHelperBtn::show();
    TamHelperBtn *button = TamHelperBtn::shared();
    button->setFailedBlock([failed = m_failedBlock](const QString &message, const QString &code) {
        if (failed)
            failed(message, QJsonValue(code));
    });
    button->setLoginData(loginData);
    button->startTimer();
    goBackToPreviousWindow();
}

void TJLoginVC::loginFailedMessage(const QString &message, const QJsonValue &code)
{
    if (m_failedBlock)
        m_failedBlock(message, code);
}

void TJLoginVC::goBackToPreviousWindow()
{
    Window *window = m_keyWindow;
    if (!window)
        return;
    Animation(300)
        .backgroundColor(window, QColor(0, 0, 0, 0))
        .completion(window,
                    [window](bool) {
                        closeWindow(window);
                        Window *top = TamWindowManager::topWindow();
                        qCInfo(lcChannel).noquote()
                            << QStringLiteral("SDK登录后的游戏显示window = %1")
                                   .arg(top ? QString::fromLatin1(top->metaObject()->className()) : QString());
                        qCInfo(lcChannel).noquote() << QStringLiteral("登录完成的windows = %1").arg(describeWindows());
                    })
        .start();
}

void TJLoginVC::goToProtocalVc()
{
    auto *page = new TJSuWebVC;
    page->setName(QStringLiteral("用户协议"));
    page->setUrl(QStringLiteral("%1%2").arg(TJEndpoints::baseUrl(), QLatin1String(TJEndpoints::Agreement_xieyi)));
    page->setIsShowSuperVc(true);
    navigationController()->pushViewController(page, true);
}

void TJLoginVC::goToDetailWebVc()
{
    showWebPanel(QStringLiteral("防沉迷系统详情"),
                 QStringLiteral("%1%2").arg(TJEndpoints::baseUrl(), QStringLiteral("Agreement/Information2")), false);
}

void TJLoginVC::goToReceiveWebVcWithUrl(const QString &url)
{
    showWebPanel(QStringLiteral("实名奖励领取"), url, true);
}

// Over the real-name form, which stays underneath.
void TJLoginVC::showWebPanel(const QString &name, const QString &url, bool showMore)
{
    TJLoginWebView *panel = webView();
    panel->setName(name);
    panel->setUrl(url);
    panel->setIsShowMore(showMore);
    TJFormKit::showOver(rzView(), panel);
    panel->setGeometry(rzView()->rect());
}
