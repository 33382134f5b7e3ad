#pragma once

#include "TJSuOrderListVC.h"

// "我的预约": the games the player has reserved.
class TJSuMyOrderVC : public TJSuOrderListVC
{
    Q_OBJECT
public:
    explicit TJSuMyOrderVC(QObject *parent = nullptr);
};
