#pragma once

#include "Screen.h"

#include <QList>
#include <QObject>
#include <QPointer>
#include <QWidget>
#include <functional>

class NavigationController;
class NavigationItem;
class TabBarController;
class Window;

// A view controller: one view, made on first use, with appearance callbacks, child
// controllers, a navigation item and modal presentation.
//
// Presentation: a presented controller's view covers the presenter's window and the
// presenter owns it until it is dismissed. A child controller (one in a navigation stack)
// presents and dismisses through the container it sits in. Full screen (the default)
// takes the presenter's view away once the presented one is in (the presenter disappears
// and reappears); over full screen leaves it showing beneath. A presented controller may
// present in turn; dismissing a controller removes everything presented above it at once,
// only the top one animating. presentedViewController() is set when a presentation starts
// and cleared when its dismissal starts. A controller that supports portrait only, presented
// on a landscape screen, shows in a portrait canvas of the window's height and a 9:16 width,
// centred over a dimmed cover that goes with it; the presenter then stays in sight beneath
// the cover, whatever the style. A turn of the window while a controller is presented makes
// or drops the canvas's cover and shows or hides the presenter to match.
class ViewController : public QObject
{
    Q_OBJECT
public:
    enum class ModalPresentationStyle { FullScreen, OverFullScreen };
    enum class ModalTransitionStyle { CoverVertical, CrossDissolve };

    explicit ViewController(QObject *parent = nullptr);
    ~ViewController() override;

    // Loads the view (loadView, then viewDidLoad) on first use.
    QWidget *view();
    bool isViewLoaded() const { return !m_view.isNull(); }

    virtual void viewWillAppear(bool animated);
    virtual void viewDidAppear(bool animated);
    virtual void viewWillDisappear(bool animated);
    virtual void viewDidDisappear(bool animated);

    // The title a navigation bar shows for this controller (its navigation item's title).
    QString title() const;
    void setTitle(const QString &title);
    // What a navigation bar shows while this controller is on top; made on first use.
    NavigationItem *navigationItem();
    // The navigation controller this one is stacked in, or nullptr.
    NavigationController *navigationController() const;
    // The tab bar controller this one is a page of (directly or through its stack), or nullptr.
    TabBarController *tabBarController() const;

    // Containment. The parent takes ownership; the caller places the child's view. After
    // removeFromParentViewController() the caller owns the child again.
    void addChildViewController(ViewController *child);
    void removeFromParentViewController();
    ViewController *parentViewController() const { return m_parent; }
    QList<ViewController *> childViewControllers() const;

    // A tab bar hides its bar while a controller that says so is on top of a pushed stack.
    void setHidesBottomBarWhenPushed(bool hides) { m_hidesBottomBarWhenPushed = hides; }
    bool hidesBottomBarWhenPushed() const { return m_hidesBottomBarWhenPushed; }

    void setModalPresentationStyle(ModalPresentationStyle style) { m_presentationStyle = style; }
    ModalPresentationStyle modalPresentationStyle() const { return m_presentationStyle; }
    void setModalTransitionStyle(ModalTransitionStyle style) { m_transitionStyle = style; }
    ModalTransitionStyle modalTransitionStyle() const { return m_transitionStyle; }

    // Presents controller over the window of this controller's view (or the key window).
    // Presenting while another controller is presented does nothing, as on the platform.
    // completion runs once the presented view is in: on the main queue after this call when
    // not animated, at the end of the transition when animated.
    void presentViewController(ViewController *controller, bool animated, std::function<void()> completion = {});
    // Dismisses what this controller presents, or this one when it presents nothing and is
    // presented. completion runs once the views are gone (on the main queue when not animated).
    virtual void dismissViewControllerAnimated(bool animated, std::function<void()> completion = {});

    ViewController *presentedViewController() const;
    ViewController *presentingViewController() const;
    // The presented controller at the top of the chain, or this one.
    ViewController *topmostViewController();

    // Orientation answers: may the screen turn with the device, which orientations it
    // supports (an InterfaceOrientationMask), and the one it prefers when presented.
    virtual bool shouldAutorotate() const { return true; }
    virtual int supportedInterfaceOrientations() const;
    virtual InterfaceOrientation preferredInterfaceOrientationForPresentation() const;

    // Where a presented controller's view sits in its window: the whole window, or the
    // portrait canvas of a portrait-only controller on a landscape screen.
    QRect presentedFrame(const QRect &windowRect) const;
    // The cover under a view shown in a portrait canvas, while it is presented.
    QWidget *canvasCover() const { return m_canvasCover; }

    int appearCount() const { return m_appearCount; }
    bool isVisible() const { return m_visible; }

    static constexpr qint64 CoverVerticalMs = 400;
    static constexpr qint64 CrossDissolveMs = 300;

protected:
    // Makes the view; the default is a plain View.
    virtual QWidget *loadView();
    virtual void viewDidLoad() {}
    // Runs whenever the view changes size: lay the subviews out here.
    virtual void viewWillLayoutSubviews() {}
    bool eventFilter(QObject *watched, QEvent *event) override;

private:
    // Beside a portrait canvas the presenter stays in sight, dimmed as under the other covers.
    static constexpr double CanvasDimAlpha = 0.5;

    bool showsInCanvas(const QRect &windowRect) const;
    void followWindowShape(const QRect &windowRect);
    ViewController *presentationHost();
    Window *presentationWindow();
    void transition(ViewController *presented, bool in, Window *window, std::function<void()> done);
    void endPresented(const QList<ViewController *> &chain, bool presenterReturns, bool animated,
                      std::function<void()> completion);

    QPointer<QWidget> m_view;
    QPointer<ViewController> m_presented;
    QPointer<ViewController> m_presenting;
    QPointer<ViewController> m_parent;
    QPointer<QWidget> m_canvasCover;
    QList<QPointer<ViewController>> m_children;
    NavigationItem *m_navigationItem = nullptr;
    ModalPresentationStyle m_presentationStyle = ModalPresentationStyle::FullScreen;
    ModalTransitionStyle m_transitionStyle = ModalTransitionStyle::CoverVertical;
    bool m_hidesBottomBarWhenPushed = false;
    // A presented full-screen controller has taken its presenter's view away.
    bool m_presenterAway = false;
    int m_appearCount = 0;
    bool m_visible = false;
};
