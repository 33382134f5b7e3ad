#pragma once

#include "ViewController.h"

#include <QList>
#include <QPointer>

class NavigationBar;

// A stack of view controllers under a navigation bar. The top controller's view fills the
// content area (below the bar, or all of the view while the bar is hidden) and its
// navigation item fills the bar. Pushing slides the new view in from the right, popping
// slides it back out; a transition still running when the next push or pop comes ends
// first. The stacked controllers are children of this one: they present and dismiss
// through it, and a popped controller is deleted once it is gone.
class NavigationController : public ViewController
{
    Q_OBJECT
public:
    explicit NavigationController(ViewController *rootViewController = nullptr, QObject *parent = nullptr);

    virtual void pushViewController(ViewController *controller, bool animated);
    // False when only the root is left: the root is never popped.
    virtual bool popViewControllerAnimated(bool animated);
    QList<ViewController *> viewControllers() const;
    ViewController *topViewController() const;

    NavigationBar *navigationBar();
    void setNavigationBarHidden(bool hidden);
    bool isNavigationBarHidden() const { return m_barHidden; }
    // Where the top controller's view goes, in this controller's view.
    QRect contentRect();
    // For the stack of screens that grow with their window: the bar grows with them.
    void setScalesWithWindow(bool scales);

    void viewWillAppear(bool animated) override;
    void viewDidAppear(bool animated) override;
    void viewWillDisappear(bool animated) override;
    void viewDidDisappear(bool animated) override;

    static constexpr qint64 PushMs = 350;

signals:
    // The stack took a controller on or let one go.
    void stackChanged();

protected:
    QWidget *loadView() override;
    bool eventFilter(QObject *watched, QEvent *event) override;

private:
    void layout();
    // The content area in its own coordinates: where the top controller's view goes.
    QRect contentBounds() const;
    void showTopItem();
    void completeTransition();
    void slide(QWidget *view, const QRect &from, const QRect &to, std::function<void()> done);

    QList<QPointer<ViewController>> m_stack;
    QWidget *m_root = nullptr;
    NavigationBar *m_bar = nullptr;
    QWidget *m_content = nullptr;
    bool m_barHidden = false;
    bool m_scalesWithWindow = false;
    QList<QPointer<QWidget>> m_moving;
};
