#pragma once

#include "TJSuTitledPage.h"

// The welfare tab of the user centre (rebates, activities, gift codes, server openings); a titled page for now.
class TJSuWelfareVC : public TJSuTitledPage
{
    Q_OBJECT
public:
    explicit TJSuWelfareVC(QObject *parent = nullptr)
        : TJSuTitledPage(QStringLiteral("福利"), parent)
    {
    }
};
