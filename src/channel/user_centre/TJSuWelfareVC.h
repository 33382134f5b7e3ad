#pragma once

#include "TJSuPagerVC.h"

// The welfare tab of the user centre: the rebate page, the activities, the gift packs and the
// server openings, side by side under a segmented bar as wide as the view less 32 each side.
class TJSuWelfareVC : public TJSuPagerVC
{
    Q_OBJECT
public:
    explicit TJSuWelfareVC(QObject *parent = nullptr);
};
