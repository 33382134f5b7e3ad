#pragma once

#include "Button.h"
#include "TJSuOrderListVC.h"

#include <QPointer>

// "游戏预约": the games the player can reserve, with a button to the player's own
// reservations in the navigation bar.
class TJSuOrderVC : public TJSuOrderListVC
{
    Q_OBJECT
public:
    explicit TJSuOrderVC(QObject *parent = nullptr);

    // Made on first use.
    Button *navBtn();
    // Pushes a new list of the player's reservations.
    void goToMyOrderVc();

protected:
    void viewDidLoad() override;

private:
    QPointer<Button> m_navBtn;
};
