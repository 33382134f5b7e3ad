#pragma once

#include "TJSuTitledPage.h"

// The game reservations, reached from the mine page; a titled page for now.
class TJSuOrderVC : public TJSuTitledPage
{
    Q_OBJECT
public:
    explicit TJSuOrderVC(QObject *parent = nullptr)
        : TJSuTitledPage(QStringLiteral("我的预约"), parent)
    {
    }
};
