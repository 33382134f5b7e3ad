#pragma once

#include "NVJHMenuItem.h"
#include "Record.h"

#include <QStringList>

// Timer seconds and switches of the "/boot/index" reply.
struct NVJHBootTime {
    QStringList level_list; // level ranges of the level gift, "low,high" (both ends inclusive)
    qint64 luck_time = 0;
    qint64 shop_time = 0;
    qint64 online_time_report = 0; // period of the online-time report
    qint64 bug_time = 0;
    qint64 bug_win_status = 0;      // 1: turntable pop-up on
    qint64 level_win_status = 0;    // 1: level gift on
    qint64 timeshop_win_status = 0; // 1: shop pop-up on
    qint64 luck_win_status = 0;     // 1: lucky-gift pop-up on
    H5HOST_RECORD(level_list, luck_time, shop_time, online_time_report, bug_time, bug_win_status, level_win_status,
                  timeshop_win_status, luck_win_status)
};

// The boot data of the current role.
struct NVJHBootIndex {
    QStringList menu_list; // menu ids configured for the role, in the service's order
    NVJHBootTime time;
    qint64 luck_get = 0; // the luck timer runs only while it is 0
    H5HOST_RECORD(menu_list, time, luck_get)
};

// The menu table of the three windows, from MenuInfo.plist of the props bundle.
struct NVJHMenuInfo {
    QList<NVJHMenuItem> menuGiftInfo;
    QList<NVJHMenuItem> menuHallInfo;
    QList<NVJHMenuItem> discountInfo;
    H5HOST_RECORD(menuGiftInfo, menuHallInfo, discountInfo)

    // Read afresh from the bundle; empty lists when it is missing or unreadable.
    static NVJHMenuInfo fromBundle();
};
