#pragma once

#include "NVOWChildCell.h"

// One online-time tier of the portrait grid: narrower columns, the claim button on two lines.
class NVPorOWChildCell : public NVOWChildCell
{
    Q_OBJECT
public:
    NVPorOWChildCell();
};
