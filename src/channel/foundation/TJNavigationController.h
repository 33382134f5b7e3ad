#pragma once

#include "NavigationController.h"

class Button;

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
    // The SDK's 25 x 25 back button ("TJ_nav_back.png"), for the caller to connect.
    static Button *backButton();
    // Pops; on the only screen, closes the navigation controller.
    void backBtnClick();

    // Presents page alone in a navigation controller from presenter, full screen, with a back
    // button that closes it: for a page the user centre would push, opened by itself.
    static TJNavigationController *presentAlone(ViewController *page, ViewController *presenter,
                                                bool animated = true);

protected:
    void viewDidLoad() override;
};
