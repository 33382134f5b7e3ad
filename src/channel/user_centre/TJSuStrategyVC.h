#pragma once

#include "TJSuTitledPage.h"

// The strategy tab of the user centre (guides and game comments); a titled page for now.
class TJSuStrategyVC : public TJSuTitledPage
{
    Q_OBJECT
public:
    explicit TJSuStrategyVC(QObject *parent = nullptr)
        : TJSuTitledPage(QStringLiteral("攻略"), parent)
    {
    }
};
