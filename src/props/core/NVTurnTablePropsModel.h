/*
 * Declares the menu record that NVMenuReply wraps for the turntable, with its prize list and a
 * single rare entry.
 */
#pragma once

#include "Items.h"
#include "NVMenuReplyModel.h"

// Menu 12, welfare turntable.
struct WTMenu_Info {
    QString title;
    QString rule_content;
    qint64 welfare_nums = 0; // draws left
    QList<WTItems> items;
    WTRareItems rare_items; // one record
    H5HOST_RECORD(title, rule_content, welfare_nums, items, rare_items)
};

using NVTurnTablePropsModel = NVMenuReply<WTMenu_Info>;
