#pragma once

#include "Button.h"
#include "LoginResult.h"
#include "TJFloatingButtonLink.h"

#include <QPointF>
#include <QPointer>
#include <functional>
#include <memory>

class DispatchTimer;
class DragTracker;
class ViewController;
class Window;

// The floating assistant button over the game, and the online-time heartbeat of the
// signed-in player. One per process, placed on the front-most window when first asked for,
// docked on its right edge with its right half off screen. The player drags it; released
// near an edge it docks there half hidden, anywhere else it stays free. A tap opens the
// user centre.
class TamHelperBtn : public Button
{
    Q_OBJECT
public:
    using FailedBlock = std::function<void(const QString &message, const QString &code)>;

    enum Direction { Left = 0, Top = 1, Right = 2, Bottom = 3, None = 4 };

    static TamHelperBtn *shared();
    // Shows the button while a player is signed in; does nothing otherwise.
    static void show();
    static void hide();
    // Closes the screen page is shown in (through its navigation controller when it has one),
    // then shows the button again unless the player switched it off.
    static void dismissShowingButton(ViewController *page);
    // Deletes the button and cancels its heartbeat; the next shared() makes a new one.
    static void resetForTesting();

    // Starts the heartbeat; a running one is stopped first.
    void startTimer();
    void setFailedBlock(FailedBlock block) { m_failedBlock = std::move(block); }
    // The sign-in reply of the signed-in player, kept for the record.
    void setLoginData(const LoginResult &loginData) { m_loginData = loginData; }
    const LoginResult &loginData() const { return m_loginData; }
    // The heartbeat, or nullptr when none was started or it was stopped by a logout.
    DispatchTimer *timer() const { return m_timer.get(); }
    void doShowHelperVC();

    int status() const { return m_status; }
    void setStatus(int status);
    int btnAnimations() const { return m_btnAnimations; }
    bool isMoving() const { return m_isMoving; }

    // Cancels the heartbeat and forgets it, when there is one.
    void cancelHeartbeat();

protected:
    bool eventFilter(QObject *watched, QEvent *event) override;

private:
    explicit TamHelperBtn(Window *window);
    ~TamHelperBtn() override;

    void takeWindowSize();
    bool shouldBeginDrag() const;
    void dragMoved();
    void endDo();
    int checkingDirection() const;
    void startAnimation(int direction);
    void starMoveToCenter(const QPointF &point);
    void recordScreenStatus();
    void moveWhenTouchToChangesStatus();
    void showRightImage();
    void redock();
    void requestTimer();
    void logout();

    // What the SDK's logout reaches, registered while the button lives.
    struct Link : TJFloatingButtonLink {
        TamHelperBtn *button;
        explicit Link(TamHelperBtn *b) : button(b) {}
        void hide() override { button->setHidden(true); }
        void cancelHeartbeat() override { button->cancelHeartbeat(); }
    };

    Link m_link{this};
    QPointer<Window> m_window;
    QPointer<QObject> m_windowObject;
    DragTracker *m_tracker;
    double m_keyWindowWidth = 0;
    double m_keyWindowHeight = 0;
    // Where the button is going: animations move the widget there over time.
    QPointF m_center;
    bool m_isMoving = false;
    int m_status = 0;
    int m_btnAnimations = Right;
    int m_screenFlag = 0;
    std::shared_ptr<DispatchTimer> m_timer;
    FailedBlock m_failedBlock;
    LoginResult m_loginData;
};
