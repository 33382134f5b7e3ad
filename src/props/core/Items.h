#pragma once

#include "Record.h"

// A reward item of a props reply. One shape under many names: the daily gift and draw
// results, the rewards of every menu and of the coin shop, the level reward.
struct Items {
    qint64 amount = 0; // tips show "%@ * %ld" of name and amount
    QString desc;      // shown in the tip of a tapped prop
    QString mid;       // the prop's id
    qint64 bind = 0;
    qint64 type = 0;
    QString name;
    QString icon; // URL of the prop image
    H5HOST_RECORD(amount, desc, mid, bind, type, name, icon)
};

using OTItems = Items;
using HGItems = Items;
using RPFree_Items = Items;
using RPItems = Items;
using WTItems = Items;
using WTRareItems = Items;
using STItems = Items;
using Select_Extra_Items = Items;
using BTItems = Items;
using BTRareItems = Items;
using NVJHGiftItems = Items;
using NVJHTLFitems = Items;

// A reward item shown as a prop tile, with the tile's client-side state.
struct Fixed_Gift : Items {
    // Set by the time-limited pane: 1 fixed prop, 2 chosen optional prop, 3 empty slot, 4 masked.
    qint64 state = 0;
    double itemW = 0;
    double margin = 0;
};

using Optional_Gift = Fixed_Gift;
using TCItems = Fixed_Gift;
