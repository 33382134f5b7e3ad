#pragma once

#include "Items.h"
#include "NVMenuReplyModel.h"

// Menu 13, super turntable.
struct STMenu_Info {
    QString title;
    QString rule_content;
    qint64 super_welfare_nums = 0;     // draws left
    qint64 extra_items_nums = 0;       // draws needed for the centre gift
    qint64 super_welfare_nums_use = 0; // draws made toward it
    Select_Extra_Items select_extra_items; // the centre gift; its mid is the remarks of its claim
    QList<STItems> items;
    H5HOST_RECORD(title, rule_content, super_welfare_nums, extra_items_nums, super_welfare_nums_use,
                  select_extra_items, items)
};

using NVSuperTurnTableModel = NVMenuReply<STMenu_Info>;
