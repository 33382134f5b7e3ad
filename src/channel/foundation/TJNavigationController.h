#pragma once

#include "NavigationController.h"

// The navigation controller of the sign-in window and the user-centre tabs: white bar, black
// title, a light grey hairline, and the SDK's back button on every screen pushed after the first.
class TJNavigationController : public NavigationController
{
    Q_OBJECT
public:
    explicit TJNavigationController(ViewController *rootViewController = nullptr, QObject *parent = nullptr);

    // Always animated.
    void pushViewController(ViewController *controller, bool animated) override;
    void addbackBtn(ViewController *controller);
    void backBtnClick();

protected:
    void viewDidLoad() override;
};
