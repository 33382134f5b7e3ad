#pragma once

#include "TabBarController.h"

#include <functional>

class TJSuUserVC;
class TJSuWebVC;

// The user centre: five tabs (mine, welfare, tasks, strategy, customer service), each page the
// root of its own navigation stack. Portrait only. It goes away only by its pages' own closing
// or by logout: any other request to dismiss it is ignored, except one that takes down what it
// presents.
class TJSuTabBarVC : public TabBarController
{
    Q_OBJECT
public:
    explicit TJSuTabBarVC(QObject *parent = nullptr);

    // Lets the floating button open the user centre.
    static void registerWithSDK();
    // Closes every open user centre with the pages over it; no logout block runs.
    static void closeAll();

    void setLogoutBlock(std::function<void()> block) { m_logoutBlock = std::move(block); }
    bool isShouldDismiss() const { return m_isShouldDismiss; }
    void setIsShouldDismiss(bool should) { m_isShouldDismiss = should; }

    void dismissViewControllerAnimated(bool animated, std::function<void()> completion = {}) override;
    bool shouldAutorotate() const override { return false; }
    int supportedInterfaceOrientations() const override;
    InterfaceOrientation preferredInterfaceOrientationForPresentation() const override;

    TJSuUserVC *userVC() const;
    TJSuWebVC *taskVC() const;
    TJSuWebVC *serviceVC() const;

    // The addresses of the task and customer-service pages, as of now.
    static QString taskPageUrl();
    static QString servicePageUrl();

    enum Tab { Mine = 0, Welfare = 1, Task = 2, Strategy = 3, Service = 4 };

protected:
    void viewDidLoad() override;

private:
    void addChildVcs();
    void addChildViewControllerWithTitle(ViewController *page, const QString &title, const QString &image,
                                         const QString &selectedImage);
    void logout();

    std::function<void()> m_logoutBlock;
    bool m_isShouldDismiss = false;
};
