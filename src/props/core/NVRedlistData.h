#pragma once

#include "Record.h"

// The "/boot/redlist" reply: the red dot of each menu.
struct NVRedlistItem {
    QString menu_id;
    qint64 red_status = 0; // not 0 shows the dot
    H5HOST_RECORD(menu_id, red_status)
};

struct NVRedlist {
    QList<NVRedlistItem> list;
    H5HOST_RECORD(list)
};

// Built from the whole reply.
struct NVRedlistData {
    NVRedlist data;
    H5HOST_RECORD(data)
};
