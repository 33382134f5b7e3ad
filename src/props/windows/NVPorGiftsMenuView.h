#pragma once

#include "NVPorMenuStrip.h"

// The tab strip of the portrait gift and discount windows.
class NVPorGiftsMenuView : public NVPorMenuStrip
{
    Q_OBJECT
public:
    NVPorGiftsMenuView();
};
