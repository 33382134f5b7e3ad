/*
 * Keeps one floating button on the game's front window and turns touches on it into docking or
 * into opening the user centre. Drag signals go through dragMoved, which moves the button after
 * the finger; a release or a click ends in endDo, which either opens the user centre or picks an
 * edge with checkingDirection and docks there through startAnimation. These steps share m_center,
 * the position the button is heading for, so it must be updated along with every move. The
 * online-time heartbeat is separate: startTimer begins it, and logout or destruction cancels it.
 */
#include "TamHelperBtn.h"

#include "Animation.h"
#include "Animator.h"
#include "Dispatch.h"
#include "DragTracker.h"
#include "Log.h"
#include "NSStringURLEncode.h"
#include "ShareVale.h"
#include "Screen.h"
#include "TestHooks.h"
#include "TJGameOverView.h"
#include "TJLoginAPI.h"
#include "TJSession.h"
#include "TJUserCentreLink.h"
#include "TamWindowManager.h"
#include "NavigationController.h"
#include "Window.h"

#include <QEvent>
#include <QLineF>

namespace {
constexpr double Width = 60;
constexpr double Height = 90;
constexpr double Edge = 60;
constexpr double TapSlop = 30;
constexpr double FollowSpeed = 600; // points per second
constexpr qint64 DockMs = 100;
constexpr qint64 HeartbeatMs = 120 * 1000;
// Exactly this alpha marks that a side image is showing.
constexpr double DockedAlpha = 0.5;
// Differs from DockedAlpha just enough for the equality test in dragMoved to fail, so the centre
// image is set once per side dock and not on every move.
constexpr double DraggedAlpha = 0.51;

// 30 is half of Width: the inset pushes the image into the half of the button that stays on
// screen.
const EdgeInsets RightHalf{0, 0, 0, 30};
const EdgeInsets LeftHalf{0, 30, 0, 0};

QString sdkImage(const char *name)
{
    return NSStringURLEncode::getImagePath(QLatin1String(name));
}

// A QPointer, because the window owns the button as its child and may delete it; the pointer then
// reads null and shared() builds a new one.
QPointer<TamHelperBtn> s_instance;
} // namespace

TamHelperBtn *TamHelperBtn::shared()
{
    if (!s_instance) {
        // The static initialiser runs once, so the reset hook is registered a single time however
        // often the button is rebuilt.
        static const bool hooked = [] {
            TestHooks::onReset(&TamHelperBtn::resetForTesting);
            return true;
        }();
        Q_UNUSED(hooked);
        Window *window = TamWindowManager::topWindow();
        s_instance = new TamHelperBtn(window ? window : Window::applicationWindow());
    }
    return s_instance;
}

void TamHelperBtn::show()
{
    // The button belongs to a signed-in player: after a logout nothing brings it back.
    if (!TJSession::isSignedIn())
        return;
    shared()->setHidden(false);
}

void TamHelperBtn::dismissShowingButton(ViewController *page)
{
    if (!page)
        return;
    ViewController *closing = page->navigationController();
    if (!closing)
        closing = page;
    // The switch is read when the block runs, not when closing starts, so a change made in between
    // counts.
    closing->dismissViewControllerAnimated(true, [] {
        if (!ShareVale::sharedInstance()->isHideSuspend())
            show();
    });
}

void TamHelperBtn::hide()
{
    shared()->setHidden(true);
}

void TamHelperBtn::resetForTesting()
{
    delete s_instance;
}

TamHelperBtn::TamHelperBtn(Window *window)
    : Button(window)
    , m_window(window)
    , m_windowObject(window)
    , m_tracker(new DragTracker(this))
{
    setAccessibleName(QStringLiteral("用户中心"));
    takeWindowSize();
    // m_center must match the frame set next, since later travel times are measured from it. In a
    // window 400 wide the centre is (400, 75) and the frame runs from x 370 to 430.
    m_center = QPointF(m_keyWindowWidth, 30 + Height / 2);
    setFrame(QRectF(m_keyWindowWidth - Width / 2, 30, Width, Height));
    setAlpha(DockedAlpha);
    showRightImage();
    // Qualified on purpose: the static show() of this class would call shared() while s_instance
    // is still unset and construct a second button from inside the first.
    Button::show();
    raise();
    m_status = 0;

    m_tracker->setCancelsPress(true);
    m_tracker->setShouldBegin([this](const QPointF &) { return shouldBeginDrag(); });
    connect(m_tracker, &DragTracker::dragBegan, this, &TamHelperBtn::dragMoved);
    connect(m_tracker, &DragTracker::dragMoved, this, &TamHelperBtn::dragMoved);
    // Undragged releases are left to clicked. endDo must run once per touch: a second run would
    // find m_isMoving already cleared and open the user centre after a drag.
    connect(m_tracker, &DragTracker::released, this, [this](bool dragged) {
        if (dragged)
            endDo();
    });
    connect(this, &Button::clicked, this, &TamHelperBtn::endDo);
    window->installEventFilter(this);
    recordScreenStatus();
    TJFloatingButtonLink::setShared(&m_link);
}

TamHelperBtn::~TamHelperBtn()
{
    // m_link dies with this object, so the registration must go too, but only if it is still this
    // button's and not one set later.
    if (TJFloatingButtonLink::shared() == &m_link)
        TJFloatingButtonLink::setShared(nullptr);
    cancelHeartbeat();
}

void TamHelperBtn::takeWindowSize()
{
    m_keyWindowWidth = m_window->width();
    m_keyWindowHeight = m_window->height();
}

void TamHelperBtn::showRightImage()
{
    setImage(sdkImage("tj_suIcon_right"));
    setImageEdgeInsets(RightHalf);
}

bool TamHelperBtn::shouldBeginDrag() const
{
    // The first move of a touch never moves the button; later ones must leave the tap slop
    // around its centre.
    if (m_tracker->moveCount() < 2)
        return false;
    const QPointF p = m_tracker->locationIn(parentWidget());
    // Measured from the button's centre, not from where the finger went down. With the centre at
    // (400, 75), a finger at (380, 75) is 20 away and does not drag; at (365, 75) it is 35 away
    // and does.
    return float(QLineF(p, m_center).length()) >= TapSlop;
}

void TamHelperBtn::dragMoved()
{
    if (alpha() == DockedAlpha) {
        setAlpha(DraggedAlpha);
        setImage(sdkImage("tj_suIcon_center"));
        setImageEdgeInsets({});
    }
    m_isMoving = true;
    // A dragged button has no edge, so a resize during the drag makes redock treat it as free.
    m_btnAnimations = None;
    starMoveToCenter(m_tracker->locationIn(parentWidget()));
}

void TamHelperBtn::starMoveToCenter(const QPointF &point)
{
    // The time follows from the distance at a constant speed: 90 points take 150 ms. It counts
    // from the previous target, which the widget may not have reached yet.
    const double seconds = float(QLineF(m_center, point).length()) / FollowSpeed;
    m_center = point;
    Animation(qRound64(seconds * 1000)).center(this, point).start();
}

void TamHelperBtn::endDo()
{
    // Refreshes m_screenFlag before startAnimation reads it to decide on a top dock.
    recordScreenStatus();
    if (!m_isMoving) {
        doShowHelperVC();
        return;
    }
    m_isMoving = false;
    m_btnAnimations = checkingDirection();
    startAnimation(m_btnAnimations);
}

int TamHelperBtn::checkingDirection() const
{
    const double x = m_center.x();
    const double y = m_center.y();
    const float r = m_keyWindowWidth - x;
    const float b = m_keyWindowHeight - y;
    // Near a corner the closer edge wins and a tie goes to the side. In a 400 by 800 window, a
    // centre at (370, 20) has r = 30 and y = 20, so it docks at the top; at (370, 75) it docks
    // right.
    if (r <= Edge)
        return b < r ? Bottom : y < r ? Top : Right;
    if (x <= Edge)
        return y < x ? Top : x > b ? Bottom : Left;
    return b < Edge ? Bottom : y < Edge ? Top : None;
}

void TamHelperBtn::startAnimation(int direction)
{
    if (direction == None) {
        setStatus(1);
        return;
    }
    // Must be 0 before the centre is put on an edge: with status 1, moveWhenTouchToChangesStatus
    // would pull the button back out by Edge.
    setStatus(0);
    const double x = m_center.x();
    const double y = m_center.y();
    // This platform has no safe-area insets, so a left dock is always half hidden.
    switch (direction) {
    case Left:
        m_center = QPointF(0, y);
        setImageEdgeInsets(LeftHalf);
        setImage(sdkImage("tj_suIcon_left"));
        setAlpha(DockedAlpha);
        break;
    case Top:
        // In a window taller than wide the button is not half hidden at the top. It rests with its
        // centre 60 points down and counts as free, hence None and status 1.
        if (m_screenFlag == 1) {
            m_center = QPointF(x, Edge);
            m_btnAnimations = None;
            Animation(DockMs).center(this, m_center).start();
            setStatus(1);
            return;
        }
        m_center = QPointF(x, 0);
        break;
    case Right:
        m_center = QPointF(m_keyWindowWidth, y);
        setAlpha(DockedAlpha);
        showRightImage();
        break;
    case Bottom:
        m_center = QPointF(x, m_keyWindowHeight);
        break;
    }
    Animation(DockMs).center(this, m_center).start();
}

void TamHelperBtn::setStatus(int status)
{
    m_status = status;
    moveWhenTouchToChangesStatus();
}

void TamHelperBtn::moveWhenTouchToChangesStatus()
{
    if (m_status != 1)
        return;
    const double w = m_keyWindowWidth;
    const double h = m_keyWindowHeight;
    // Exact comparison works because docking assigns these very values. Each test sees the result
    // of the one before, so a centre at (400, 800) in a 400 by 800 window goes to (340, 800) and
    // then to (340, 740).
    if (m_center.x() == 0)
        starMoveToCenter({Edge, m_center.y()});
    if (m_center.x() == w)
        starMoveToCenter({w - Edge, m_center.y()});
    if (m_center.y() == h)
        starMoveToCenter({m_center.x(), h - Edge});
    if (m_center.y() == 0)
        starMoveToCenter({m_center.x(), Edge});
}

void TamHelperBtn::recordScreenStatus()
{
    m_screenFlag = m_keyWindowHeight > m_keyWindowWidth ? 1 : 0;
    moveWhenTouchToChangesStatus();
}

bool TamHelperBtn::eventFilter(QObject *watched, QEvent *event)
{
    // Compared as an object: the window may be part-way through its destructor here.
    if (event->type() == QEvent::Resize && watched == static_cast<QObject *>(m_windowObject))
        redock();
    return Button::eventFilter(watched, event);
}

void TamHelperBtn::redock()
{
    // Edges follow the window's size as it is now, so a resize never leaves the button off screen.
    takeWindowSize();
    m_screenFlag = m_keyWindowHeight > m_keyWindowWidth ? 1 : 0;
    // A running animation would go on towards a target worked out for the old size.
    Animator::shared().stop(this);
    const double w = m_keyWindowWidth;
    const double h = m_keyWindowHeight;
    // The inner qMax keeps the upper bound from falling below the lower one, as qBound requires,
    // when the window is smaller than the button. For a height of 400, a y of 700 becomes 355.
    const double x = qBound(Width / 2, m_center.x(), qMax(Width / 2, w - Width / 2));
    const double y = qBound(Height / 2, m_center.y(), qMax(Height / 2, h - Height / 2));
    if (m_status == 1 || m_btnAnimations == None) {
        m_center = QPointF(x, y);
    } else {
        switch (m_btnAnimations) {
        case Left: m_center = QPointF(0, y); break;
        case Top: m_center = QPointF(x, 0); break;
        case Right: m_center = QPointF(w, y); break;
        case Bottom: m_center = QPointF(x, h); break;
        }
    }
    setCenter(m_center);
}

void TamHelperBtn::doShowHelperVC()
{
    setHidden(true);
    Window *top = TamWindowManager::topWindow();
    ViewController *root = top ? top->rootViewController() : nullptr;
    TJUserCentreLink *link = TJUserCentreLink::shared();
    if (!root || !link) {
        qCWarning(lcChannel) << "no user centre or no window to open it on";
        setHidden(false);
        return;
    }
    // The user centre may outlive the button, so the block holds a QPointer and does nothing once
    // the button is gone.
    ViewController *centre = link->userCentreWithLogoutBlock([button = QPointer<TamHelperBtn>(this)] {
        if (button)
            button->logout();
    });
    centre->setModalPresentationStyle(ViewController::ModalPresentationStyle::FullScreen);
    root->topmostViewController()->presentViewController(centre, true);
}

void TamHelperBtn::logout()
{
    TJSession::end();
    if (m_failedBlock)
        m_failedBlock(QStringLiteral("注销"), QStringLiteral("-9"));
    // Comes after the block, so a heartbeat started from inside it is stopped as well.
    cancelHeartbeat();
}

void TamHelperBtn::startTimer()
{
    qCInfo(lcChannel) << "开启定时器";
    // A heartbeat left running here could never be stopped by a logout.
    cancelHeartbeat();
    requestTimer();
}

void TamHelperBtn::cancelHeartbeat()
{
    if (m_timer) {
        m_timer->cancel();
        m_timer.reset();
    }
}

void TamHelperBtn::requestTimer()
{
    m_timer = std::make_shared<DispatchTimer>();
    // Weak, because the timer holds the block that captures this; a shared pointer would keep the
    // timer alive through itself.
    std::weak_ptr<DispatchTimer> timer = m_timer;
    auto gameOver = [timer](const QString &) {
        // A reply that comes back after a logout or after the end of play was shown is dropped.
        std::shared_ptr<DispatchTimer> running = timer.lock();
        if (!running || !running->isActive())
            return;
        // Cancelled but not reset: timer() still returns it, and a second late reply finds it
        // inactive and adds no second overlay.
        running->cancel();
        Window *top = TamWindowManager::topWindow();
        if (!top)
            top = Window::applicationWindow();
        auto *overlay = new TJGameOverView(Screen::main().bounds(), top);
        overlay->show();
        overlay->raise();
    };
    // The count is shared so that copies of the block agree on it. Fires come at 0, 120 and 240
    // seconds; the first only raises the count to 1, and the uploads begin with the second.
    m_timer->start(HeartbeatMs, [gameOver, count = std::make_shared<int>(0)] {
        // The fire at start only counts.
        if (*count >= 1)
            TJLoginAPI::doUploadUserOlineTimeBlock(gameOver);
        ++*count;
    }, true);
}
