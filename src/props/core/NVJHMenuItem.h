#pragma once

#include "Record.h"

#include <QRectF>

// A menu entry of a menu group.
struct NVJHMenuItem {
    QString menu_id; // "2" to "15"
    QString menu_name;
    QRectF touchRect;      // client-side: set by the gift menu when a row is tapped
    bool isExpand = false; // client-side: second-level menu open
    H5HOST_RECORD(menu_id, menu_name)
};
