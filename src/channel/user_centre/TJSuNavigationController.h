#pragma once

#include "TJNavigationController.h"

// The navigation controller of a user-centre tab: the channel's bar, with the titles the
// platform draws set as the centre's lists set theirs (18, medium), so every page of the
// centre wears one header.
class TJSuNavigationController : public TJNavigationController
{
    Q_OBJECT
public:
    explicit TJSuNavigationController(ViewController *rootViewController, QObject *parent = nullptr);

    static constexpr double TitleSize = 18;

protected:
    void viewDidLoad() override;
};
