#pragma once

#include <QObject>
#include <QPointer>
#include <QWidget>
#include <functional>

// A view controller: one view, made on first use, with appearance callbacks and modal
// presentation. A presented controller's view covers the presenter's window; the
// presenter owns it until it is dismissed.
class ViewController : public QObject
{
    Q_OBJECT
public:
    explicit ViewController(QObject *parent = nullptr);
    ~ViewController() override;

    // Loads the view (loadView, then viewDidLoad) on first use.
    QWidget *view();
    bool isViewLoaded() const { return !m_view.isNull(); }

    virtual void viewWillAppear(bool animated);
    virtual void viewDidAppear(bool animated);
    virtual void viewWillDisappear(bool animated);
    virtual void viewDidDisappear(bool animated);

    // Presents controller modally over the window of this controller's view (or the key
    // window). Presenting while another controller is presented does nothing, as on the
    // platform. completion runs on the main queue once the view is shown.
    void presentViewController(ViewController *controller, bool animated, std::function<void()> completion = {});
    // Dismisses the controller that this one presents, or this one when it is presented.
    void dismissViewControllerAnimated(bool animated, std::function<void()> completion = {});

    ViewController *presentedViewController() const { return m_presented; }
    ViewController *presentingViewController() const { return m_presenting; }
    // The presented controller at the top of the chain, or this one.
    ViewController *topmostViewController();

    int appearCount() const { return m_appearCount; }
    bool isVisible() const { return m_visible; }

protected:
    // Makes the view; the default is a plain widget.
    virtual QWidget *loadView();
    virtual void viewDidLoad() {}

private:
    QPointer<QWidget> m_view;
    QPointer<ViewController> m_presented;
    QPointer<ViewController> m_presenting;
    int m_appearCount = 0;
    bool m_visible = false;
};
