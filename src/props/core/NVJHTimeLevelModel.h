#pragma once

#include "Items.h"

// The level reward of "/boot/level".
struct NVJHTimeLevelModel {
    QString money;
    QString title;
    QList<NVJHTLFitems> items;
    H5HOST_RECORD(money, title, items)
};
