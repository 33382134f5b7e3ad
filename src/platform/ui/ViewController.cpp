#include "ViewController.h"

#include "Dispatch.h"
#include "Log.h"
#include "Window.h"

ViewController::ViewController(QObject *parent)
    : QObject(parent)
{
}

ViewController::~ViewController()
{
    if (m_view && !m_view->parent())
        delete m_view;
    else if (m_view)
        m_view->deleteLater();
}

QWidget *ViewController::view()
{
    if (!m_view) {
        m_view = loadView();
        viewDidLoad();
    }
    return m_view;
}

QWidget *ViewController::loadView()
{
    return new QWidget;
}

void ViewController::viewWillAppear(bool) {}

void ViewController::viewDidAppear(bool)
{
    ++m_appearCount;
    m_visible = true;
}

void ViewController::viewWillDisappear(bool) {}

void ViewController::viewDidDisappear(bool)
{
    m_visible = false;
}

ViewController *ViewController::topmostViewController()
{
    ViewController *top = this;
    while (top->m_presented)
        top = top->m_presented;
    return top;
}

void ViewController::presentViewController(ViewController *controller, bool animated, std::function<void()> completion)
{
    if (!controller || controller == this)
        return;
    if (m_presented) {
        qCWarning(lcPlatform) << "already presenting a view controller; presentation ignored";
        return;
    }
    Window *window = isViewLoaded() ? Window::of(m_view) : nullptr;
    if (!window)
        window = Window::keyWindow() ? Window::keyWindow() : Window::applicationWindow();

    m_presented = controller;
    controller->m_presenting = this;
    controller->setParent(this);
    QWidget *view = controller->view();
    view->setParent(window);
    view->setGeometry(window->rect());
    controller->viewWillAppear(animated);
    view->show();
    view->raise();
    controller->viewDidAppear(animated);
    if (completion)
        Dispatch::mainAsync(std::move(completion));
}

void ViewController::dismissViewControllerAnimated(bool animated, std::function<void()> completion)
{
    if (!m_presented) {
        if (m_presenting) {
            m_presenting->dismissViewControllerAnimated(animated, std::move(completion));
            return;
        }
        if (completion)
            Dispatch::mainAsync(std::move(completion));
        return;
    }
    ViewController *presented = m_presented;
    if (presented->m_presented)
        presented->dismissViewControllerAnimated(false);
    presented->viewWillDisappear(animated);
    if (presented->isViewLoaded())
        presented->view()->hide();
    presented->viewDidDisappear(animated);
    m_presented = nullptr;
    presented->m_presenting = nullptr;
    presented->deleteLater();
    if (completion)
        Dispatch::mainAsync(std::move(completion));
}
