#pragma once

#include "NavigationController.h"

// The navigation controller around the cashier: white bar, black bar-item titles.
class TJBaseNav : public NavigationController
{
    Q_OBJECT
public:
    explicit TJBaseNav(ViewController *rootViewController = nullptr, QObject *parent = nullptr);

    // What the top controller answers.
    bool shouldAutorotate() const override;
    int supportedInterfaceOrientations() const override;
    InterfaceOrientation preferredInterfaceOrientationForPresentation() const override;

protected:
    void viewDidLoad() override;

private:
    void initView();
};
