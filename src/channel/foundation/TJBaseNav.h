#pragma once

#include "NavigationController.h"

// The navigation controller around the cashier: white bar, black bar-item titles.
class TJBaseNav : public NavigationController
{
    Q_OBJECT
public:
    explicit TJBaseNav(ViewController *rootViewController = nullptr, QObject *parent = nullptr);

protected:
    void viewDidLoad() override;

private:
    void initView();
};
