#pragma once

#include "NVPorMenuStrip.h"

// The tab strip of the portrait mall windows.
class NVPorMallMenuView : public NVPorMenuStrip
{
    Q_OBJECT
public:
    NVPorMallMenuView();
};
